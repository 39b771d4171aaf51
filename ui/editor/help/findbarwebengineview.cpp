/*
 * Runs the bar's searches in a web view. The engine answers later through a callback, which passes
 * on whether there were matches to setFoundMatch.
 */
#include "findbarwebengineview.h"

#include <lineeditwithcompleterng.h>

#include <QAction>
#include <QPointer>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

namespace ZSieveUi
{
class FindBarWebEngineViewPrivate
{
public:
    // Becomes null when the view is destroyed, so the methods test it before use.
    QPointer<QWebEngineView> view;
};

FindBarWebEngineView::FindBarWebEngineView(QWebEngineView *view, QWidget *parent)
    : FindBarBase(parent)
    , d(std::make_unique<FindBarWebEngineViewPrivate>())
{
    d->view = view;
}

FindBarWebEngineView::~FindBarWebEngineView() = default;

void FindBarWebEngineView::findWithResult(const QString &text, bool caseSensitive, bool backward)
{
    if (!d->view) {
        return;
    }
    QWebEnginePage::FindFlags flags;
    if (backward) {
        flags |= QWebEnginePage::FindBackward;
    }
    if (caseSensitive) {
        flags |= QWebEnginePage::FindCaseSensitively;
    }
    // The bar may be gone when the engine answers.
    QPointer<FindBarWebEngineView> self(this);
    d->view->findText(text, flags, [self](const QWebEngineFindTextResult &result) {
        if (self) {
            self->setFoundMatch(result.numberOfMatches() > 0);
        }
    });
}

void FindBarWebEngineView::searchText(bool backward, bool isAutoSearch)
{
    if (!d->view) {
        return;
    }
    const bool caseSensitive = mCaseSensitiveAct->isChecked();
    const QString searchWord = mSearch->text();
    // An explicit search resets first unless the last phrase contains the new one: after "filter",
    // "fil" does not reset but "files" does.
    if (!isAutoSearch && !mLastSearchStr.contains(searchWord, Qt::CaseSensitive)) {
        resetSearch();
    }
    d->view->findText(QString());
    // Must follow resetSearch, which clears mLastSearchStr.
    mLastSearchStr = searchWord;
    findWithResult(mLastSearchStr, caseSensitive, backward);
}

void FindBarWebEngineView::updateSensitivity(bool sensitivity)
{
    if (!d->view) {
        return;
    }
    // Removes the highlights of the matches found without regard to case before the stricter
    // search.
    if (sensitivity) {
        d->view->findText(QString(), {});
    }
    // Repeats the last phrase searched, forward, with the new setting.
    findWithResult(mLastSearchStr, sensitivity, false);
}

void FindBarWebEngineView::resetSearch()
{
    if (d->view) {
        d->view->findText(QString(), {});
    }
    mLastSearchStr.clear();
    FindBarBase::resetSearch();
}
}
