/*
 * Edits the global variables of a script as a list of rows, each with a name and an optional
 * value. Saving goes from the page through the lister to the rows, which append their declarations
 * in row order. Loading takes one action per call: a global action fills a row, and a set action
 * is then matched against the names already in the rows. Global actions therefore have to be
 * loaded before the set actions that give them values; a set that matches no row is handed back to
 * the caller.
 */
#include "sieveglobalvariablewidget.h"

#include "sievehelp.h"
#include "sievehelpbutton.h"
#include "sievepagehelpers_p.h"
#include "sievestring.h"
#include "widgets/lineeditvalidator.h"
#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const int kMaximumGlobalVariables = 15;
}

SieveGlobalVariableActionWidget::SieveGlobalVariableActionWidget(QWidget *parent)
    : SieveListerRow(parent)
    , mVariableName(new LineEditValidator(this))
    , mSetValueTo(new QCheckBox(i18n("Set value to:"), this))
    , mVariableValue(new QLineEdit(this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->addWidget(new QLabel(i18n("Variable name:"), this), 1, 0);
    mVariableName->setObjectName(QStringLiteral("variablename"));
    connect(mVariableName, &QLineEdit::textChanged, this, &SieveGlobalVariableActionWidget::valueChanged);
    grid->addWidget(mVariableName, 1, 1);
    mSetValueTo->setObjectName(QStringLiteral("setvalueto"));
    connect(mSetValueTo, &QCheckBox::toggled, this, &SieveGlobalVariableActionWidget::valueChanged);
    grid->addWidget(mSetValueTo, 1, 2);
    mVariableValue->setObjectName(QStringLiteral("variablevalue"));
    ZLineEditEventHandler::catchReturnKey(mVariableValue);
    connect(mVariableValue, &QLineEdit::textChanged, this, &SieveGlobalVariableActionWidget::valueChanged);
    mVariableValue->setEnabled(false);
    grid->addWidget(mVariableValue, 1, 3);
    // Only a click by the user switches the value field; ticking from code does not.
    connect(mSetValueTo, &QCheckBox::clicked, mVariableValue, &QWidget::setEnabled);
    // The buttons take column 4, right after the fields in columns 0 to 3.
    placeRowButtons(grid, 4, ChangeOrder::RequestFirst);
}

SieveGlobalVariableActionWidget::~SieveGlobalVariableActionWidget() = default;

// For the name a with the box ticked and the value 1, this writes global "a"; and, on the next
// line, set "a" "1"; in that order, as the variable must be declared global before it is set.
bool SieveGlobalVariableActionWidget::appendScriptText(QString &script) const
{
    const QString name = declaredName();
    // A row without a name writes nothing, even when it holds a value.
    if (name.isEmpty()) {
        return false;
    }
    script += QStringLiteral("global ") + ZSieveCore::SieveString::quoted(name) + QStringLiteral(";\n");
    // A ticked box with an empty value writes the declaration alone.
    if (mSetValueTo->isChecked() && !mVariableValue->text().isEmpty()) {
        // Both texts go into one arg() call, which fills the two places in a single pass. With two
        // chained calls, a name that contains %2 would itself be filled with the value.
        script += QStringLiteral("set %1 %2;\n").arg(ZSieveCore::SieveString::quoted(name), ZSieveCore::SieveString::quoted(mVariableValue->text()));
        return true;
    }
    return false;
}

void SieveGlobalVariableActionWidget::loadScript(QXmlStreamReader &reader, QString &error)
{
    while (PageHelpers::readNextElement(reader)) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("str")) {
            mVariableName->setText(reader.readElementText());
        } else {
            // The tag name is a view into the reader's data, so it is used before the reader moves
            // on.
            error += i18n("Unknown tag \"%1\" during loading of variables.", tagName.toString()) + QLatin1Char('\n');
            qCDebug(ZSIEVEUI_LOG) << " SieveGlobalVariableActionWidget::loadScript unknown tagName " << tagName;
            // Skipped whole, so that the reader still ends on the declaration's own end.
            reader.skipCurrentElement();
        }
    }
}

// White space around a name is kept: " a" and "a" are two different names, both when written and
// when a set action looks for its row.
QString SieveGlobalVariableActionWidget::declaredName() const
{
    const QString name = mVariableName->text();
    return name.trimmed().isEmpty() ? QString() : name;
}

void SieveGlobalVariableActionWidget::setDeclaredValue(const QString &value)
{
    mSetValueTo->setChecked(true);
    mVariableValue->setText(value);
    // Ticking from code does not emit clicked, so the field would stay disabled without this.
    mVariableValue->setEnabled(true);
}

void SieveGlobalVariableActionWidget::reset()
{
    mVariableName->clear();
    mSetValueTo->setChecked(false);
    // Unticking from code does not reach the field either, so it is disabled by hand to match a
    // new row.
    mVariableValue->setEnabled(false);
    mVariableValue->clear();
}

// White space counts as content here, though declaredName() treats such a name as empty. The
// lister asks this to learn whether its last row is still free for loading.
bool SieveGlobalVariableActionWidget::hasContent() const
{
    return !mVariableName->text().isEmpty();
}

