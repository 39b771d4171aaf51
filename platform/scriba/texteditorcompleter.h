#pragma once

#include "scriba_export.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QCompleter;
class QPlainTextEdit;

namespace ScribaEditor
{
class TextEditorCompleterPrivate;

// Offers words of a list for the word being typed in a plain-text editor, in a popup.
class SCRIBA_EXPORT TextEditorCompleter : public QObject
{
    Q_OBJECT
public:
    // Words shorter than this are not completed, so single letters do not open the popup.
    static constexpr int minimumPrefixLength = 2;

    TextEditorCompleter(QPlainTextEdit *editor, QObject *parent);
    ~TextEditorCompleter() override;

    void setCompleterStringList(const QStringList &list);
    QStringList completerStringList() const;
    QCompleter *completer() const;

    // Shows the popup for the word before the cursor, or hides it when nothing fits.
    void completeText();

private:
    void insertCompletion(const QString &completion);
    QString wordBeforeCursor() const;

    std::unique_ptr<TextEditorCompleterPrivate> const d;
};
}
