/*
 * Keeps the keyword, label and comment of a rule element and gives default answers for what
 * concrete elements override. Capability and account queries go to the graphical-mode widget and
 * come back empty when there is none. The gate in isOffered() combines three virtual calls, so a
 * subclass changes the outcome by overriding those rather than the gate. The report methods append
 * to the caller's text, so several problems from one load add up.
 */
#include "sievecommonactioncondition.h"

#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QWidget>

namespace ZSieveUi
{
class SieveCommonActionConditionPrivate
{
public:
    // Borrowed: nothing here deletes it, and it may be null, which the two queries below check.
    SieveEditorGraphicalModeWidgetAbstract *mSieveGraphicalModeWidget = nullptr;
    QString mName;
    QString mLabel;
    QString mComment;
};

SieveCommonActionCondition::SieveCommonActionCondition(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget,
                                                       const QString &name,
                                                       const QString &label,
                                                       QObject *parent)
    : QObject(parent)
    , d(std::make_unique<SieveCommonActionConditionPrivate>())
{
    d->mSieveGraphicalModeWidget = sieveGraphicalModeWidget;
    d->mName = name;
    d->mLabel = label;
}

// Defaulted here, where the private class is complete, because the unique_ptr in the header sees
// it only as a forward declaration.
SieveCommonActionCondition::~SieveCommonActionCondition() = default;

QString SieveCommonActionCondition::name() const
{
    return d->mName;
}

QString SieveCommonActionCondition::label() const
{
    return d->mLabel;
}

QString SieveCommonActionCondition::comment() const
{
    return d->mComment;
}

void SieveCommonActionCondition::setComment(const QString &comment)
{
    d->mComment = comment;
}

SieveEditorGraphicalModeWidgetAbstract *SieveCommonActionCondition::sieveGraphicalModeWidget() const
{
    return d->mSieveGraphicalModeWidget;
}

// Without the widget the list is empty, so an element that checks a capability is then not offered
// by the default gate.
QStringList SieveCommonActionCondition::sieveCapabilities() const
{
    if (!d->mSieveGraphicalModeWidget) {
        qCWarning(ZSIEVEUI_LOG) << "SieveCommonActionCondition::sieveCapabilities Problem during initialize mSieveGraphicalModeWidget ";
        return {};
    }
    return d->mSieveGraphicalModeWidget->sieveCapabilities();
}

ZSieveCore::SieveImapAccountSettings SieveCommonActionCondition::sieveImapAccountSettings() const
{
    if (!d->mSieveGraphicalModeWidget) {
        qCWarning(ZSIEVEUI_LOG) << "SieveCommonActionCondition::sieveImapAccountSettings Problem during initialize mSieveGraphicalModeWidget ";
        return {};
    }
    return d->mSieveGraphicalModeWidget->sieveImapAccountSettings();
}

bool SieveCommonActionCondition::isOffered() const
{
    // The order matters: an element that checks nothing is accepted before the capability list is
    // fetched, so it causes no warning when the widget is missing.
    return !checksServerCapability() || gatingCapabilities().contains(serverCapability());
}

QStringList SieveCommonActionCondition::gatingCapabilities() const
{
    return sieveCapabilities();
}

QString SieveCommonActionCondition::generateCode(QWidget *paramWidget) const
{
    Q_UNUSED(paramWidget)
    return {};
}

QStringList SieveCommonActionCondition::requiredExtensions(QWidget *paramWidget) const
{
    Q_UNUSED(paramWidget)
    return {};
}

bool SieveCommonActionCondition::checksServerCapability() const
{
    // With this default the gate accepts the element; a subclass that returns true must also
    // override serverCapability().
    return false;
}

QString SieveCommonActionCondition::serverCapability() const
{
    return {};
}

QString SieveCommonActionCondition::helpText() const
{
    return {};
}

QUrl SieveCommonActionCondition::helpUrl() const
{
    return {};
}

void SieveCommonActionCondition::reportUnknownTagValue(const QString &tagValue, QString &error) const
{
    error += i18n("An unknown tag value \"%1\" was found during parsing action \"%2\".", tagValue, name()) + QLatin1Char('\n');
}

void SieveCommonActionCondition::reportUnknownTag(QStringView tag, QString &error) const
{
    error += i18n("An unknown tag \"%1\" was found during parsing action \"%2\".", tag.toString(), name()) + QLatin1Char('\n');
}

void SieveCommonActionCondition::reportTooManyArguments(QStringView tag, int index, int maximum, QString &error) const
{
    // index counts from 0, so one is added for the message: index 1 with maximum 1 reports 2
    // values found where 1 is allowed.
    error += i18n("Too many arguments found for \"%1\", max value is %2, number of value found %3 for %4", name(), maximum, index + 1, tag.toString())
        + QLatin1Char('\n');
}

void SieveCommonActionCondition::reportUnsupportedFeature(const QString &feature, QString &error) const
{
    error += i18n("A feature \"%1\" in condition \"%2\" is not supported by server", feature, name()) + QLatin1Char('\n');
}

QWidget *SieveCommonActionCondition::createParamWidget(QWidget *parent) const
{
    // An empty widget for elements without parameters; the given parent owns it.
    return new QWidget(parent);
}
}
