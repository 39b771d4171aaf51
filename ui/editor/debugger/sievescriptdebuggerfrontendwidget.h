#pragma once

#include "zsieveui_export.h"

#include <QWidget>

#include <memory>

namespace ZSieveUi
{
class SieveScriptDebuggerFrontEndWidgetPrivate;

// The debugger's working area: a copy of the script, the mail file and extensions to run it
// with, and the output of every run of sieve-test.
class ZSIEVEUI_EXPORT SieveScriptDebuggerFrontEndWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SieveScriptDebuggerFrontEndWidget(QWidget *parent = nullptr);
    ~SieveScriptDebuggerFrontEndWidget() override;

    void setScript(const QString &script);
    QString script() const;
    // False, with the reason shown, while the script still holds debug commands.
    bool canAccept() const;
    QList<int> splitterSizes() const;
    void setSplitterSizes(const QList<int> &sizes);
    // The absolute path of the program that runs the script; runs start exactly this file.
    void setSieveTestProgram(const QString &program);
    bool isRunning() const;

Q_SIGNALS:
    void scriptTextChanged();
    void debugScriptButtonClicked();
    void debugButtonEnabled(bool state);

private Q_SLOTS:
    void slotDebugScript();
    void slotEmailChanged(const QString &text);
    void slotReadStandardOutput();
    void slotReadErrorOutput();
    void slotDebugFinished();
    void slotScriptTextChanged();

private:
    std::unique_ptr<SieveScriptDebuggerFrontEndWidgetPrivate> const d;
};
}
