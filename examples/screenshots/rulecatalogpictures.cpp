// The remaining rule elements, each as its row shows it after loading a statement.
#include "screenshots.h"

#include "actions/sieveactionaddheader.h"
#include "actions/sieveactionbreak.h"
#include "actions/sieveactionconvert.h"
#include "actions/sieveactiondeleteheader.h"
#include "actions/sieveactionenclose.h"
#include "actions/sieveactionereject.h"
#include "actions/sieveactionextracttext.h"
#include "actions/sieveactionnotify.h"
#include "actions/sieveactionreplace.h"
#include "actions/sieveactionsetvariable.h"
#include "conditions/sieveconditionenvironment.h"
#include "conditions/sieveconditionhasflag.h"
#include "conditions/sieveconditionihave.h"
#include "conditions/sieveconditionmailboxexists.h"
#include "conditions/sieveconditionmetadata.h"
#include "conditions/sieveconditionmetadataexists.h"
#include "conditions/sieveconditionservermetadata.h"
#include "conditions/sieveconditionservermetadataexists.h"
#include "conditions/sieveconditionspamtest.h"
#include "conditions/sieveconditionvirustest.h"
#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "sievehelpbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QXmlStreamReader>

namespace
{
// A server that offers what the pictures show.
class CatalogPage : public ZSieveUi::SieveEditorGraphicalModeWidgetAbstract
{
public:
    // Rows are filled straight from XML below, so the script methods of the page have nothing to
    // do.
    QString scriptWithRequires(QStringList &) const override
    {
        return {};
    }
    // Ignores its argument; the list returned below never changes.
    void setSieveCapabilities(const QStringList &) override
    {
    }
    QStringList sieveCapabilities() override
    {
        // Matches the statements below: regex is used by the servermetadata picture, and
        // spamtestplus is the extension that brings the percent tag of the spamtest one.
        return {QStringLiteral("regex"), QStringLiteral("spamtestplus"), QStringLiteral("comparator-i;ascii-numeric")};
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

// One page serves all rows. It is created when the first row is built and, being static, outlives
// them.
CatalogPage &page()
{
    static CatalogPage shared;
    return shared;
}

// Lays out a row of label, parameter widget and help button for one element type, then loads one
// statement into it. The xml must have the statement as its root element. All parts are children
// of the returned widget and go away with it.
template<typename Element>
std::unique_ptr<QWidget> row(const QString &xml)
{
    auto widget = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(widget.get());
    auto *element = new Element(&page(), widget.get());
    layout->addWidget(new QLabel(element->label(), widget.get()));
    // The stretch of 1 gives the spare width to the parameters, while label and button keep
    // theirs.
    layout->addWidget(element->createParamWidget(widget.get()), 1);
    layout->addWidget(new ZSieveUi::SieveHelpButton(widget.get()));
    QString error;
    QXmlStreamReader reader(xml);
    // Moves from the document's start onto the root element, where the loading below begins.
    reader.readNextStartElement();
    // Conditions take one more argument than actions. With if constexpr the branch that does not
    // fit Element is discarded in each instantiation; a plain if would have to compile both calls
    // and fail.
    if constexpr (std::is_base_of_v<ZSieveUi::SieveCondition, Element>) {
        element->setParamWidgetValue(reader, widget.get(), false, error);
    } else {
        // Must follow createParamWidget, which makes the fields to be filled. The whole row is
        // passed, not just the parameter widget.
        element->setParamWidgetValue(reader, widget.get(), error);
    }
    // Taken after loading, so the height fits the fields the statement brought up.
    widget->resize(720, widget->sizeHint().height());
    return widget;
}
}

ZSIEVE_PICTURE(rules_spamtest_condition)
{
    // Corresponds to spamtest :percent :value "ge" "75", a score of at least 75 percent. The
    // relation ge is the string right after the value tag.
    return row<ZSieveUi::SieveConditionSpamTest>(QStringLiteral("<test name=\"spamtest\"><tag>percent</tag><tag>value</tag><str>ge</str><str>75</str></test>"));
}

ZSIEVE_PICTURE(rules_virustest_condition)
{
    // Same form as spamtest but without percent, so 4 is compared as it stands.
    return row<ZSieveUi::SieveConditionVirusTest>(QStringLiteral("<test name=\"virustest\"><tag>value</tag><str>eq</str><str>4</str></test>"));
}

ZSIEVE_PICTURE(rules_environment_condition)
{
    // Two strings without a match tag: the item first, then the value it is compared with.
    return row<ZSieveUi::SieveConditionEnvironment>(QStringLiteral("<test name=\"environment\"><str>remote-host</str><str>mx.example.org</str></test>"));
}

ZSIEVE_PICTURE(rules_ihave_condition)
{
    // Several capabilities come wrapped in a list element; a single one could be a bare str.
    return row<ZSieveUi::SieveConditionIhave>(QStringLiteral("<test name=\"ihave\"><list><str>fileinto</str><str>envelope</str></list></test>"));
}

ZSIEVE_PICTURE(rules_mailboxexists_condition)
{
    return row<ZSieveUi::SieveConditionMailboxExists>(QStringLiteral("<test name=\"mailboxexists\"><str>INBOX/Lists</str></test>"));
}

ZSIEVE_PICTURE(rules_hasflag_condition)
{
    // The C++ literal \\Seen is \Seen in the XML, which needs no escape for a backslash. The
    // variable name comes before the flag.
    return row<ZSieveUi::SieveConditionHasFlag>(QStringLiteral("<test name=\"hasflag\"><tag>contains</tag><str>myflags</str><str>\\Seen</str></test>"));
}

ZSIEVE_PICTURE(rules_metadata_condition)
{
    // The strings are told apart by position: mailbox, annotation, then the value to match.
    return row<ZSieveUi::SieveConditionMetaData>(
        QStringLiteral("<test name=\"metadata\"><tag>is</tag><str>INBOX</str><str>/private/comment</str><str>urgent</str></test>"));
}

ZSIEVE_PICTURE(rules_metadataexists_condition)
{
    // An existence test has nothing to compare, so there is no match tag and no third string.
    return row<ZSieveUi::SieveConditionMetaDataExists>(QStringLiteral("<test name=\"metadataexists\"><str>INBOX</str><str>/private/comment</str></test>"));
}

ZSIEVE_PICTURE(rules_servermetadata_condition)
{
    // Server annotations belong to no mailbox, so the annotation name comes first here, followed
    // by the pattern.
    return row<ZSieveUi::SieveConditionServerMetaData>(
        QStringLiteral("<test name=\"servermetadata\"><tag>regex</tag><str>/shared/comment</str><str>^test</str></test>"));
}

ZSIEVE_PICTURE(rules_servermetadataexists_condition)
{
    return row<ZSieveUi::SieveConditionServerMetaDataExists>(QStringLiteral("<test name=\"servermetadataexists\"><str>/shared/admin</str></test>"));
}

ZSIEVE_PICTURE(rules_convert_action)
{
    // Source type, target type, then the conversion parameters as a list of name=value strings.
    return row<ZSieveUi::SieveActionConvert>(
        QStringLiteral("<action name=\"convert\"><str>image/tiff</str><str>image/png</str><list><str>pix-x=640</str><str>pix-y=480</str></list></action>"));
}

ZSIEVE_PICTURE(rules_deleteheader_action)
{
    // The tag is the match type; the header name and the value to match follow it.
    return row<ZSieveUi::SieveActionDeleteHeader>(QStringLiteral("<action name=\"deleteheader\"><tag>contains</tag><str>X-Spam</str><str>yes</str></action>"));
}

ZSIEVE_PICTURE(rules_extracttext_action)
{
    // The number belongs to the first tag before it, the string names the variable that receives
    // the text.
    return row<ZSieveUi::SieveActionExtractText>(QStringLiteral("<action name=\"extracttext\"><tag>first</tag><num>100</num><str>part</str></action>"));
}

ZSIEVE_PICTURE(rules_break_action)
{
    // The root is a control element here, not an action. The row template does not look at the
    // root's name, it just passes the reader on.
    return row<ZSieveUi::SieveActionBreak>(QStringLiteral("<control name=\"break\"><tag>name</tag><str>parts</str></control>"));
}

ZSIEVE_PICTURE(rules_addheader_action)
{
    return row<ZSieveUi::SieveActionAddHeader>(QStringLiteral("<action name=\"addheader\"><tag>last</tag><str>X-Filtered</str><str>yes</str></action>"));
}

ZSIEVE_PICTURE(rules_notify_action)
{
    // A tag's value is the str right after it: importance takes 1 and message takes "New mail".
    // The last string has no tag and is the notification method.
    return row<ZSieveUi::SieveActionNotify>(
        QStringLiteral("<action name=\"notify\"><tag>importance</tag><str>1</str><tag>message</tag><str>New mail</str><str>mailto:ann@example.org</str></action>"));
}

ZSIEVE_PICTURE(rules_ereject_action)
{
    return row<ZSieveUi::SieveActionEReject>(QStringLiteral("<action name=\"ereject\"><str>No attachments, please.</str></action>"));
}

ZSIEVE_PICTURE(rules_enclose_action)
{
    // The subject and headers tags each take the next string, so the untagged last one is the
    // enclosing text.
    return row<ZSieveUi::SieveActionEnclose>(
        QStringLiteral("<action name=\"enclose\"><tag>subject</tag><str>Forwarded</str><tag>headers</tag><str>X-Origin</str><str>See the attachment.</str></action>"));
}

ZSIEVE_PICTURE(rules_replace_action)
{
    // Read the same way: "Removed" belongs to subject, the address to from, and the last string is
    // the replacement text.
    return row<ZSieveUi::SieveActionReplace>(
        QStringLiteral("<action name=\"replace\"><tag>subject</tag><str>Removed</str><tag>from</tag><str>admin@example.org</str><str>This part was removed.</str></action>"));
}

ZSIEVE_PICTURE(rules_set_action)
{
    // The modifier tag comes before the variable name and its value; lower would turn Lists into
    // lists.
    return row<ZSieveUi::SieveActionSetVariable>(QStringLiteral("<action name=\"set\"><tag>lower</tag><str>folder</str><str>Lists</str></action>"));
}
