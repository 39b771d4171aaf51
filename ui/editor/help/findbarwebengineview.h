#pragma once

#include "findbarbase.h"

#include <memory>

class QWebEngineView;

namespace ZSieveUi
{
class FindBarWebEngineViewPrivate;

// The search bar bound to a web view; the engine reports the number of matches.
class ZSIEVEUI_TESTS_EXPORT FindBarWebEngineView : public FindBarBase
{
    Q_OBJECT
public:
    explicit FindBarWebEngineView(QWebEngineView *view, QWidget *parent = nullptr);
    ~FindBarWebEngineView() override;

protected:
    void resetSearch() override;
    void searchText(bool backward, bool isAutoSearch) override;
    void updateSensitivity(bool sensitivity) override;

private:
    void findWithResult(const QString &text, bool caseSensitive, bool backward);

    std::unique_ptr<FindBarWebEngineViewPrivate> const d;
};
}
