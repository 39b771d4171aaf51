#pragma once

#include "scriba_export.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;

namespace ScribaEditor
{
class PlainTextEditFindBarPrivate;

// Find and replace in a plain-text editor: plain text or a regular expression, optionally
// case-sensitive and whole words only; searches wrap around the document.
class SCRIBA_EXPORT PlainTextEditFindBar : public QWidget
{
    Q_OBJECT
public:
    explicit PlainTextEditFindBar(QPlainTextEdit *view, QWidget *parent = nullptr);
    ~PlainTextEditFindBar() override;

    QString text() const;
    void setText(const QString &text);
    QString replaceText() const;
    void setReplaceText(const QString &text);
    void setCaseSensitive(bool on);
    void setWholeWords(bool on);
    void setRegularExpression(bool on);
    // What the status label says after the last search.
    QString status() const;

    void showFind();
    void showReplace();
    bool isReplaceShown() const;
    void focusAndSetCursor();
    // Whether closing hides the bar itself; otherwise its container does on hideFindBar.
    void setHideWhenClose(bool hide);

public Q_SLOTS:
    bool findNext();
    bool findPrevious();
    // Replaces the current match, then moves to the next one.
    void replace();
    // Replaces every match in one undo step and returns how many there were.
    int replaceAll();
    void closeBar();

Q_SIGNALS:
    void hideFindBar();

protected:
    bool event(QEvent *event) override;

private:
    enum class Direction {
        Forward,
        Backward,
    };
    // Typing searches again from the match shown, so that it grows in place.
    enum class Start {
        AfterSelection,
        AtSelectionStart,
    };
    bool search(Direction direction, Start start);
    void setFoundMatch(bool match);

    std::unique_ptr<PlainTextEditFindBarPrivate> const d;
};
}
