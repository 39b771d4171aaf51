/*
 * Declares a read-only view of a Sieve server's capabilities and a dialog around it, whose setter
 * forwards to the view.
 */
#pragma once

#include "zsieveui_export.h"

#include <QDialog>
#include <QWidget>

class QTextEdit;

namespace ZSieveUi
{
// The extensions a Sieve server announced, one bullet each.
class ZSIEVEUI_EXPORT SieveInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SieveInfoWidget(QWidget *parent = nullptr);
    ~SieveInfoWidget() override;

    void setServerCapabilities(const QStringList &serverCapabilities);

private:
    // Child of the widget, so Qt deletes it; the pointer itself never changes.
    QTextEdit *const mInfo;
};

class ZSIEVEUI_EXPORT SieveInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SieveInfoDialog(QWidget *parent = nullptr);
    ~SieveInfoDialog() override;

    void setServerCapabilities(const QStringList &serverCapabilities);

private:
    SieveInfoWidget *const mSieveInfoWidget;
};
}
