/*
 * Provides the search bar's controls, keys and result display, and leaves the search itself to
 * virtual hooks that do nothing here. Typing goes through autoSearch, which queues an automatic
 * search; the buttons and the Return key search at once and then add the phrase to the completion.
 * A subclass does the work in searchText, records the phrase in mLastSearchStr and reports the
 * outcome through setFoundMatch, which colours the field and sets the status text.
 */
#include "findbarbase.h"

#include <barclosebutton.h>
#include <lineeditwithcompleterng.h>
#include <zlocalizedstring.h>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace ZSieveUi
{
namespace
{
// The view colours' positive and negative backgrounds of the usual light scheme.
const QColor positiveBackground(0xd7, 0xf0, 0xdb);
const QColor negativeBackground(0xf7, 0xe6, 0xe6);
}

FindBarBase::FindBarBase(QWidget *parent)
    : QWidget(parent)
    , mNotFoundString(i18n("Phrase not found"))
{
    auto layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    QToolButton *closeButton = ScribaWidgets::createBarCloseButton(this);
    connect(closeButton, &QToolButton::clicked, this, &FindBarBase::closeBar);
    layout->addWidget(closeButton);

    auto label = new QLabel(i18nc("Find text", "F&ind:"), this);
    layout->addWidget(label);

    mSearch = new MoskCommon::LineEditWithCompleterNg(this);
    mSearch->setObjectName(QStringLiteral("searchline"));
    mSearch->setToolTip(i18nc("@info:tooltip", "Text to search for"));
    mSearch->setClearButtonEnabled(true);
    label->setBuddy(mSearch);
    layout->addWidget(mSearch);

    mFindNextBtn = new QPushButton(QIcon::fromTheme(QStringLiteral("go-down-search")), i18nc("Find and go to the next search match", "Next"), this);
    mFindNextBtn->setToolTip(i18nc("@info:tooltip", "Jump to next match"));
    mFindNextBtn->setObjectName(QStringLiteral("findnext"));
    // Both buttons stay disabled until autoSearch sees text in the field.
    mFindNextBtn->setEnabled(false);
    layout->addWidget(mFindNextBtn);

    mFindPrevBtn = new QPushButton(QIcon::fromTheme(QStringLiteral("go-up-search")), i18nc("Find and go to the previous search match", "Previous"), this);
    mFindPrevBtn->setToolTip(i18nc("@info:tooltip", "Jump to previous match"));
    mFindPrevBtn->setObjectName(QStringLiteral("findprevious"));
    mFindPrevBtn->setEnabled(false);
    layout->addWidget(mFindPrevBtn);

    auto optionsBtn = new QPushButton(this);
    optionsBtn->setText(i18n("Options"));
    optionsBtn->setToolTip(i18nc("@info:tooltip", "Modify search behavior"));
    mOptionsMenu = new QMenu(optionsBtn);
    mCaseSensitiveAct = mOptionsMenu->addAction(i18n("Case sensitive"));
    mCaseSensitiveAct->setCheckable(true);
    optionsBtn->setMenu(mOptionsMenu);
    layout->addWidget(optionsBtn);

    connect(mFindNextBtn, &QPushButton::clicked, this, &FindBarBase::findNext);
    connect(mFindPrevBtn, &QPushButton::clicked, this, &FindBarBase::findPrev);
    connect(mCaseSensitiveAct, &QAction::toggled, this, &FindBarBase::caseSensitivityChanged);
    connect(mSearch, &QLineEdit::textChanged, this, &FindBarBase::autoSearch);

    mStatus = new QLabel(this);
    mStatus->setTextFormat(Qt::PlainText);
    mStatus->setObjectName(QStringLiteral("status"));
    const QFontMetrics metrics(mStatus->font());
    // The width is fixed to that of the longest message, so the search field does not change size
    // when the message comes and goes.
    mStatus->setFixedWidth(metrics.boundingRect(mNotFoundString).width());
    layout->addWidget(mStatus);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The bar starts hidden; its owner brings it up.
    hide();
}

FindBarBase::~FindBarBase() = default;

QString FindBarBase::text() const
{
    return mSearch->text();
}

void FindBarBase::setText(const QString &text)
{
    mSearch->setText(text);
}

void FindBarBase::focusAndSetCursor()
{
    setFocus();
    mStatus->clear();
    // With the old phrase selected, typing replaces it.
    mSearch->selectAll();
    mSearch->setFocus(Qt::OtherFocusReason);
}

// Adds the phrase of the last search and not the field's text, so it must be called after
// searchText, whose override sets mLastSearchStr.
void FindBarBase::addToCompletion()
{
    mSearch->addCompletionItem(mLastSearchStr);
}

void FindBarBase::findNext()
{
    searchText(false, false);
    addToCompletion();
}

void FindBarBase::findPrev()
{
    searchText(true, false);
    addToCompletion();
}

void FindBarBase::autoSearch(const QString &str)
{
    const bool isNotEmpty = !str.isEmpty();
    mFindPrevBtn->setEnabled(isNotEmpty);
    mFindNextBtn->setEnabled(isNotEmpty);
    if (isNotEmpty) {
        // The search runs once control is back in the event loop, and reads the field then. With
        // this as context, the call is dropped if the bar is destroyed first.
        QTimer::singleShot(0, this, [this] {
            slotSearchText();
        });
    } else {
        resetSearch();
    }
}

void FindBarBase::slotSearchText(bool backward, bool isAutoSearch)
{
    searchText(backward, isAutoSearch);
}

// Clearing a filled field already resets the search through textChanged and autoSearch. An empty
// field sends no such signal, so resetSearch is also called directly. The bar does not hide itself
// but asks its owner to by hideFindBar.
void FindBarBase::closeBar()
{
    mSearch->clear();
    resetSearch();
    mSearch->clearFocus();
    Q_EMIT hideFindBar();
}

void FindBarBase::caseSensitivityChanged(bool sensitivity)
{
    updateSensitivity(sensitivity);
}

void FindBarBase::slotHighlightAllChanged(bool highLight)
{
    setHighlightAll(highLight);
}

// With an empty field this removes the colour; with text in it, the field shows as not found until
// the next result arrives.
void FindBarBase::resetSearch()
{
    setFoundMatch(false);
}

void FindBarBase::setHighlightAll(bool)
{
}

// An override should set mLastSearchStr, which addToCompletion reads afterwards.
void FindBarBase::searchText(bool, bool)
{
}

void FindBarBase::updateSensitivity(bool)
{
}

void FindBarBase::setFoundMatch(bool match)
{
    // A result can arrive after the user has emptied the field; it must not colour it then.
    if (mSearch->text().isEmpty()) {
        mSearch->setStyleSheet(QString());
        return;
    }
    // Built once: a later palette change keeps the colours the bar started with.
    if (mNegativeBackground.isEmpty()) {
        mPositiveBackground = QStringLiteral("QLineEdit{ background-color:%1 }").arg(positiveBackground.name());
        mNegativeBackground = QStringLiteral("QLineEdit{ background-color:%1 }").arg(negativeBackground.name());
    }
    mSearch->setStyleSheet(match ? mPositiveBackground : mNegativeBackground);
    mStatus->setText(match ? QString() : mNotFoundString);
}

bool FindBarBase::event(QEvent *e)
{
    // Escape and Return belong to the bar, never to a surrounding dialog's shortcuts.
    const bool shortCutOverride = e->type() == QEvent::ShortcutOverride;
    if (shortCutOverride || e->type() == QEvent::KeyPress) {
        auto kev = static_cast<QKeyEvent *>(e);
        if (kev->key() == Qt::Key_Escape) {
            if (shortCutOverride) {
                e->accept();
                return true;
            }
            e->accept();
            closeBar();
            return true;
        }
        if (kev->key() == Qt::Key_Enter || kev->key() == Qt::Key_Return) {
            e->accept();
            if (shortCutOverride) {
                return true;
            }
            // Return in an empty field is consumed without a search, so it does not reach a
            // dialog's default button.
            if (mSearch->text().isEmpty()) {
                return true;
            }
            // Shift is tested as a bit, so Ctrl+Shift+Return also searches backward. Forward needs
            // no modifier at all, and Ctrl+Return is consumed without a search.
            if (kev->modifiers() & Qt::ShiftModifier) {
                searchText(true, false);
            } else if (kev->modifiers() == Qt::NoModifier) {
                searchText(false, false);
            } else {
                return true;
            }
            addToCompletion();
            return true;
        }
    }
    return QWidget::event(e);
}
}
