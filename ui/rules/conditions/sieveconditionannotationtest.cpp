/*
 * Edits the mailbox and server annotation tests as one class with four forms. hasMailbox() and
 * hasMatchType() reduce mForm to two answers, which decide the fields createParamWidget() builds,
 * the children AnnotationWidgets must find, the text generateCode() writes and the positions
 * setParamWidgetValue() accepts, so a change to a form has to be carried through all of these. The
 * children are found again by object name. A negation lives in the match type, and the exists
 * forms have none to hold it.
 */
#include "sieveconditionannotationtest_p.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/abstractmoveimapfolderwidget.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/selectmatchtypecombobox.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QXmlStreamReader>

#include <functional>

namespace ZSieveUi
{
namespace
{
const QLatin1String kMatchTypeName("selecttype");
const QLatin1String kMailboxName("mailbox");
const QLatin1String kAnnotationName("annotation");
const QLatin1String kValueName("value");

// Looks up the children of either kind of row. value and names search for the same object name
// with different types, so which of them is meaningful depends on the form; complete() picks the
// right one.
struct AnnotationWidgets {
    SelectMatchTypeComboBox *matchType = nullptr;
    AbstractMoveImapFolderWidget *mailbox = nullptr;
    QLineEdit *annotation = nullptr;
    // The value tests' key, or the exists tests' annotation names.
    AbstractRegexpEditorLineEdit *value = nullptr;
    QLineEdit *names = nullptr;

    explicit AnnotationWidgets(const QWidget *parent)
        : matchType(RuleWidgets::child<SelectMatchTypeComboBox>(parent, kMatchTypeName))
        , mailbox(RuleWidgets::child<AbstractMoveImapFolderWidget>(parent, kMailboxName))
        , annotation(RuleWidgets::child<QLineEdit>(parent, kAnnotationName))
        , value(RuleWidgets::child<AbstractRegexpEditorLineEdit>(parent, kValueName))
        , names(RuleWidgets::child<QLineEdit>(parent, kValueName))
    {
    }
    // MailboxValue needs mailbox, match type, annotation and value; ServerExists needs names
    // alone. The other pointers may be null and must not be used.
    bool complete(bool withMailbox, bool withMatchType) const
    {
        if (withMailbox && !mailbox) {
            return false;
        }
        return withMatchType ? matchType && annotation && value : names != nullptr;
    }
};
}

SieveConditionAnnotationTest::SieveConditionAnnotationTest(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget,
                                                           const QString &name,
                                                           const QString &label,
                                                           Form form,
                                                           QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, name, label, parent)
    , mForm(form)
{
}

SieveConditionAnnotationTest::~SieveConditionAnnotationTest() = default;

bool SieveConditionAnnotationTest::hasMailbox() const
{
    return mForm == MailboxValue || mForm == MailboxExists;
}

bool SieveConditionAnnotationTest::hasMatchType() const
{
    return mForm == MailboxValue || mForm == ServerValue;
}

QWidget *SieveConditionAnnotationTest::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins({});
    SelectMatchTypeComboBox *matchType = nullptr;
    if (hasMatchType()) {
        matchType = new SelectMatchTypeComboBox(sieveGraphicalModeWidget(), w);
        matchType->setObjectName(kMatchTypeName);
        connect(matchType, &SelectMatchTypeComboBox::valueChanged, this, &SieveConditionAnnotationTest::valueChanged);
        layout->addWidget(matchType);
    }
    auto *grid = new QGridLayout;
    grid->setContentsMargins({});
    layout->addLayout(grid);
    int row = 0;
    if (hasMailbox()) {
        AbstractMoveImapFolderWidget *mailbox = ScriptTextUtil::makeFolderSelector();
        // The selector is created without a parent argument, so this call puts it under w, which
        // then owns it and lets the lookup by name reach it.
        mailbox->setParent(w);
        mailbox->setObjectName(kMailboxName);
        mailbox->setSieveImapAccountSettings(sieveImapAccountSettings());
        connect(mailbox, &AbstractMoveImapFolderWidget::textChanged, this, &SieveConditionAnnotationTest::valueChanged);
        // row advances here only if the form has a mailbox, so the next field moves up without it:
        // MailboxValue fills rows 0, 1 and 2, ServerValue 0 and 1, ServerExists just 0.
        RuleWidgets::addRow(grid, row++, i18nc("@label:textbox", "Mailbox:"), mailbox);
    }
    if (hasMatchType()) {
        RuleWidgets::addRow(grid, row++, i18nc("@label:textbox", "Annotations:"), RuleWidgets::lineEdit(w, kAnnotationName, this));
        AbstractRegexpEditorLineEdit *value = ScriptTextUtil::makeRegexpEdit(w);
        value->setObjectName(kValueName);
        connect(value, &AbstractRegexpEditorLineEdit::textChanged, this, &SieveConditionAnnotationTest::valueChanged);
        connect(matchType, &SelectMatchTypeComboBox::switchToRegexp, value, &AbstractRegexpEditorLineEdit::setRegexpMode);
        RuleWidgets::addRow(grid, row, i18nc("@label:textbox", "Value:"), value);
    } else {
        // The names field reuses the value field's object name; the two never occur in the same
        // row.
        RuleWidgets::addRow(grid, row, i18nc("@label:textbox", "Annotation:"), RuleWidgets::lineEdit(w, kValueName, this));
    }
    return w;
}

