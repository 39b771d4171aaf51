/*
 * Implements the three flag commands, which share their widgets, code generation and loading in
 * one base class and supply their own command word. createParamWidget() makes a flag selector and
 * a line edit for an optional variable name; generateCode(), requiredExtensions() and
 * setParamWidgetValue() find them again by object name. Generating and loading mirror each other:
 * the variable name, if there is one, comes before the flags. The extension is chosen from the
 * server's capabilities in one place, so the capability check and the script's requirement agree.
 */
#include "sieveactionabstractflags.h"

#include "scripttextutil.h"
#include "sievehelp.h"
#include "sievestring.h"
#include "widgets/selectflagswidget.h"
#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
// Names shared by the function that creates the widgets and those that look them up; the lookups
// fail if the two sides differ.
const QLatin1String kFlagsName("flagswidget");
const QLatin1String kVariableName("flagsvariable");
}

SieveActionAbstractFlags::SieveActionAbstractFlags(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget,
                                                   const QString &name,
                                                   const QString &label,
                                                   QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, name, label, parent)
{
}

SieveActionAbstractFlags::~SieveActionAbstractFlags() = default;

// Prefers "imap4flags" when the server offers it and falls back to "imapflags" in every other
// case, even when the server lists neither.
QString SieveActionAbstractFlags::flagsExtension() const
{
    return sieveCapabilities().contains(QLatin1String("imap4flags")) ? QStringLiteral("imap4flags") : QStringLiteral("imapflags");
}

QWidget *SieveActionAbstractFlags::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    auto *flags = new SelectFlagsWidget;
    flags->setObjectName(kFlagsName);
    layout->addWidget(flags);
    connect(flags, &SelectFlagsWidget::valueChanged, this, &SieveActionAbstractFlags::valueChanged);
    // A script may keep its flags in a variable of its own; that name must survive a pass
    // through the editor, or the command would change the message's flags instead.
    auto *variable = new QLineEdit;
    variable->setObjectName(kVariableName);
    variable->setPlaceholderText(i18nc("@info:placeholder", "Variable (optional)"));
    variable->setToolTip(i18nc("@info:tooltip", "The variable that holds the flags; empty for the message's own flags"));
    ZLineEditEventHandler::catchReturnKey(variable);
    layout->addWidget(variable);
    // textChanged() also fires on setText(), so loading a script that names a variable emits
    // valueChanged() just as typing does.
    connect(variable, &QLineEdit::textChanged, this, &SieveActionAbstractFlags::valueChanged);
    return w;
}

// Joins the command word, the quoted variable name if one is given, and the flags. With "setflag",
// no variable and no flag chosen, the result is: setflag "";
QString SieveActionAbstractFlags::generateCode(QWidget *paramWidget) const
{
    auto *flags = paramWidget ? paramWidget->findChild<SelectFlagsWidget *>(kFlagsName) : nullptr;
    auto *variable = paramWidget ? paramWidget->findChild<QLineEdit *>(kVariableName) : nullptr;
    // Both children are needed: without them the row yields no code at all rather than a command
    // with an argument left out.
    if (!flags || !variable) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionAbstractFlags::generateCode: the parameter widget lacks its children";
        return {};
    }
    QString result = flagsCommand() + QLatin1Char(' ');
    if (!variable->text().isEmpty()) {
        result += ZSieveCore::SieveString::quoted(variable->text()) + QLatin1Char(' ');
    }
    // The flag list is required: no flag chosen is the empty string.
    const QString code = flags->code();
    return result + (code.isEmpty() ? QStringLiteral("\"\";") : code);
}

QStringList SieveActionAbstractFlags::requiredExtensions(QWidget *paramWidget) const
{
    QStringList result{flagsExtension()};
    // The "variables" extension is added only when a name is entered. A null widget yields the
    // flags extension alone.
    auto *variable = paramWidget ? paramWidget->findChild<QLineEdit *>(kVariableName) : nullptr;
    if (variable && !variable->text().isEmpty()) {
        result << QStringLiteral("variables");
    }
    return result;
}

bool SieveActionAbstractFlags::checksServerCapability() const
{
    return true;
}

QString SieveActionAbstractFlags::serverCapability() const
{
    return flagsExtension();
}

