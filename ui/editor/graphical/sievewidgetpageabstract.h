#pragma once

#include "zsieveui_export.h"

#include <QStringList>
#include <QWidget>

namespace ZSieveUi
{
// The base of every tab of a rule page: the blocks and the include, foreverypart and
// global-variable pages. The rule page collects the rule's text through appendScriptText.
class ZSIEVEUI_EXPORT SieveWidgetPageAbstract : public QWidget
{
    Q_OBJECT
public:
    enum PageType : quint8 {
        IfBlockPage = 0,
        ElsifBlockPage = 1,
        ElseBlockPage = 2,
        IncludePage = 3,
        ForEveryPartPage = 4,
        GlobalVariablePage = 5,
    };
    Q_ENUM(PageType)

    explicit SieveWidgetPageAbstract(QWidget *parent = nullptr);
    ~SieveWidgetPageAbstract() override;

    // Appends the page's text to script and the capabilities it needs to requireModules (which may
    // then hold duplicates); a page with nothing to write leaves both unchanged.
    virtual void appendScriptText(QString &script, QStringList &requireModules, bool inForEveryPartLoop) = 0;
    virtual void setPageKind(PageType kind);
    PageType pageKind() const;

Q_SIGNALS:
    void valueChanged();

private:
    PageType mPageType = IfBlockPage;
};
}