SieveGlobalVariableLister::SieveGlobalVariableLister(QWidget *parent)
    : SieveRowLister(kMaximumGlobalVariables, parent)
{
    // Called in this constructor's body and not left to the base class: while the base is being
    // constructed, a virtual call does not reach this class's createRow().
    initializeRows();
}

SieveGlobalVariableLister::~SieveGlobalVariableLister() = default;

void SieveGlobalVariableLister::appendScriptText(QString &script, QStringList &requireModules) const
{
    requireModules << QStringLiteral("include");
    // The script may already hold text, so growth, and not mere content, shows that a row wrote a
    // declaration.
    const qsizetype before = script.size();
    const QList<QWidget *> rows = widgets();
    for (QWidget *row : rows) {
        static_cast<SieveGlobalVariableActionWidget *>(row)->appendScriptText(script);
    }
    // A global declaration is refused unless "variables" is required, with or without a set.
    if (script.size() > before) {
        requireModules << QStringLiteral("variables");
    }
}

void SieveGlobalVariableLister::loadScript(QXmlStreamReader &reader, QString &error)
{
    // Every declaration gets a row, also beyond the maximum that bounds the add buttons.
    const bool lastTaken = static_cast<SieveGlobalVariableActionWidget *>(widgets().constLast())->hasContent();
    // Loading global "a" and then global "b" finds the last row empty the first time and uses it;
    // the second time that row has content, so another is asked for. constLast() needs at least
    // one row to exist.
    static_cast<SieveGlobalVariableActionWidget *>(rowForNextItem(lastTaken))->loadScript(reader, error);
}

// The first string is the name and the second the value. With a row declared as a, set "a" "1"
// fills that row and returns an empty element, while set "b" "2" leaves the rows alone and returns
// b with 2.
VariableElement SieveGlobalVariableLister::loadSetVariable(QXmlStreamReader &reader)
{
    QString name;
    QString value;
    int index = 0;
    while (PageHelpers::readNextElement(reader)) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("str")) {
            const QString text = reader.readElementText();
            if (index == 0) {
                name = text;
            } else if (index == 1) {
                value = text;
            } else {
                qCDebug(ZSIEVEUI_LOG) << " SieveGlobalVariableLister::loadSetVariable too many argument:" << index;
            }
            // Counts strings alone, so a skipped element does not shift the name or the value.
            ++index;
        } else {
            qCDebug(ZSIEVEUI_LOG) << " SieveGlobalVariableLister::loadSetVariable unknown tagName " << tagName;
            reader.skipCurrentElement();
        }
    }
    bool declared = false;
    const QList<QWidget *> rows = widgets();
    for (QWidget *widget : rows) {
        auto *row = static_cast<SieveGlobalVariableActionWidget *>(widget);
        // The comparison is exact, including case. The loop does not stop at a match, so two rows
        // with the same name both take the value; a later set of that name replaces it.
        if (row->declaredName() == name) {
            row->setDeclaredValue(value);
            declared = true;
        }
    }
    if (declared) {
        // The empty element tells the caller that a row has taken the value.
        return {};
    }
    return {name, value};
}

// The lister casts its rows to SieveGlobalVariableActionWidget without a check, so this must go on
// returning that type.
SieveListerRow *SieveGlobalVariableLister::createRow(QWidget *parent)
{
    return new SieveGlobalVariableActionWidget(parent);
}

SieveGlobalVariableWidget::SieveGlobalVariableWidget(QWidget *parent)
    : SieveWidgetPageAbstract(parent)
    , mGlobalVariableLister(new SieveGlobalVariableLister(this))
    , mHelpButton(new SieveHelpButton(this))
{
    connect(mHelpButton, &SieveHelpButton::clicked, this, &SieveGlobalVariableWidget::slotHelp);
    connect(mGlobalVariableLister, &SieveGlobalVariableLister::valueChanged, this, &SieveGlobalVariableWidget::valueChanged);
    PageHelpers::layoutListerPage(this, mHelpButton, mGlobalVariableLister);
    setPageKind(GlobalVariablePage);
}

SieveGlobalVariableWidget::~SieveGlobalVariableWidget() = default;

void SieveGlobalVariableWidget::appendScriptText(QString &script, QStringList &requireModules, bool inForEveryPartLoop)
{
    Q_UNUSED(inForEveryPartLoop)
    PageHelpers::appendListerText(script, requireModules, [this](QString &text, QStringList &modules) {
        mGlobalVariableLister->appendScriptText(text, modules);
    });
}

void SieveGlobalVariableWidget::loadScript(QXmlStreamReader &reader, QString &error)
{
    mGlobalVariableLister->loadScript(reader, error);
}

VariableElement SieveGlobalVariableWidget::loadSetVariable(QXmlStreamReader &reader, QString &error)
{
    // Unexpected arguments of a set action go to the debug log and not into the error text.
    Q_UNUSED(error)
    return mGlobalVariableLister->loadSetVariable(reader);
}

void SieveGlobalVariableWidget::slotHelp()
{
    PageHelpers::showHelp(mHelpButton,
                          i18n("A variable has global scope in all scripts that have declared it with the \"global\" command.  If a script uses that "
                               "variable name without declaring it global, the name specifies a separate, non-global variable within that script."),
                          helpUrlForTopic(SieveHelpTopic::GlobalVariable).toString());
}
}
