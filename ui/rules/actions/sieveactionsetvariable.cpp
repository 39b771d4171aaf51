/*
 * Builds, writes and loads the row for the set action, whose arguments are two strings, a modifier
 * and a quoting flag. The values live in child widgets that are found again by object name.
 * Whether the server lists "regex" is read once at construction, and that one flag decides whether
 * the quoting check box is built, written, required, explained in the help and accepted on
 * loading. These places must agree, or the script could use a tag without requiring its extension.
 */
#include "sieveactionsetvariable.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/selectargumentcombobox.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kModifierName("modifier");
const QLatin1String kProtectName("regexprotect");
const QLatin1String kValueName("value");
const QLatin1String kVariableName("variable");
}

// The base class is constructed before the member, so sieveCapabilities() can be called in the
// initializer list. The flag is const: a capability list that changes later is not seen by an
// existing action.
SieveActionSetVariable::SieveActionSetVariable(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent)
    : SieveAction(sieveGraphicalModeWidget, QStringLiteral("set"), i18n("Variable"), parent)
    , mHasRegexSupport(sieveCapabilities().contains(QLatin1String("regex")))
{
}

SieveActionSetVariable::~SieveActionSetVariable() = default;

QString SieveActionSetVariable::generateCode(QWidget *paramWidget) const
{
    QString text = QStringLiteral("set ");
    const QString modifier = RuleWidgets::code<SelectVariableModifierComboBox>(paramWidget, kModifierName);
    // An empty code means that no modifier is chosen; nothing is added then, not even the
    // separating space.
    if (!modifier.isEmpty()) {
        text += modifier + QLatin1Char(' ');
    }
    // The check box is built only with regex support, so the pointer is tested along with the
    // flag.
    const auto *protect = RuleWidgets::child<QCheckBox>(paramWidget, kProtectName);
    if (mHasRegexSupport && protect && protect->isChecked()) {
        text += QStringLiteral(":quoteregex ");
    }
    // Both strings go in through a single arg call, which replaces the markers in one pass: a "%2"
    // typed by the user stays plain text. Chained calls would substitute into it.
    return text
        + QStringLiteral("\"%1\" \"%2\";")
              .arg(ScriptTextUtil::quoteString(RuleWidgets::text(paramWidget, kValueName), true),
                   ScriptTextUtil::quoteString(RuleWidgets::text(paramWidget, kVariableName), true));
}

QStringList SieveActionSetVariable::requiredExtensions(QWidget *paramWidget) const
{
    QStringList extensions{QStringLiteral("variables")};
    // ":quoteregex" belongs to the regex extension.
    const auto *protect = RuleWidgets::child<QCheckBox>(paramWidget, kProtectName);
    // This is the same condition as in generateCode, so "regex" is required exactly when
    // ":quoteregex" is written. A change to one has to be made in the other.
    if (mHasRegexSupport && protect && protect->isChecked()) {
        extensions << QStringLiteral("regex");
    }
    return extensions;
}

bool SieveActionSetVariable::checksServerCapability() const
{
    return true;
}

QString SieveActionSetVariable::serverCapability() const
{
    return QStringLiteral("variables");
}

QString SieveActionSetVariable::helpText() const
{
    QString text = i18n("The \"set\" action stores the specified value in the variable identified by name.");
    if (mHasRegexSupport) {
        text += QLatin1Char('\n')
            + i18n("This modifier adds the necessary quoting to ensure that the expanded text will only match a literal occurrence if used as a parameter to :regex.  "
                   "Every character with special meaning (. , *, ? , etc.) is prefixed with \\ in the expansion");
    }
    return text;
}

QUrl SieveActionSetVariable::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

QWidget *SieveActionSetVariable::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    QGridLayout *grid = RuleWidgets::grid(w);
    grid->addWidget(RuleWidgets::argument<SelectVariableModifierComboBox>(w, kModifierName, this), 0, 0);
    if (mHasRegexSupport) {
        auto *protect = new QCheckBox(i18nc("@option:check", "Protect special character"), w);
        protect->setObjectName(kProtectName);
        // The signal clicked is sent for user actions and not for setChecked, so ticking the box
        // while a script is loaded does not report a change.
        connect(protect, &QCheckBox::clicked, this, &SieveActionSetVariable::valueChanged);
        grid->addWidget(protect, 0, 1);
    }
    RuleWidgets::addRow(grid, 1, i18nc("@label:textbox", "Value:"), RuleWidgets::lineEdit(w, kValueName, this));
    RuleWidgets::addRow(grid, 2, i18nc("@label:textbox", "In variable:"), RuleWidgets::lineEdit(w, kVariableName, this));
    return w;
}

// Strings are told apart by position and tags by name, so a tag may stand before, between or after
// the strings without shifting them.
void SieveActionSetVariable::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error)
{
    auto *value = RuleWidgets::child<QLineEdit>(widget, kValueName);
    auto *variable = RuleWidgets::child<QLineEdit>(widget, kVariableName);
    auto *modifier = RuleWidgets::child<SelectVariableModifierComboBox>(widget, kModifierName);
    if (!value || !variable || !modifier) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionSetVariable::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    // Counts the strings alone; tags and comments do not move it. A third string arrives with
    // index 2, is reported against the limit of 2 and changes no field.
    int index = 0;
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("str")) {
            const QString text = reader.readElementText();
            if (index == 0) {
                value->setText(text);
            } else if (index == 1) {
                variable->setText(text);
            } else {
                qCDebug(ZSIEVEUI_LOG) << "too many arguments" << index;
                reportTooManyArguments(tagName, index, 2, error);
            }
            ++index;
        } else if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            if (tagValue == QLatin1String("quoteregex")) {
                // Without regex support there is no box to tick, so the tag is reported. It is
                // then missing from the text that generateCode writes next.
                if (auto *protect = RuleWidgets::child<QCheckBox>(widget, kProtectName); protect && mHasRegexSupport) {
                    protect->setChecked(true);
                } else {
                    error += i18n("Script needs regex support, but server does not have it.") + QLatin1Char('\n');
                }
            } else {
                // Tags other than "quoteregex" are passed to the modifier box together with the
                // error text, to which it can add a message for a code it does not have.
                modifier->setCode(ScriptTextUtil::tagText(tagValue), name(), error);
            }
        } else if (!skipCommentOrLineFeed(reader)) {
            skipUnknownElement(reader, error);
        }
    }
}

// Works on a row that already exists and has no error text to add to: if either field is missing,
// it logs a warning and leaves both untouched.
void SieveActionSetVariable::setLocalVariable(QWidget *widget, const VariableElement &var)
{
    auto *value = RuleWidgets::child<QLineEdit>(widget, kValueName);
    auto *variable = RuleWidgets::child<QLineEdit>(widget, kVariableName);
    if (!value || !variable) {
        qCWarning(ZSIEVEUI_LOG) << "SieveActionSetVariable::setLocalVariable: no parameter widget";
        return;
    }
    // The fields hold what the statement means; the writer escapes it again.
    value->setText(var.variableName);
    variable->setText(var.variableValue);
}
}
