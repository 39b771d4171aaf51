/*
 * Edits the include commands of a script as rows, each with a location, a script name and two
 * options. Saving runs from the page through the lister to the rows, which append one command per
 * named row in row order. Loading is called once per include action and fills one row, taking the
 * last row if it is still free. The list of known script names travels the same way down, and the
 * lister keeps a copy so that rows created later receive it as well.
 */
#include "sieveincludewidget.h"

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
const int kMaximumIncludes = 20;
}

SieveIncludeLocation::SieveIncludeLocation(QWidget *parent)
    : QComboBox(parent)
{
    // The label is translated, while the item data holds the Sieve tag. Saving and loading go by
    // the data and so do not depend on the user's language.
    addItem(i18n("personal"), QStringLiteral(":personal"));
    addItem(i18n("global"), QStringLiteral(":global"));
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so setCode()
    // and reset() change the location without raising valueChanged.
    connect(this, &QComboBox::activated, this, &SieveIncludeLocation::valueChanged);
}

SieveIncludeLocation::~SieveIncludeLocation() = default;

QString SieveIncludeLocation::code() const
{
    return currentData().toString();
}

// The code includes its colon: ":global" selects index 1, while "global" or ":Global" is not
// found, adds a line to error and falls back to index 0, personal.
void SieveIncludeLocation::setCode(const QString &code, QString &error)
{
    const int index = findData(code, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        error += i18n("Unknown location type \"%1\" during parsing includes", code) + QLatin1Char('\n');
        setCurrentIndex(0);
        return;
    }
    setCurrentIndex(index);
}

SieveIncludeActionWidget::SieveIncludeActionWidget(QWidget *parent)
    : SieveListerRow(parent)
    , mOptional(new QCheckBox(i18n("Optional"), this))
    , mOnce(new QCheckBox(i18n("Once"), this))
    , mLocation(new SieveIncludeLocation(this))
    , mIncludeName(new IncludeFileLineEdit(this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->addWidget(new QLabel(i18n("Include:"), this), 1, 0);
    mLocation->setObjectName(QStringLiteral("includelocation"));
    grid->addWidget(mLocation, 1, 1);
    connect(mLocation, &SieveIncludeLocation::valueChanged, this, &SieveIncludeActionWidget::valueChanged);
    grid->addWidget(new QLabel(i18n("Name:"), this), 1, 2);
    mIncludeName->setObjectName(QStringLiteral("includename"));
    ZLineEditEventHandler::catchReturnKey(mIncludeName);
    mIncludeName->setClearButtonEnabled(true);
    connect(mIncludeName, &QLineEdit::textChanged, this, &SieveIncludeActionWidget::valueChanged);
    grid->addWidget(mIncludeName, 1, 3);
    mOptional->setObjectName(QStringLiteral("optional"));
    mOnce->setObjectName(QStringLiteral("once"));
    connect(mOptional, &QCheckBox::toggled, this, &SieveIncludeActionWidget::valueChanged);
    connect(mOnce, &QCheckBox::toggled, this, &SieveIncludeActionWidget::valueChanged);
    grid->addWidget(mOptional, 1, 4);
    grid->addWidget(mOnce, 1, 5);
    // Column 6 is the first one free after the fields and options.
    placeRowButtons(grid, 6, ChangeOrder::ChangeFirst);
}

SieveIncludeActionWidget::~SieveIncludeActionWidget() = default;

// With global chosen, both boxes ticked and the name a, the line is include :global :optional
// :once "a"; followed by a line end.
void SieveIncludeActionWidget::appendScriptText(QString &script) const
{
    // White space around the name is dropped, and a row with nothing else in it writes no line,
    // whatever its boxes and location say.
    const QString name = mIncludeName->text().trimmed();
    if (name.isEmpty()) {
        return;
    }
    // The location is always spelled out. An include loaded without one into a new row is written
    // back with :personal, the combo's first item.
    script += QStringLiteral("include ") + mLocation->code() + QLatin1Char(' ');
    if (mOptional->isChecked()) {
        script += QStringLiteral(":optional ");
    }
    if (mOnce->isChecked()) {
        script += QStringLiteral(":once ");
    }
    script += ZSieveCore::SieveString::quoted(name) + QStringLiteral(";\n");
}

// Tags and the name are taken in whatever order they come. A setting the script does not mention
// keeps the value the row already has, so a row is expected to be fresh or reset.
void SieveIncludeActionWidget::loadScript(QXmlStreamReader &reader, QString &error)
{
    while (PageHelpers::readNextElement(reader)) {
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            if (tagValue == QLatin1String("personal") || tagValue == QLatin1String("global")) {
                // The parsed tag comes without its colon, while the combo's data has one. Both
                // values let through here exist in the combo, so setCode() does not report an
                // error for them.
                mLocation->setCode(QLatin1Char(':') + tagValue, error);
            } else if (tagValue == QLatin1String("optional")) {
                mOptional->setChecked(true);
            } else if (tagValue == QLatin1String("once")) {
                mOnce->setChecked(true);
            } else {
                // Unknown tags are logged and passed over; they do not reach the error text.
                qCDebug(ZSIEVEUI_LOG) << " SieveIncludeActionWidget::loadScript unknown tagValue " << tagValue;
            }
        } else if (tagName == QLatin1String("str")) {
            mIncludeName->setText(reader.readElementText());
        } else {
            // Logged before the skip, because the tag name is a view into data the reader replaces
            // as it moves on.
            qCDebug(ZSIEVEUI_LOG) << " SieveIncludeActionWidget::loadScript unknown tagName " << tagName;
            // Skipped whole, so that the reader still ends on the include's own end.
            reader.skipCurrentElement();
        }
    }
}