QUrl SieveActionAbstractFlags::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveActionAbstractFlags::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *flags = widget ? widget->findChild<SelectFlagsWidget *>(kFlagsName) : nullptr;
    auto *variable = widget ? widget->findChild<QLineEdit *>(kVariableName) : nullptr;
    if (!flags || !variable) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionAbstractFlags::setParamWidgetValue: the row lacks the parameter widget";
        // The element is consumed even though nothing is loaded, so that the caller's walk
        // continues behind it.
        reader.skipCurrentElement();
        return;
    }
    // The positional arguments: [variable name] flag list; the last one is the flags.
    QList<QStringList> arguments;
    while (reader.readNextStartElement()) {
        // The view refers to the reader's own data, so it is compared before the element's content
        // is read.
        const QStringView tagName = reader.name();
        if (skipCommentOrLineFeed(reader)) {
            continue;
        }
        if (tagName == QLatin1String("list")) {
            arguments << ScriptTextUtil::readStrList(reader);
        } else if (tagName == QLatin1String("str")) {
            // A single string becomes a list of one entry, so that both ways of writing an
            // argument are handled alike below.
            arguments << QStringList{reader.readElementText()};
        } else {
            skipUnknownElement(reader, error);
        }
    }
    // Extra arguments are reported, but loading goes on: of three, the last still gives the flags
    // and the first the variable, while the middle one is left out.
    if (arguments.count() > 2) {
        reportTooManyArguments(u"str", int(arguments.count()) - 1, 2, error);
    }
    // A command without arguments leaves both widgets as they are.
    if (arguments.isEmpty()) {
        return;
    }
    // The meaning depends on the position from the end: a lone argument is the flag list, and of
    // two, such as "myvar" and a list, the first is the variable.
    flags->setFlags(arguments.last());
    if (arguments.count() >= 2) {
        // value(0) gives an empty string if the first argument is an empty list, where first()
        // would need an entry.
        variable->setText(arguments.first().value(0));
    }
}

// The name "setflag" given to the base is also the keyword from which helpUrl() finds the help
// topic.
SieveActionSetFlags::SieveActionSetFlags(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveActionAbstractFlags(sieveGraphicalModeWidget, QStringLiteral("setflag"), i18n("Set Flags"), parent)
{
}

SieveActionSetFlags::~SieveActionSetFlags() = default;

QString SieveActionSetFlags::helpText() const
{
    return i18n("Setflag is used for setting [IMAP] system flags or keywords. Setflag replaces any previously set flags.");
}

// Written by generateCode() at the start of the command, without the space that follows it.
QString SieveActionSetFlags::flagsCommand() const
{
    return QStringLiteral("setflag");
}

SieveActionAddFlags::SieveActionAddFlags(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveActionAbstractFlags(sieveGraphicalModeWidget, QStringLiteral("addflag"), i18n("Add Flags"), parent)
{
}

SieveActionAddFlags::~SieveActionAddFlags() = default;

QString SieveActionAddFlags::helpText() const
{
    return i18n(
        "Addflag is used to add flags to a list of [IMAP] flags.  It doesn't replace any previously set flags.  This means that multiple occurrences of addflag "
        "are treated additively.");
}

// The only part of the generated code that differs from the sibling actions: the same row gives
// addflag here and setflag there.
QString SieveActionAddFlags::flagsCommand() const
{
    return QStringLiteral("addflag");
}

// Inherits the optional variable too, so flags can be removed from a variable as well as from the
// message.
SieveActionRemoveFlags::SieveActionRemoveFlags(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveActionAbstractFlags(sieveGraphicalModeWidget, QStringLiteral("removeflag"), i18n("Remove Flags"), parent)
{
}

SieveActionRemoveFlags::~SieveActionRemoveFlags() = default;

QString SieveActionRemoveFlags::helpText() const
{
    return i18n(
        "Removeflag is used to remove flags from a list of [IMAP] flags. Removeflag clears flags previously set by \"set\"/\"addflag\". Calling removeflag with a "
        "flag that wasn't set before is not an error and is ignored.");
}

// With no variable and no flag chosen, generateCode() makes this: removeflag "";
QString SieveActionRemoveFlags::flagsCommand() const
{
    return QStringLiteral("removeflag");
}
}
