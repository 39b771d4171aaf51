/*
 * Declares one abstract action that holds what the Sieve flag commands share, and three concrete
 * actions on top of it. The abstract class overrides the parameter widget, loading, code
 * generation, extensions and help address once, working on the widget handed in with each call. A
 * concrete class adds just its constructor, its help text and flagsCommand(), so a change to a
 * shared override reaches the set, add and remove actions alike.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// The flag commands of "imap4flags" (or the older "imapflags"): the command, an optional
// variable that holds the flags instead of the internal one, and the flag list.
class ZSIEVEUI_TESTS_EXPORT SieveActionAbstractFlags : public SieveAction
{
    Q_OBJECT
public:
    SieveActionAbstractFlags(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, const QString &name, const QString &label, QObject *parent = nullptr);
    ~SieveActionAbstractFlags() override;

    QString generateCode(QWidget *paramWidget) const override;
    // The flags extension, and "variables" while a variable is named.
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    QUrl helpUrl() const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;

    // Pure virtual, so the shared class cannot be created on its own. The subclass part does not
    // exist yet while the base constructor runs, so that constructor must not call this.
    virtual QString flagsCommand() const = 0;

private:
    // Private and not virtual: subclasses can neither call nor replace it, which keeps the choice
    // of extension the same for the three commands.
    QString flagsExtension() const;
};

class ZSIEVEUI_TESTS_EXPORT SieveActionSetFlags : public SieveActionAbstractFlags
{
    Q_OBJECT
public:
    explicit SieveActionSetFlags(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionSetFlags() override;
    QString helpText() const override;
    QString flagsCommand() const override;
};

class ZSIEVEUI_TESTS_EXPORT SieveActionAddFlags : public SieveActionAbstractFlags
{
    Q_OBJECT
public:
    explicit SieveActionAddFlags(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionAddFlags() override;
    QString helpText() const override;
    QString flagsCommand() const override;
};

class ZSIEVEUI_TESTS_EXPORT SieveActionRemoveFlags : public SieveActionAbstractFlags
{
    Q_OBJECT
public:
    explicit SieveActionRemoveFlags(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionRemoveFlags() override;
    QString helpText() const override;
    QString flagsCommand() const override;
};
}
