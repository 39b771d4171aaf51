#pragma once

#include "sievecommonactioncondition.h"

class QXmlStreamReader;

namespace ZSieveUi
{
// The base of the actions an action row offers.
class ZSIEVEUI_TESTS_EXPORT SieveAction : public SieveCommonActionCondition
{
    Q_OBJECT
public:
    SieveAction(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, QObject *parent = nullptr);
    ~SieveAction() override;

    // The script names an include may name, empty (with a warning) without a graphical-mode widget.
    QStringList listOfIncludeFile() const;

    // Loads the action the reader stands on into the parameter widget found under widget,
    // reading up to the action's end element. Here: the action is skipped whole.
    virtual void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error);

protected:
    // Actions count "imapflags" as listed whenever the server lists "imap4flags".
    QStringList gatingCapabilities() const override;
    // The walk's share for comment and crlf children of an action: skipped whole (the row
    // keeps an action's comment). False for every other child.
    static bool skipCommentOrLineFeed(QXmlStreamReader &reader);
    // Reports an unknown child and skips it whole.
    void skipUnknownElement(QXmlStreamReader &reader, QString &error) const;
};
}
