#pragma once

#include "zsieveui_export.h"

#include "sieveimapaccountsettings.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class QWidget;

namespace ZSieveUi
{
class SieveEditorGraphicalModeWidgetAbstract;
class SieveCommonActionConditionPrivate;

// The base of every rule element: one Sieve test or action that a row of the graphical editor
// offers. The element keeps no pointer to its parameter widget: each operation receives it and
// finds the children by object name. A row calls, in this order: the gate (isOffered), name
// and label, helpText and createParamWidget(row), then setParamWidgetValue (when loading),
// requiredExtensions and generateCode (when composing), helpText and helpUrl (on help).
//
// What every element follows:
// 1. A field that holds one Sieve string holds what the user means. Writers quote it with
//    ScriptTextUtil::quoteString(text, true) (or quoteIfNotList for fields that may hold a
//    list); loaders put the raw str value in (ScriptTextUtil::fieldTextForString where the
//    field may hold a list), and a list as ScriptTextUtil::readStrListAsText. A " or \ survives
//    load, generate, load unchanged.
// 2. The XML walk: readNextStartElement over the children of the test or action; every child
//    the loader does not consume is skipped whole (skipCurrentElement, after reporting it where
//    it is unknown), so a comment, crlf, list or surplus str never loses the reader its place.
// 3. A negated test that the element cannot show as negated is reported with the report
//    operations (never dropped silently). A negated string test without a match-type tag loads
//    as the negated ":is".
// 4. A tag that takes an argument (:comparator) consumes it; it never becomes a header name
//    or a value. The walk takes it as the next str (a comment may stand between them), never
//    by reading ahead past the test's end.
// 5. Generated text is valid Sieve: a required positional argument is always written (an empty
//    string where the field is empty); an empty string list is never written.
// 6. Every findChild result is checked. An element may have no parameter widget; callers pass
//    nullptr then and the element writes its text without one.
// Each child the element reads back carries a fixed object name, unique within the row, and
// its change signal is connected to valueChanged(). Problems found while loading go to the
// caller's error text, one translated line and "\n" each; the widgets keep their defaults.
class ZSIEVEUI_TESTS_EXPORT SieveCommonActionCondition : public QObject
{
    Q_OBJECT
public:
    SieveCommonActionCondition(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, QObject *parent = nullptr);
    ~SieveCommonActionCondition() override;

    // The Sieve keyword, fixed: the row's item data and the key of the help lookup.
    QString name() const;
    QString label() const;
    QString comment() const;
    void setComment(const QString &comment);

    // The server's capabilities, empty (with a warning) without a graphical-mode widget.
    QStringList sieveCapabilities() const;
    ZSieveCore::SieveImapAccountSettings sieveImapAccountSettings() const;

    // The gating rule: offered unless it checks a capability the server does not list
    // (compared case-sensitively).
    bool isOffered() const;

    virtual QString generateCode(QWidget *paramWidget) const;
    virtual QStringList requiredExtensions(QWidget *paramWidget) const;
    virtual bool checksServerCapability() const;
    virtual QString serverCapability() const;
    virtual QString helpText() const;
    virtual QUrl helpUrl() const;
    virtual void reportUnknownTagValue(const QString &tagValue, QString &error) const;
    virtual void reportUnknownTag(QStringView tag, QString &error) const;
    // index: the 0-based position of the surplus value; maximum: how many the element takes.
    virtual void reportTooManyArguments(QStringView tag, int index, int maximum, QString &error) const;
    virtual void reportUnsupportedFeature(const QString &feature, QString &error) const;
    virtual QWidget *createParamWidget(QWidget *parent) const;

Q_SIGNALS:
    void valueChanged();

protected:
    SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget() const;
    // The capability list the gate looks in; actions widen it.
    virtual QStringList gatingCapabilities() const;

private:
    std::unique_ptr<SieveCommonActionConditionPrivate> const d;
};
}
