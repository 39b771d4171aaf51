/*
 * Turns a tick box and an optional name into the opening line of a foreverypart loop, and sets
 * both from a parsed script. The tick box alone decides whether anything is written; the name
 * merely adds to the line. Saving appends to the script text and extension list the caller passes
 * in. Loading advances the caller's XML reader and leaves it where the caller can go on with the
 * loop's content. Changes made by loading pass through the same signals as typing, so they raise
 * valueChanged too.
 */
#include "sieveforeverypartwidget.h"

#include "sievehelp.h"
#include "sievehelpbutton.h"
#include "sievepagehelpers_p.h"
#include "sievestring.h"
#include "widgets/lineeditvalidator.h"
#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace ZSieveUi
{
SieveForEveryPartWidget::SieveForEveryPartWidget(QWidget *parent)
    : SieveWidgetPageAbstract(parent)
    , mForLoop(new QCheckBox(i18n("Add ForEveryPart loop"), this))
    , mName(new LineEditValidator(this))
    , mHelpButton(new SieveHelpButton(this))
{
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    // Takes the spare height, so that the row stays at the top of the page.
    layout->addStretch(1);

    row->addWidget(mHelpButton);
    connect(mHelpButton, &SieveHelpButton::clicked, this, [this]() {
        PageHelpers::showHelp(mHelpButton,
                              i18n("\"foreverypart\", which is an iterator that walks though every MIME part of a message, including nested parts, depth "
                                   "first, and applies the commands in the specified block to each of them."),
                              helpUrlForTopic(SieveHelpTopic::ForEveryPart).toString());
    });
    mForLoop->setObjectName(QStringLiteral("foreverypartloop"));
    row->addWidget(mForLoop);
    connect(mForLoop, &QCheckBox::toggled, this, &SieveForEveryPartWidget::valueChanged);
    row->addWidget(new QLabel(i18n("Name (optional):"), this));
    mName->setObjectName(QStringLiteral("foreverypartname"));
    ZLineEditEventHandler::catchReturnKey(mName);
    connect(mName, &QLineEdit::textChanged, this, &SieveForEveryPartWidget::valueChanged);
    mName->setEnabled(false);
    row->addWidget(mName);
    // Only a click by the user switches the name field; ticking from code does not.
    connect(mForLoop, &QCheckBox::clicked, mName, &QWidget::setEnabled);
    setPageKind(ForEveryPartPage);
}

SieveForEveryPartWidget::~SieveForEveryPartWidget() = default;

// With the box off neither the script nor requireModules changes, even if the name field still
// holds text. With the box on and the name parts, the result is foreverypart :name "parts" { and
// without a name just foreverypart {.
void SieveForEveryPartWidget::appendScriptText(QString &script, QStringList &requireModules, bool inForEveryPartLoop)
{
    Q_UNUSED(inForEveryPartLoop)
    if (!mForLoop->isChecked()) {
        return;
    }
    requireModules << QStringLiteral("foreverypart");
    const QString name = mName->text();
    if (name.isEmpty()) {
        script += QStringLiteral("foreverypart {");
    } else {
        script += QStringLiteral("foreverypart :name %1 {").arg(ZSieveCore::SieveString::quoted(name));
    }
}

void SieveForEveryPartWidget::loadScript(QXmlStreamReader &reader, QString &error)
{
    // Comments and line breaks before the loop's name or block belong to no setting here.
    if (!PageHelpers::readNextElement(reader)) {
        qCDebug(ZSIEVEUI_LOG) << " SieveForEveryPartWidget::loadScript problem during loading";
        return;
    }
    const QStringView tagName = reader.name();
    if (tagName == QLatin1String("block")) {
        switchLoopOn();
        return;
    }
    if (tagName == QLatin1String("tag")) {
        // Reads the tag to its end, so that the next element found is the string with the name.
        const QString tagValue = reader.readElementText();
        if (tagValue == QLatin1String("name")) {
            QString name;
            if (PageHelpers::readNextElement(reader)) {
                if (reader.name() == QLatin1String("str")) {
                    name = reader.readElementText();
                } else {
                    reader.skipCurrentElement();
                }
            }
            // A name tag with no string after it empties the field, and the loop loads unnamed.
            mName->setText(name);
        } else {
            error += i18n("Unknown tagValue \"%1\" during loading loop \"for\"", tagValue) + QLatin1Char('\n');
            qCDebug(ZSIEVEUI_LOG) << " SieveForEveryPartWidget::loadScript unknown tagValue " << tagValue;
        }
        // An unknown tag is reported, yet the loop is switched on all the same.
        switchLoopOn();
        return;
    }
    // Here the box keeps its state and the reader stays on the unknown element.
    error += i18n("Unknown tag \"%1\" during loading loop \"for\"", tagName.toString()) + QLatin1Char('\n');
    qCDebug(ZSIEVEUI_LOG) << " SieveForEveryPartWidget::loadScript unknown tagName " << tagName;
}

// setChecked() emits toggled but not clicked, so the name field has to be enabled here by hand.
void SieveForEveryPartWidget::switchLoopOn()
{
    mForLoop->setChecked(true);
    mName->setEnabled(true);
}
}
