#pragma once

#include "scriba_export.h"
#include "textautogeneratemanager.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ScribaAutoGenerate
{

// Asks the text generator one question and shows the answer as it streams in.
class SCRIBA_EXPORT TextAutoGenerateQuickAskDialog : public QDialog
{
    Q_OBJECT
public:
    // Without a manager there is nothing to ask: the dialog says so.
    explicit TextAutoGenerateQuickAskDialog(TextAutoGenerateManager *manager, QWidget *parent = nullptr);
    ~TextAutoGenerateQuickAskDialog() override;

    void setPrompt(const QString &prompt);
    QString prompt() const;
    QString answer() const;
    QString status() const;
    bool isAsking() const;

public Q_SLOTS:
    void ask();

Q_SIGNALS:
    // The answer is complete or the question failed.
    void answerEnded(bool success);

private:
    QPointer<TextAutoGenerateManager> mManager;
    QPointer<TextAutoGenerateReply> mReply;
    QLineEdit *mPrompt = nullptr;
    QPushButton *mAskButton = nullptr;
    QPlainTextEdit *mAnswer = nullptr;
    QLabel *mStatus = nullptr;
};
}
