#pragma once

#include "zsieveui_export.h"

#include <QWidget>

#include <memory>

namespace ZSieveUi
{
class SieveScriptDebuggerFrontEndWidget;
class SieveScriptDebuggerWidgetPrivate;

// Finds sieve-test and shows the working area, or a notice that the program is missing.
class ZSIEVEUI_EXPORT SieveScriptDebuggerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SieveScriptDebuggerWidget(QWidget *parent = nullptr);
    ~SieveScriptDebuggerWidget() override;

    void setScript(const QString &script);
    // Empty while the notice is shown.
    QString script() const;
    bool haveSieveTest() const;
    bool canAccept() const;
    QList<int> splitterSizes() const;
    void setSplitterSizes(const QList<int> &sizes);
    SieveScriptDebuggerFrontEndWidget *frontEnd() const;

Q_SIGNALS:
    void scriptTextChanged();
    void debugScriptButtonClicked();
    void debugButtonEnabled(bool state);
    void sieveTestNotFound();

private:
    void checkSieveTest();

    std::unique_ptr<SieveScriptDebuggerWidgetPrivate> const d;
};
}