QString SieveConditionAnnotationTest::generateCode(QWidget *paramWidget) const
{
    const AnnotationWidgets widgets(paramWidget);
    if (!widgets.complete(hasMailbox(), hasMatchType())) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionAnnotationTest::generateCode: the parameter widget lacks its children";
        return {};
    }
    QString text;
    bool isNegative = false;
    if (hasMatchType()) {
        const QString matchType = widgets.matchType->code(isNegative);
        text = QStringLiteral(" ") + matchType;
    }
    if (hasMailbox()) {
        text += QStringLiteral(" \"%1\"").arg(ScriptTextUtil::quoteString(widgets.mailbox->text(), true));
    }
    if (hasMatchType()) {
        // Both texts go through one arg() call, which replaces in a single pass; with chained
        // calls a "%2" typed into the annotation would be taken for a placeholder.
        text += QStringLiteral(" \"%1\" %2").arg(ScriptTextUtil::quoteString(widgets.annotation->text(), true), ScriptTextUtil::quoteIfNotList(widgets.value->code()));
    } else {
        text += QLatin1Char(' ') + ScriptTextUtil::quoteIfNotList(widgets.names->text());
    }
    return ScriptTextUtil::notPrefix(isNegative) + name() + text + ScriptTextUtil::commentLines(comment());
}

QStringList SieveConditionAnnotationTest::requiredExtensions(QWidget *paramWidget) const
{
    QStringList extensions{serverCapability()};
    const AnnotationWidgets widgets(paramWidget);
    if (hasMatchType() && widgets.matchType) {
        extensions << widgets.matchType->requiredExtensions();
    }
    return extensions;
}

bool SieveConditionAnnotationTest::checksServerCapability() const
{
    return true;
}

QString SieveConditionAnnotationTest::serverCapability() const
{
    return hasMailbox() ? QStringLiteral("mboxmetadata") : QStringLiteral("servermetadata");
}

QUrl SieveConditionAnnotationTest::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

void SieveConditionAnnotationTest::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    const AnnotationWidgets widgets(widget);
    if (!widgets.complete(hasMailbox(), hasMatchType())) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionAnnotationTest::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    if (!hasMatchType()) {
        RuleWidgets::reportDroppedNegation(*this, notCondition, error);
    }
    // The positions of the arguments: mailbox, annotation, value, as far as the form has them.
    QList<std::function<void(const QString &)>> fields;
    if (hasMailbox()) {
        // The setters capture widgets by reference, which holds because both live until this
        // method returns. The order of insertion is the order of the arguments in the script.
        fields << [&widgets](const QString &text) {
            widgets.mailbox->setText(text);
        };
    }
    if (hasMatchType()) {
        fields << [&widgets](const QString &text) {
            widgets.annotation->setText(text);
        };
        fields << [&widgets](const QString &text) {
            widgets.value->setCode(text);
        };
    } else {
        fields << [&widgets](const QString &text) {
            widgets.names->setText(text);
        };
    }
    // Index of the value or the names, the one position that may be a list: 2 for MailboxValue, 1
    // for ServerValue and MailboxExists, 0 for ServerExists.
    const int lastIndex = int(fields.size()) - 1;
    int index = 0;
    bool hasTag = false;
    // Set by a tag whose argument (the comparator's name, the relation) is the next string.
    bool argumentPending = false;
    QString commentStr;
    // Stores one argument at the current position. index moves on even for a surplus argument, so
    // in MailboxExists a third string is reported with 2 and a fourth with 3.
    const auto setPositional = [&](const QString &text, QStringView element) {
        if (index < fields.size()) {
            fields.at(index)(text);
        } else if (mForm == ServerExists) {
            // The exists test of the server takes its names only: a later string replaces.
            fields.constLast()(text);
        } else {
            qCDebug(ZSIEVEUI_LOG) << "too many arguments" << index;
            reportTooManyArguments(element, index, int(fields.size()), error);
        }
        ++index;
    };
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        // Tested before the positional branches, or a comparator's name would be stored as the
        // mailbox or annotation and shift the rest.
        if (argumentPending && (tagName == QLatin1String("str") || tagName == QLatin1String("list"))) {
            argumentPending = false;
            reader.skipCurrentElement();
        } else if (tagName == QLatin1String("str")) {
            const QString text = reader.readElementText();
            // Mailbox and annotation are kept as plain text, while the last field can also hold a
            // list, so a single string is converted to that field's syntax first.
            setPositional(index >= lastIndex ? ScriptTextUtil::fieldTextForString(text) : text, u"str");
        } else if (tagName == QLatin1String("list") && index >= lastIndex) {
            // Reached from the last position on; an earlier list ends in skipUnknownElement() and
            // uses up no position.
            setPositional(ScriptTextUtil::readStrListAsText(reader), u"list");
        } else if (tagName == QLatin1String("tag") && hasMatchType()) {
            const QString tagValue = reader.readElementText();
            // The call stands left of || so that it runs for each tag; the other way round, a
            // second tag would not be loaded once hasTag is true.
            hasTag = RuleWidgets::loadMatchTypeTag(tagValue, widgets.matchType, *this, notCondition, error) || hasTag;
            argumentPending = ScriptTextUtil::tagTakesArgument(tagValue);
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    // ":is" is implied when no match type is given, so a negated test without a tag is loaded as
    // "not is"; otherwise the negation would be lost.
    if (hasMatchType() && !hasTag && notCondition) {
        widgets.matchType->setCode(ScriptTextUtil::negatableTag(QStringLiteral("is"), true), name(), error);
    }
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
