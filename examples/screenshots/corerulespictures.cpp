// The core conditions, the basic and flag actions and vacation, each as its row shows it
// after loading a rule.
#include "screenshots.h"

#include "actions/sieveactionabstractflags.h"
#include "actions/sieveactionfileinto.h"
#include "actions/sieveactionkeep.h"
#include "actions/sieveactionredirect.h"
#include "actions/sieveactionreject.h"
#include "actions/sieveactionvacation.h"
#include "conditions/sieveconditionaddress.h"
#include "conditions/sieveconditionbody.h"
#include "conditions/sieveconditionconstant.h"
#include "conditions/sieveconditioncurrentdate.h"
#include "conditions/sieveconditiondate.h"
#include "conditions/sieveconditionenvelope.h"
#include "conditions/sieveconditionexists.h"
#include "conditions/sieveconditionsize.h"
#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "sievehelpbutton.h"
#include "widgets/selectargumentcombobox.h"
#include "widgets/selectflagswidget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QXmlStreamReader>

namespace
{
// A graphical page of a server that offers every extension these elements use.
class FullServerPage : public ZSieveUi::SieveEditorGraphicalModeWidgetAbstract
{
public:
    QString scriptWithRequires(QStringList &) const override
    {
        return {};
    }
    // Ignored, so the list below stays the same for all pictures.
    void setSieveCapabilities(const QStringList &) override
    {
    }
    // An argument can need an extension just as a command does: the pictures below use :copy
    // (copy), :seconds (vacation-seconds) and flags (imap4flags). A picture of an element with
    // other needs has to add its extension here.
    QStringList sieveCapabilities() override
    {
        return {QStringLiteral("fileinto"),
                QStringLiteral("copy"),
                QStringLiteral("mailbox"),
                QStringLiteral("envelope"),
                QStringLiteral("body"),
                QStringLiteral("date"),
                QStringLiteral("regex"),
                QStringLiteral("subaddress"),
                QStringLiteral("imap4flags"),
                QStringLiteral("reject"),
                QStringLiteral("extlists"),
                QStringLiteral("vacation"),
                QStringLiteral("vacation-seconds")};
    }
    void loadScript(const QString &, QString &) override
    {
    }
    void setListOfIncludeFile(const QStringList &) override
    {
    }
    QStringList listOfIncludeFile() const override
    {
        return {};
    }
};

FullServerPage &page()
{
    // Created when the first picture asks for it. The overrides store nothing, so the order of the
    // pictures does not matter to them.
    static FullServerPage shared;
    return shared;
}

// One row: the element's label, its parameter widget filled from xml, the help button.
template<typename Element>
std::unique_ptr<QWidget> row(const QString &xml, int width = 720)
{
    // Owns the row: the label, the parameter widget and the button get it as their parent and go
    // when it is deleted.
    auto widget = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(widget.get());
    auto *element = new Element(&page(), widget.get());
    layout->addWidget(new QLabel(element->label(), widget.get()));
    // An element may have no parameter widget; its row is then just the label and the button.
    if (QWidget *param = element->createParamWidget(widget.get())) {
        layout->addWidget(param);
    }
    layout->addWidget(new ZSieveUi::SieveHelpButton(widget.get()));
    QString error;
    QXmlStreamReader reader(xml);
    // Steps from the start of the document onto the test or action element, so that the next read
    // gives its first argument.
    reader.readNextStartElement();
    // Conditions take one more argument than actions. The constexpr branch leaves out the call
    // that does not fit Element; a plain if would not compile.
    if constexpr (std::is_base_of_v<ZSieveUi::SieveCondition, Element>) {
        element->setParamWidgetValue(reader, widget.get(), false, error);
    } else {
        element->setParamWidgetValue(reader, widget.get(), error);
    }
    // Measured only after the values are in, as they can change the height needed.
    widget->resize(width, widget->sizeHint().height());
    return widget;
}
}

ZSIEVE_PICTURE(rules_address_condition)
{
    return row<ZSieveUi::SieveConditionAddress>(QStringLiteral(
        "<test name=\"address\"><tag>domain</tag><tag>is</tag><str>from</str><list><str>example.org</str><str>example.net</str></list></test>"));
}

ZSIEVE_PICTURE(rules_envelope_condition)
{
    return row<ZSieveUi::SieveConditionEnvelope>(
        QStringLiteral("<test name=\"envelope\"><tag>localpart</tag><tag>contains</tag><str>to</str><str>sales</str></test>"));
}

ZSIEVE_PICTURE(rules_exists_condition)
{
    // Built by hand because it passes true where row() passes false; it also shows neither label
    // nor help button.
    auto widget = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(widget.get());
    auto *exists = new ZSieveUi::SieveConditionExists(&page(), widget.get());
    layout->addWidget(exists->createParamWidget(widget.get()));
    QXmlStreamReader reader(QStringLiteral("<test name=\"exists\"><list><str>X-Spam-Flag</str><str>X-Virus</str></list></test>"));
    reader.readNextStartElement();
    QString error;
    exists->setParamWidgetValue(reader, widget.get(), true, error);
    widget->resize(560, widget->sizeHint().height());
    return widget;
}

