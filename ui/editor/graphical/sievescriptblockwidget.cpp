/*
 * Edits one branch of a rule and converts it to and from script text and XML. The match mode, the
 * page kind and two flags hold the state from the start, while the buttons that display it are
 * built on demand, so loading and writing work on a block that was never shown. Changes to the
 * mode go through updateWidgets, which derives what is enabled and passes it to the controls if
 * they exist. Conditions and actions are left to two listers, and this class adds the keyword, the
 * test wrapper and the braces around their text.
 */
#include "sievescriptblockwidget.h"

#include "scripttextutil.h"
#include "sieveactionwidgetlister.h"
#include "sieveconditionwidgetlister.h"
#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
QScrollArea *scrolled(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setAutoFillBackground(false);
    area->setWidgetResizable(true);
    area->setAlignment(Qt::AlignTop);
    // The scroll area takes ownership of the content, so a lister moves here from its group box.
    area->setWidget(content);
    return area;
}
}

SieveScriptBlockWidget::SieveScriptBlockWidget(SieveEditorGraphicalModeWidgetAbstract *graphicalWidget, QWidget *parent)
    : SieveWidgetPageAbstract(parent)
    , mConditions(new QGroupBox(i18n("Conditions"), this))
    , mActions(new QGroupBox(i18n("Actions"), this))
    , mConditionLister(new SieveConditionWidgetLister(graphicalWidget, mConditions))
    , mActionLister(new SieveActionWidgetLister(graphicalWidget, mActions))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});

    new QVBoxLayout(mConditions);
    // The lists go into their scroll areas when the block is first shown: made at once, every
    // block of a long script would measure and lay out its rows although most are never seen.
    // The match buttons and the add row wait as well; the match mode and the page kind say
    // what they show.
    mConditionLister->hide();
    connect(mConditionLister, &SieveConditionWidgetLister::valueChanged, this, &SieveScriptBlockWidget::valueChanged);
    layout->addWidget(mConditions);

    new QVBoxLayout(mActions);
    // Until it is in a scroll area no layout places the lister, and it would be drawn over the
    // corner of its box.
    mActionLister->hide();
    connect(mActionLister, &SieveActionWidgetLister::valueChanged, this, &SieveScriptBlockWidget::valueChanged);
    layout->addWidget(mActions);

    // A tab widget shows the block it gets first, which lays it out although the page may
    // never be seen; the layout works from the block's first real showing on.
    layout->setEnabled(false);
}

void SieveScriptBlockWidget::makeControls()
{
    // All the controls are made in one go, so mAllOf stands for the whole set here and in
    // applyControlStates.
    if (mAllOf) {
        return;
    }
    mAllOf = new QRadioButton(i18n("Match a&ll of the following"), mConditions);
    mAnyOf = new QRadioButton(i18n("Match an&y of the following"), mConditions);
    mAllMessages = new QRadioButton(i18n("Match all messages"), mConditions);
    auto *conditionLayout = static_cast<QVBoxLayout *>(mConditions->layout());
    auto *buttons = new QButtonGroup(this);
    int at = 0;
    for (QRadioButton *radio : {mAllOf, mAnyOf, mAllMessages}) {
        // Positions 0, 1 and 2 keep the buttons at the top of the box in the order of this list.
        conditionLayout->insertWidget(at++, radio);
        buttons->addButton(radio);
    }
    mAllOf->setObjectName(QStringLiteral("allof"));
    mAnyOf->setObjectName(QStringLiteral("anyof"));
    mAllMessages->setObjectName(QStringLiteral("allmessages"));

    auto *addRow = new QHBoxLayout;
    auto *addLabel = new QLabel(i18n("Add new block:"), this);
    addRow->addWidget(addLabel);
    mBlockType = new QComboBox(this);
    mBlockType->setObjectName(QStringLiteral("blocktype"));
    mBlockType->addItems({i18n("\"elsif\" block"), i18n("\"else\" block")});
    addRow->addWidget(mBlockType);
    mAddBlock = new QPushButton(this);
    mAddBlock->setObjectName(QStringLiteral("addblock"));
    mAddBlock->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    mAddBlock->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addRow->addWidget(mAddBlock);
    addRow->addStretch(1);
    static_cast<QVBoxLayout *>(layout())->addLayout(addRow);

    // The state may have been set by a load or by setPageKind long before the controls existed, so
    // they catch up with it here.
    applyControlStates();
    if (!mAllMessagesShown) {
        mAllMessages->hide();
    }
    // Children created in a box that is already visible stay hidden until they are shown. In a
    // hidden box they appear together with it.
    if (mConditions->isVisible()) {
        mAllOf->show();
        mAnyOf->show();
        mAllMessages->setVisible(mAllMessagesShown);
    }
    if (isVisible()) {
        for (QWidget *widget : {static_cast<QWidget *>(addLabel), static_cast<QWidget *>(mBlockType), static_cast<QWidget *>(mAddBlock)}) {
            widget->show();
        }
    }

    // The group reports clicks only, not setChecked, so loading a script does not come back
    // through here as a change by the user.
    connect(buttons, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *button) {
        // The mode is set before valueChanged goes out, so a receiver that asks for matchMode or
        // the script text gets the new state.
        mMatchMode = button == mAnyOf ? MatchAnyOf : button == mAllMessages ? MatchAllMessages : MatchAllOf;
        Q_EMIT valueChanged();
        updateWidgets();
    });
    connect(mAddBlock, &QPushButton::clicked, this, [this]() {
        Q_EMIT valueChanged();
        // Index 1 is the "else" entry, so this depends on the order of the items added above.
        Q_EMIT addNewBlock(this, mBlockType->currentIndex() == 1 ? ElseBlockPage : ElsifBlockPage);
    });
}

