#pragma once

#include "sievecommonactioncondition.h"

class QXmlStreamReader;

namespace ZSieveUi
{
// The base of the tests a condition row offers; its reports speak of a condition.
class ZSIEVEUI_TESTS_EXPORT SieveCondition : public SieveCommonActionCondition
{
    Q_OBJECT
public:
    SieveCondition(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, QObject *parent = nullptr);
    ~SieveCondition() override;

    void reportUnknownTagValue(const QString &tagValue, QString &error) const override;
    void reportUnknownTag(QStringView tag, QString &error) const override;
    void reportTooManyArguments(QStringView tag, int index, int maximum, QString &error) const override;
    void reportUnsupportedFeature(const QString &feature, QString &error) const override;

    // Loads the test the reader stands on (for a test inside "not", the inner one, with
    // notCondition true) into the parameter widget found under widget, reading up to the
    // test's end element. Here: nothing is read.
    virtual void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error);

protected:
    // The walk's share for comment and crlf children: a comment is added to comment, a crlf
    // skipped. False for every other child, which the loader then handles or reports.
    static bool readCommentOrLineFeed(QXmlStreamReader &reader, QString &comment);
    // Reports an unknown child and skips it whole.
    void skipUnknownElement(QXmlStreamReader &reader, QString &error) const;
};
}