ZSIEVE_PICTURE(rules_body_condition)
{
    // The first string belongs to :content, as it follows that tag; the last is the text looked
    // for.
    return row<ZSieveUi::SieveConditionBody>(
        QStringLiteral("<test name=\"body\"><tag>content</tag><str>text/plain</str><tag>contains</tag><str>invoice</str></test>"));
}

ZSIEVE_PICTURE(rules_size_condition)
{
    // The number is in bytes, 2 x 1024 x 1024 = 2097152, with the quantifier naming the unit M.
    return row<ZSieveUi::SieveConditionSize>(QStringLiteral("<test name=\"size\"><tag>over</tag><num quantifier=\"M\">2097152</num></test>"), 460);
}

ZSIEVE_PICTURE(rules_true_condition)
{
    return row<ZSieveUi::SieveConditionTrue>(QStringLiteral("<test name=\"true\"/>"), 300);
}

ZSIEVE_PICTURE(rules_date_condition)
{
    // The three strings are the header, the date part and the key, which is written year-month-day
    // to suit that part.
    return row<ZSieveUi::SieveConditionDate>(
        QStringLiteral("<test name=\"date\"><tag>is</tag><str>received</str><str>date</str><str>2026-12-24</str></test>"));
}

ZSIEVE_PICTURE(rules_currentdate_condition)
{
    // There is no header argument, as this test uses the current time. A zone reads like +0100,
    // which the pattern +01* matches.
    return row<ZSieveUi::SieveConditionCurrentDate>(
        QStringLiteral("<test name=\"currentdate\"><tag>matches</tag><str>zone</str><str>+01*</str></test>"));
}

ZSIEVE_PICTURE(rules_addflag_action)
{
    return row<ZSieveUi::SieveActionAddFlags>(
        QStringLiteral("<action name=\"addflag\"><list><str>\\Flagged</str><str>\\Seen</str></list></action>"), 560);
}

ZSIEVE_PICTURE(rules_select_flags_dialog)
{
    auto dialog = std::make_unique<ZSieveUi::SelectFlagsListDialog>();
    // Two backslashes reach the dialog, the spelling inside a quoted script string, whereas the
    // xml of the flag action above holds a single one.
    dialog->setFlags({QStringLiteral("\\\\Flagged"), QStringLiteral("\\\\Seen")});
    return dialog;
}

ZSIEVE_PICTURE(rules_fileinto_action)
{
    // :copy leaves the implicit keep in force, so the message is also delivered as usual.
    return row<ZSieveUi::SieveActionFileInto>(
        QStringLiteral("<action name=\"fileinto\"><tag>copy</tag><str>INBOX/Lists</str></action>"));
}

ZSIEVE_PICTURE(rules_reject_action)
{
    // The line feed survives because it stands in element text; in an xml attribute it would be
    // read as a blank.
    return row<ZSieveUi::SieveActionReject>(
        QStringLiteral("<action name=\"reject\"><str>This address is no longer in use.\nPlease write to ann@example.org.</str></action>"), 560);
}

ZSIEVE_PICTURE(rules_keep_action)
{
    return row<ZSieveUi::SieveActionKeep>(QStringLiteral("<action name=\"keep\"><tag>flags</tag><str>\\Seen</str></action>"), 560);
}

ZSIEVE_PICTURE(rules_redirect_action)
{
    return row<ZSieveUi::SieveActionRedirect>(
        QStringLiteral("<action name=\"redirect\"><tag>copy</tag><str>deputy@example.org</str></action>"));
}

ZSIEVE_PICTURE(rules_vacation_action)
{
    // Each tag is followed by its value; 600 seconds are ten minutes. The last string has no tag
    // before it, which makes it the text of the reply.
    return row<ZSieveUi::SieveActionVacation>(
        QStringLiteral("<action name=\"vacation\"><tag>seconds</tag><num>600</num><tag>subject</tag><str>Out of office</str>"
                       "<tag>addresses</tag><list><str>ann@example.org</str><str>ann@example.net</str></list>"
                       "<str>I am away until the 4th of January.\nYour mail will be read then.</str></action>"),
        640);
}

ZSIEVE_PICTURE(rules_argument_comboboxes)
{
    // No page or xml is involved, so each box shows its initial choice.
    auto widget = std::make_unique<QWidget>();
    auto *form = new QFormLayout(widget.get());
    form->addRow(QStringLiteral("Position:"), new ZSieveUi::SelectAddHeaderPositionCombobox(widget.get()));
    form->addRow(QStringLiteral("Importance:"), new ZSieveUi::SelectImportanceCombobox(widget.get()));
    form->addRow(QStringLiteral("Interval:"), new ZSieveUi::SelectVacationComboBox(widget.get()));
    form->addRow(QStringLiteral("Modifier:"), new ZSieveUi::SelectVariableModifierComboBox(widget.get()));
    widget->resize(360, widget->sizeHint().height());
    return widget;
}