void SieveScriptBlockWidget::applyControlStates()
{
    if (!mAllOf) {
        return;
    }
    (mMatchMode == MatchAnyOf ? mAnyOf : mMatchMode == MatchAllMessages ? mAllMessages : mAllOf)->setChecked(true);
    mBlockType->setEnabled(mAddBlockEnabled);
    mAddBlock->setEnabled(mAddBlockEnabled);
}

SieveScriptBlockWidget::~SieveScriptBlockWidget() = default;

void SieveScriptBlockWidget::showEvent(QShowEvent *event)
{
    // The layout the constructor disabled doubles as the mark of a first showing. It is enabled
    // below, so later show events skip this part and the listers are moved only once.
    if (!layout()->isEnabled()) {
        // Must come before the scroll areas are added, so that the match buttons are above the
        // conditions.
        makeControls();
        // Shown here rather than by the layout one pass of the event loop later: the block is
        // laid out once, and appears with its rows and their buttons.
        for (auto [box, lister] : {std::pair<QGroupBox *, QWidget *>{mConditions, mConditionLister}, {mActions, mActionLister}}) {
            QScrollArea *area = scrolled(lister, box);
            box->layout()->addWidget(area);
            area->show();
        }
        // Enabled only once everything is in place, so that one activation lays out the finished
        // block.
        layout()->setEnabled(true);
        layout()->activate();
    }
    SieveWidgetPageAbstract::showEvent(event);
}

BlockMatchMode SieveScriptBlockWidget::matchMode() const
{
    return mMatchMode;
}

void SieveScriptBlockWidget::setMatchMode(BlockMatchMode mode)
{
    mMatchMode = mode;
    syncMatchButtons();
}

void SieveScriptBlockWidget::syncMatchButtons()
{
    // For loadScript, which assigns mMatchMode directly while it reads a test.
    updateWidgets();
}

void SieveScriptBlockWidget::updateWidgets()
{
    // A block that matches all messages has no use for conditions, and no branch after it could be
    // reached, so the condition list and the "Add new block" row are both disabled.
    const bool tested = mMatchMode != MatchAllMessages;
    mConditionLister->setEnabled(tested);
    mAddBlockEnabled = tested;
    applyControlStates();
}

void SieveScriptBlockWidget::setPageKind(PageType kind)
{
    // Setting the same kind again must not reset mAddBlockEnabled, which the match mode may have
    // changed since.
    if (kind == pageKind()) {
        return;
    }
    SieveWidgetPageAbstract::setPageKind(kind);
    switch (kind) {
    case IfBlockPage:
        mAllMessagesShown = true;
        mConditions->show();
        mAddBlockEnabled = true;
        break;
    case ElsifBlockPage:
        mAllMessagesShown = false;
        mConditions->show();
        mAddBlockEnabled = true;
        break;
    case ElseBlockPage:
        mAllMessagesShown = false;
        mConditions->hide();
        mAddBlockEnabled = false;
        break;
    default:
        return;
    }
    applyControlStates();
    // Before makeControls has run there is no button to update; it reads mAllMessagesShown itself.
    if (mAllMessages) {
        mAllMessages->setVisible(mAllMessagesShown);
    }
}

void SieveScriptBlockWidget::appendScriptText(QString &script, QStringList &requireModules, bool insideForEveryPart)
{
    // Writes the block as one that nothing follows.
    appendScriptText(script, requireModules, insideForEveryPart, false);
}

