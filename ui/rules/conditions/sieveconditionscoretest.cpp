/*
 * Builds, writes and reads the row of a test that compares a numeric score. The fields are found
 * again by object name through ScoreWidgets, so each method works from the outer widget alone. The
 * test's name, its highest score and whether it may use percentages come from the constructor; the
 * percent box exists only if the server also has "spamtestplus". generateCode writes a relation
 * every time, and setParamWidgetValue therefore reports a test that has none. The order of the
 * tags matters on reading, as a tag may claim the string after it.
 */
#include "sieveconditionscoretest_p.h"

#include "rulewidgets_p.h"
#include "scripttextutil.h"
#include "sievehelp.h"
#include "widgets/selectcomparatorcombobox.h"
#include "widgets/selectrelationalmatchtype.h"
#include "zlocalizedstring.h"
#include "zsieveui_debug.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace ZSieveUi
{
namespace
{
const QLatin1String kPercentName("percent");
const QLatin1String kRelationName("relation");
const QLatin1String kComparatorName("comparator");
const QLatin1String kValueName("value");
const int kPercentMaximum = 100;

// The percent box is optional, so complete() leaves it out and code that uses it checks the
// pointer by itself.
struct ScoreWidgets {
    QCheckBox *percent = nullptr;
    SelectRelationalMatchType *relation = nullptr;
    SelectComparatorComboBox *comparator = nullptr;
    QSpinBox *value = nullptr;

    explicit ScoreWidgets(const QWidget *parent)
        : percent(RuleWidgets::child<QCheckBox>(parent, kPercentName))
        , relation(RuleWidgets::child<SelectRelationalMatchType>(parent, kRelationName))
        , comparator(RuleWidgets::child<SelectComparatorComboBox>(parent, kComparatorName))
        , value(RuleWidgets::child<QSpinBox>(parent, kValueName))
    {
    }
    bool complete() const
    {
        return relation && comparator && value;
    }
};
}

// The base class is built first, which lets the initializer of mPercent ask for the capabilities.
// A subclass that passes true for percent still gets false when the server lacks "spamtestplus".
SieveConditionScoreTest::SieveConditionScoreTest(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget,
                                                 const QString &name,
                                                 const QString &label,
                                                 int maximum,
                                                 bool percent,
                                                 QObject *parent)
    : SieveCondition(sieveGraphicalModeWidget, name, label, parent)
    , mMaximum(maximum)
    , mPercent(percent && sieveCapabilities().contains(QLatin1String("spamtestplus")))
{
}

SieveConditionScoreTest::~SieveConditionScoreTest() = default;

QWidget *SieveConditionScoreTest::createParamWidget(QWidget *parent) const
{
    auto *w = new QWidget(parent);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins({});

    // Created first because the percent box below is connected to it, but added to the layout
    // last, so it is shown at the bottom.
    auto *value = new QSpinBox(w);
    value->setObjectName(kValueName);
    value->setRange(0, mMaximum);
    if (mPercent) {
        auto *percent = new QCheckBox(i18nc("@option:check", "Percent"), w);
        percent->setObjectName(kPercentName);
        connect(percent, &QCheckBox::toggled, this, &SieveConditionScoreTest::valueChanged);
        // The spin box is the context object, so the connection ends with it. Lowering the maximum
        // also clamps the value: with an mMaximum of 10, a score of 80 drops to 10 when the box is
        // unchecked.
        connect(percent, &QCheckBox::toggled, value, [value, this](bool checked) {
            value->setMaximum(checked ? kPercentMaximum : mMaximum);
        });
        layout->addWidget(percent);
    }
    auto *relation = new SelectRelationalMatchType(w);
    relation->setObjectName(kRelationName);
    connect(relation, &SelectRelationalMatchType::valueChanged, this, &SieveConditionScoreTest::valueChanged);
    layout->addWidget(relation);

    auto *comparator = new SelectComparatorComboBox(sieveGraphicalModeWidget(), w);
    comparator->setObjectName(kComparatorName);
    QString unused;
    // Selected before the signal is connected, so the default does not count as a change by the
    // user. A message from setCode is dropped, as no script is being read at this point.
    comparator->setCode(QStringLiteral("i;ascii-numeric"), name(), unused);
    connect(comparator, &SelectComparatorComboBox::valueChanged, this, &SieveConditionScoreTest::valueChanged);
    layout->addWidget(comparator);

    connect(value, &QSpinBox::valueChanged, this, &SieveConditionScoreTest::valueChanged);
    layout->addWidget(value);
    return w;
}

QString SieveConditionScoreTest::generateCode(QWidget *paramWidget) const
{
    const ScoreWidgets widgets(paramWidget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionScoreTest::generateCode: the parameter widget lacks its children";
        return {};
    }
    QString text = name() + QLatin1Char(' ');
    if (widgets.percent && widgets.percent->isChecked()) {
        text += QStringLiteral(":percent ");
    }
    // The score is written in quotes, since the test takes a string: 5 becomes "5".
    text += QStringLiteral("%1 %2 \"%3\"").arg(widgets.relation->code(), widgets.comparator->code()).arg(widgets.value->value());
    return text + ScriptTextUtil::commentLines(comment());
}

QStringList SieveConditionScoreTest::requiredExtensions(QWidget *paramWidget) const
{
    // The test's name is also the name of its extension. "relational" is needed each time because
    // generateCode writes a relation each time.
    QStringList extensions{name(), QStringLiteral("relational")};
    const ScoreWidgets widgets(paramWidget);
    // Also covers a null paramWidget, for which the comparator pointer is null.
    if (widgets.comparator && !widgets.comparator->requiredExtension().isEmpty()) {
        extensions << widgets.comparator->requiredExtension();
    }
    if (mPercent) {
        extensions << QStringLiteral("spamtestplus");
    }
    return extensions;
}

bool SieveConditionScoreTest::checksServerCapability() const
{
    return true;
}

QString SieveConditionScoreTest::serverCapability() const
{
    return name();
}

QUrl SieveConditionScoreTest::helpUrl() const
{
    return helpUrlForTopic(helpTopicForKeyword(name()));
}

// For the tag "value", the string "ge", the tag "comparator", the string "i;ascii-numeric" and the
// string "5", the first two strings go to the relation and the comparator through pendingTag; "5"
// finds no tag pending and becomes the score.
void SieveConditionScoreTest::setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, bool notCondition, QString &error)
{
    const ScoreWidgets widgets(widget);
    if (!widgets.complete()) {
        qCWarning(ZSIEVEUI_LOG) << "SieveConditionScoreTest::setParamWidgetValue: the row lacks the parameter widget";
        reader.skipCurrentElement();
        return;
    }
    RuleWidgets::reportDroppedNegation(*this, notCondition, error);
    QString commentStr;
    // The tag (":comparator", ":count", ":value") whose argument is the next string: taken in
    // the walk, not read ahead, so a comment before it is kept and a missing one never sends
    // the reader past the end of the test.
    QString pendingTag;
    // The row always writes a relation; without one the test compares the score as text.
    bool related = false;
    // Reads pendingTag to tell "count" from "value", so it has to run before pendingTag is
    // cleared.
    const auto setRelation = [&](const QString &relation) {
        related = true;
        widgets.relation->setCode(ScriptTextUtil::tagText(pendingTag), relation, name(), error);
    };
    while (reader.readNextStartElement()) {
        const QStringView tagName = reader.name();
        // Comes before the plain string branch, otherwise a relation such as "ge" would be read as
        // the score.
        if (!pendingTag.isEmpty() && tagName == QLatin1String("str")) {
            const QString argument = reader.readElementText();
            if (pendingTag != QLatin1String("comparator")) {
                // Whatever is pending and is not the comparator is a relational tag, as just three
                // tags are ever stored.
                setRelation(argument);
            } else if (!argument.isEmpty()) {
                widgets.comparator->setCode(argument, name(), error);
            }
            pendingTag.clear();
        } else if (tagName == QLatin1String("tag")) {
            const QString tagValue = reader.readElementText();
            // A relational tag left without its relation still sets the selector, as it did.
            if (!pendingTag.isEmpty() && pendingTag != QLatin1String("comparator")) {
                setRelation(QString());
            }
            pendingTag.clear();
            if (tagValue == QLatin1String("comparator") || tagValue == QLatin1String("count") || tagValue == QLatin1String("value")) {
                // Nothing is set yet: the tag takes effect together with its string.
                pendingTag = tagValue;
            } else if (tagValue == QLatin1String("percent") && name() == QLatin1String("spamtest")) {
                if (widgets.percent) {
                    // Emits toggled, which raises the maximum to 100. The tag stands before the
                    // score, so a later "80" fits the range.
                    widgets.percent->setChecked(true);
                } else {
                    qCDebug(ZSIEVEUI_LOG) << "the server has no spamtestplus";
                    reportUnsupportedFeature(tagValue, error);
                }
            } else {
                qCDebug(ZSIEVEUI_LOG) << "unknown tag value" << tagValue;
                reportUnknownTagValue(tagValue, error);
            }
        } else if (tagName == QLatin1String("str")) {
            // Text that is not a number gives 0, and the spin box limits the result to its current
            // range.
            widgets.value->setValue(reader.readElementText().toInt());
        } else if (!readCommentOrLineFeed(reader, commentStr)) {
            skipUnknownElement(reader, error);
        }
    }
    // Handles a relational tag that is the last element of the test, where no later tag triggers
    // the same step. It counts as related, so the message below is not added.
    if (!pendingTag.isEmpty() && pendingTag != QLatin1String("comparator")) {
        setRelation(QString());
    }
    if (!related) {
        // Appended with a line break, so messages collected earlier are kept.
        error += i18n("\"%1\" without \":value\" or \":count\" compares its score as text, which the rule cannot show", name()) + QLatin1Char('\n');
    }
    if (!commentStr.isEmpty()) {
        setComment(commentStr);
    }
}
}
