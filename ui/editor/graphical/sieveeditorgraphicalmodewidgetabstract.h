#pragma once

#include "zsieveui_export.h"

#include "sieveeditorabstractwidget.h"

#include <QStringList>

namespace ZSieveUi
{
// What the graphical page offers the objects it builds (rule list, pages, blocks, rows and
// through the rows every rule element): the server's capabilities, the script names an
// include may name and, from the base, the account. Elements hold a pointer to it that may be
// null and ask again whenever they need a value.
class ZSIEVEUI_EXPORT SieveEditorGraphicalModeWidgetAbstract : public SieveEditorAbstractWidget
{
    Q_OBJECT
public:
    explicit SieveEditorGraphicalModeWidgetAbstract(QWidget *parent = nullptr);
    ~SieveEditorGraphicalModeWidgetAbstract() override;

    // The rules without a require header; the unique require lines go into requireModules.
    virtual QString scriptWithRequires(QStringList &requireModules) const = 0;
    virtual void setSieveCapabilities(const QStringList &capabilities) = 0;
    // The list last set, empty until then; compared case-sensitively by the elements.
    virtual QStringList sieveCapabilities() = 0;
    // doc is the script XML form; problems are appended to error.
    virtual void loadScript(const QString &doc, QString &error) = 0;
    virtual void setListOfIncludeFile(const QStringList &listOfIncludeFile) = 0;
    // The list last set, empty until then.
    virtual QStringList listOfIncludeFile() const = 0;
};
}