void SieveScriptBlockWidget::appendScriptText(QString &script, QStringList &requireModules, bool insideForEveryPart, bool followedByBlocks)
{
    const QString indent = insideForEveryPart ? ScriptTextUtil::indentUnit() : QString();
    const bool mainBlock = pageKind() == IfBlockPage;
    // A lone block that matches everything needs no test, so its actions are written without "if"
    // and braces. With an elsif or else behind it, it falls through and becomes "if true".
    if (mMatchMode == MatchAllMessages && mainBlock && !followedByBlocks) {
        mActionLister->appendScriptText(script, requireModules, true, insideForEveryPart);
        return;
    }
    // Actions and modules are collected apart from the script, because whether the branch is
    // written at all depends on both its actions and its conditions.
    QString actions;
    QStringList actionModules;
    mActionLister->appendScriptText(actions, actionModules, false, insideForEveryPart);
    if (pageKind() == ElseBlockPage) {
        // No indent here or before "elsif": the branch continues the line on which the previous
        // block wrote its closing brace.
        script += QLatin1String("else {\n");
    } else {
        QString conditions;
        int count = 0;
        QStringList conditionModules;
        if (mMatchMode != MatchAllMessages) {
            mConditionLister->appendScriptText(conditions, count, conditionModules, insideForEveryPart);
        }
        if (conditions.isEmpty()) {
            // A branch without a test of its own matches every message it reaches; writing
            // nothing would drop its actions and leave a following elsif or else orphaned.
            // Only a branch with nothing in it and nothing after it is left out.
            if (actions.isEmpty() && !(mainBlock && followedByBlocks)) {
                return;
            }
            conditions = QStringLiteral("true\n");
            // Counts as a single test, so "true" gets no "anyof" or "allof" around it. An elsif
            // with actions but no condition thus starts with "elsif true".
            count = 1;
        }
        // Added only after the early return above, so a branch that is left out requires no
        // modules.
        requireModules += conditionModules;
        QString opening = mainBlock ? indent + QLatin1String("if ") : QStringLiteral("elsif ");
        // One test stands alone. Two tests with MatchAnyOf give "if anyof (", the conditions, and
        // then the closing parenthesis and the opening brace from the branch below.
        if (count != 1) {
            opening += mMatchMode == MatchAnyOf ? QLatin1String("anyof (") : QLatin1String("allof (");
        }
        script += opening + conditions;
        if (count == 1) {
            script += indent + QLatin1String("{\n");
        } else {
            script += QStringLiteral(")\n%1{\n").arg(indent);
        }
    }
    requireModules += actionModules;
    // Ends in a space instead of a line feed, so a following block reads "} elsif" or "} else".
    script += actions + indent + QLatin1String("} ");
}

void SieveScriptBlockWidget::loadScript(QXmlStreamReader &reader, bool onlyActions, QString &error, const QString &actionComment)
{
    if (onlyActions) {
        mActionLister->loadScript(reader, true, error, actionComment);
        // An action outside any control has no test, and this mode lets it be written back without
        // one.
        setMatchMode(MatchAllMessages);
        return;
    }
    // Unknown children are entered, not skipped, so their contents are read too; depth keeps
    // the loop inside this control element.
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (depth == 0) {
                return;
            }
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        // Tags handled in the branches below do not raise depth, so each must be read to its own
        // end tag before the loop goes on. Otherwise that end tag would be taken for the end of
        // the control.
        const QStringView tagName = reader.name();
        if (tagName == QLatin1String("block")) {
            mActionLister->loadScript(reader, false, error);
        } else if (tagName == QLatin1String("test")) {
            const QString name = reader.attributes().value(QLatin1String("name")).toString();
            bool singleTest = false;
            bool negated = false;
            if (!name.isEmpty()) {
                if (name == QLatin1String("anyof")) {
                    mMatchMode = MatchAnyOf;
                } else if (name == QLatin1String("allof")) {
                    mMatchMode = MatchAllOf;
                } else {
                    // The test is itself the condition, such as "header", and not a list. With one
                    // test the mode does not show in the script, since no wrapper is written; it
                    // matters once the user adds a second condition.
                    mMatchMode = MatchAnyOf;
                    singleTest = true;
                    // "not" also counts as a single test, and the lister is told to negate it.
                    negated = name == QLatin1String("not");
                }
                syncMatchButtons();
            }
            mConditionLister->loadScript(reader, singleTest, negated, error);
            // A list of tests leaves the reader at the end of its testlist, inside the test.
            if (reader.isEndElement() && reader.name() == QLatin1String("testlist")) {
                // From the end of the testlist this reads on to the end of the enclosing test, so
                // that its end tag does not reach the depth check.
                reader.skipCurrentElement();
            }
        } else if (tagName == QLatin1String("crlf")) {
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("comment")) {
            // Only rows hold comments; one beside the test or the braces has no place.
            error += i18n("The comment inside the test of a block cannot be kept: %1", reader.readElementText()) + QLatin1Char('\n');
        } else {
            qCDebug(ZSIEVEUI_LOG) << " e.tag" << tagName;
            // For a block inside an unknown element, depth goes to 1, the block is loaded as
            // usual, and the unknown end tag brings depth back to 0.
            ++depth;
        }
    }
}

bool SieveScriptBlockWidget::appendCommentToLastAction(const QString &comment)
{
    return mActionLister->appendCommentToLastAction(comment);
}

void SieveScriptBlockWidget::loadSetAction(const VariableElement &element, const QString &comment)
{
    mActionLister->loadSetAction(element, comment);
    // Like a single action in loadScript, the variable is set outside any test, so the block must
    // match all messages.
    setMatchMode(MatchAllMessages);
}
}
