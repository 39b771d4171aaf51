/*
 * Declares the search bar's common part: slots that start or end a search, and protected hooks
 * through which a subclass carries it out and reports back.
 */
#pragma once

#include "zsieveui_export.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace MoskCommon
{
class LineEditWithCompleterNg;
}

namespace ZSieveUi
{
// A one-line search bar. What it searches, and how results are cleared, is up to subclasses.
class ZSIEVEUI_TESTS_EXPORT FindBarBase : public QWidget
{
    Q_OBJECT
public:
    explicit FindBarBase(QWidget *parent = nullptr);
    ~FindBarBase() override;

    QString text() const;
    void setText(const QString &text);
    void focusAndSetCursor();

Q_SIGNALS:
    // Sent by closeBar after the search is reset; the receiver has to hide the bar.
    void hideFindBar();

public Q_SLOTS:
    void findNext();
    void findPrev();
    void autoSearch(const QString &str);
    // The defaults mean a forward search caused by typing; findNext and findPrev pass false for
    // isAutoSearch.
    void slotSearchText(bool backward = false, bool isAutoSearch = true);
    void closeBar();

protected Q_SLOTS:
    void caseSensitivityChanged(bool sensitivity);
    void slotHighlightAllChanged(bool highLight);

protected:
    // An override should end with the base version, which updates the field's colour.
    virtual void resetSearch();
    virtual void setHighlightAll(bool highlight);
    virtual void searchText(bool backward, bool isAutoSearch);
    virtual void updateSensitivity(bool sensitivity);

    void setFoundMatch(bool match);
    bool event(QEvent *e) override;
    void addToCompletion();

    QString mNotFoundString;
    QString mPositiveBackground;
    QString mNegativeBackground;
    // Written by the subclass when it searches; the base class only reads it, for the completion.
    QString mLastSearchStr;
    MoskCommon::LineEditWithCompleterNg *mSearch = nullptr;
    QAction *mCaseSensitiveAct = nullptr;
    QPushButton *mFindPrevBtn = nullptr;
    QPushButton *mFindNextBtn = nullptr;
    QMenu *mOptionsMenu = nullptr;
    QLabel *mStatus = nullptr;
};
}