void SieveIncludeActionWidget::reset()
{
    mOptional->setChecked(false);
    mOnce->setChecked(false);
    mLocation->setCurrentIndex(0);
    mIncludeName->clear();
}

// Looks at the name alone: a row with just a ticked box or another location still counts as free
// when the next include is loaded.
bool SieveIncludeActionWidget::hasContent() const
{
    return !mIncludeName->text().isEmpty();
}

void SieveIncludeActionWidget::setListOfIncludeFile(const QStringList &list)
{
    mIncludeName->setListOfIncludeFile(list);
}

SieveIncludeWidgetLister::SieveIncludeWidgetLister(QWidget *parent)
    : SieveRowLister(kMaximumIncludes, parent)
{
    // The first rows are made while mIncludeFileList is still empty; they get their names once
    // setListOfIncludeFile() is called. The call belongs in this body, since the base constructor
    // cannot reach this class's createRow().
    initializeRows();
}

SieveIncludeWidgetLister::~SieveIncludeWidgetLister() = default;

void SieveIncludeWidgetLister::appendScriptText(QString &script, QStringList &requireModules) const
{
    requireModules << QStringLiteral("include");
    const QList<QWidget *> rows = widgets();
    for (QWidget *row : rows) {
        static_cast<SieveIncludeActionWidget *>(row)->appendScriptText(script);
    }
}

void SieveIncludeWidgetLister::loadScript(QXmlStreamReader &reader, QString &error)
{
    // Every include of the script gets a row, also beyond the maximum: the maximum only
    // bounds what the user can add.
    const bool lastTaken = static_cast<SieveIncludeActionWidget *>(widgets().constLast())->hasContent();
    // After a first include has filled the empty row, hasContent() is true for it and the second
    // include gets a row of its own. At least one row must exist for constLast().
    static_cast<SieveIncludeActionWidget *>(rowForNextItem(lastTaken))->loadScript(reader, error);
}

// Stores the list for rows still to come and passes it to those already there. Without the first
// step, rows added later would not know the names; without the second, existing rows would keep
// the old ones.
void SieveIncludeWidgetLister::setListOfIncludeFile(const QStringList &list)
{
    mIncludeFileList = list;
    const QList<QWidget *> rows = widgets();
    for (QWidget *row : rows) {
        static_cast<SieveIncludeActionWidget *>(row)->setListOfIncludeFile(list);
    }
}

// The rows are cast to SieveIncludeActionWidget without a check throughout the lister, so no other
// type may be returned here.
SieveListerRow *SieveIncludeWidgetLister::createRow(QWidget *parent)
{
    auto *row = new SieveIncludeActionWidget(parent);
    row->setListOfIncludeFile(mIncludeFileList);
    return row;
}

SieveIncludeWidget::SieveIncludeWidget(QWidget *parent)
    : SieveWidgetPageAbstract(parent)
    , mIncludeLister(new SieveIncludeWidgetLister(this))
    , mHelpButton(new SieveHelpButton(this))
{
    connect(mHelpButton, &SieveHelpButton::clicked, this, &SieveIncludeWidget::slotHelp);
    connect(mIncludeLister, &SieveIncludeWidgetLister::valueChanged, this, &SieveIncludeWidget::valueChanged);
    PageHelpers::layoutListerPage(this, mHelpButton, mIncludeLister);
    setPageKind(IncludePage);
}

SieveIncludeWidget::~SieveIncludeWidget() = default;

// The lister's output goes through appendListerText(), which gets it as a callback; the lambda
// writes to the text and module list it is handed, not directly to this method's arguments.
void SieveIncludeWidget::appendScriptText(QString &script, QStringList &requireModules, bool inForEveryPartLoop)
{
    Q_UNUSED(inForEveryPartLoop)
    PageHelpers::appendListerText(script, requireModules, [this](QString &text, QStringList &modules) {
        mIncludeLister->appendScriptText(text, modules);
    });
}

// Takes a single include per call, so a script with three includes needs three calls, each with
// the reader on the next include action.
void SieveIncludeWidget::loadScript(QXmlStreamReader &reader, QString &error)
{
    mIncludeLister->loadScript(reader, error);
}

void SieveIncludeWidget::setListOfIncludeFile(const QStringList &list)
{
    mIncludeLister->setListOfIncludeFile(list);
}

void SieveIncludeWidget::slotHelp()
{
    PageHelpers::showHelp(mHelpButton,
                          i18n("The \"include\" command takes an optional \"location\" parameter, an optional \":once\" parameter, an optional "
                               "\":optional\" parameter, and a single string argument representing the name of the script to include for processing "
                               "at that point."),
                          QStringLiteral("https://datatracker.ietf.org/doc/html/rfc6609#page-4"));
}
}
