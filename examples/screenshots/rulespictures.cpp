// The rule catalogue's widgets and dialogs.
#include "screenshots.h"

#include "conditions/sieveconditionheader.h"
#include "scripttextutil.h"
#include "sieveeditorgraphicalmodewidgetabstract.h"
#include "sievehelpbutton.h"
#include "widgets/abstractmoveimapfolderwidget.h"
#include "widgets/abstractregexpeditorlineedit.h"
#include "widgets/abstractselectemaillineedit.h"
#include "widgets/lineeditvalidator.h"
#include "widgets/selectheadertypecombobox.h"
#include "widgets/selectmatchtypecombobox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace
{
// A graphical page of a server that offers everything the pictures show.
class PicturePage : public ZSieveUi::SieveEditorGraphicalModeWidgetAbstract
{
public:
    // Fills the list up front, so widgets that ask the page for capabilities get an answer without
    // a prior setSieveCapabilities call.
    PicturePage()
    {
        mCapabilities = {QStringLiteral("fileinto"), QStringLiteral("regex"), QStringLiteral("envelope"), QStringLiteral("body")};
    }
    QString scriptWithRequires(QStringList &) const override
    {
        return {};
    }
    void setSieveCapabilities(const QStringList &capabilities) override
    {
        // Replaces the list rather than adding to it. As the page is shared, a change would carry
        // over to pictures made later.
        mCapabilities = capabilities;
    }
    QStringList sieveCapabilities() override
    {
        return mCapabilities;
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

private:
    QStringList mCapabilities;
};

// Created on first use and shared by the header conditions and the match type box; it lives until
// the program ends.
PicturePage &page()
{
    static PicturePage shared;
    return shared;
}

// The element's parameter widget as a condition row shows it, after loading a test.
std::unique_ptr<QWidget> headerCondition(const QString &test)
{
    // The row owns everything created below through parentage, so returning it hands over the
    // whole picture.
    auto row = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(row.get());
    auto *element = new ZSieveUi::SieveConditionHeader(&page(), row.get());
    auto *label = new QLabel(element->label(), row.get());
    layout->addWidget(label);
    // Has to come before setParamWidgetValue, which fills the fields made here.
    layout->addWidget(element->createParamWidget(row.get()));
    layout->addWidget(new ZSieveUi::SieveHelpButton(row.get()));
    QString error;
    QXmlStreamReader reader(test);
    // Steps onto the test element, the root of the given XML.
    reader.readNextStartElement();
    element->setParamWidgetValue(reader, row.get(), false, error);
    // The height follows the loaded content, the width is fixed.
    row->resize(720, row->sizeHint().height());
    return row;
}

// A combo box beside the list of what it offers (its own model).
std::unique_ptr<QWidget> withItems(QComboBox *box)
{
    auto widget = std::make_unique<QWidget>();
    auto *layout = new QHBoxLayout(widget.get());
    // Takes over a box that the callers create without a parent, so it is deleted together with
    // the returned widget.
    box->setParent(widget.get());
    layout->addWidget(box, 0, Qt::AlignTop);
    auto *items = new QListView(widget.get());
    // The view shares the box's model, so it lists exactly the box's entries in their order. An
    // opened drop-down would be a window of its own and missing from the grab.
    items->setModel(box->model());
    // Marks the row chosen in the box. With no choice the index is -1, which gives an invalid
    // model index and no current row, so callers select an entry first.
    items->setCurrentIndex(box->model()->index(box->currentIndex(), 0));
    layout->addWidget(items);
    widget->resize(420, 330);
    return widget;
}
}

ZSIEVE_PICTURE(rules_header_condition)
{
    // Brackets and quotes are plain text inside an XML element; the backslashes belong to the C++
    // literal. The loaded value is [offers] "sale".
    return headerCondition(QStringLiteral("<test name=\"header\"><tag>contains</tag><str>subject</str><str>[offers] \"sale\"</str></test>"));
}

ZSIEVE_PICTURE(rules_header_condition_list)
{
    // Headers and values are both lists here, where the picture above has single strings.
    return headerCondition(
        QStringLiteral("<test name=\"header\"><tag>matches</tag><list><str>from</str><str>Reply-To</str></list><list><str>*@example.org</str><str>*@example.net</str></list></test>"));
}

ZSIEVE_PICTURE(rules_match_type_combobox)
{
    auto *box = new ZSieveUi::SelectMatchTypeComboBox(&page());
    // findData searches the items' stored data, not the visible text. It gives -1 when nothing
    // matches, which would leave the box without a choice.
    box->setCurrentIndex(box->findData(QStringLiteral("[NOT]:contains")));
    return withItems(box);
}

ZSIEVE_PICTURE(rules_header_type_combobox)
{
    auto *box = new ZSieveUi::SelectHeaderTypeComboBox(false);
    box->setCode(QStringLiteral("subject"));
    return withItems(box);
}

ZSIEVE_PICTURE(rules_envelope_part_combobox)
{
    // Built with true where the header box above has false.
    auto *box = new ZSieveUi::SelectHeaderTypeComboBox(true);
    box->setCode(QStringLiteral("from"));
    return withItems(box);
}

ZSIEVE_PICTURE(rules_select_headers_dialog)
{
    auto dialog = std::make_unique<ZSieveUi::SelectHeadersDialog>();
    // QMap orders by key and compares case-sensitively, so iterating gives Reply-To, cc, from,
    // sender, subject, to: the capital R sorts before the small letters.
    const QMap<QString, QString> headers{{QStringLiteral("from"), QStringLiteral("From")},
                                         {QStringLiteral("to"), QStringLiteral("To")},
                                         {QStringLiteral("cc"), QStringLiteral("Cc")},
                                         {QStringLiteral("subject"), QStringLiteral("Subject")},
                                         {QStringLiteral("Reply-To"), QStringLiteral("Reply To")},
                                         {QStringLiteral("sender"), QStringLiteral("Sender")}};
    // Two of the chosen headers, from and cc, are keys of the map. X-Mailing-List is not, so the
    // picture also covers a header outside the known ones.
    dialog->setListHeaders(headers, {QStringLiteral("from"), QStringLiteral("cc"), QStringLiteral("X-Mailing-List")});
    return dialog;
}

ZSIEVE_PICTURE(rules_plugin_fallbacks)
{
    auto widget = std::make_unique<QWidget>();
    auto *form = new QFormLayout(widget.get());
    ZSieveUi::AbstractMoveImapFolderWidget *folder = ZSieveUi::ScriptTextUtil::makeFolderSelector();
    folder->setText(QStringLiteral("INBOX/Lists/sieve"));
    // Adding a row puts the field under the form's widget, which then owns it.
    form->addRow(QStringLiteral("Folder:"), folder);
    // A second selector left unset, to show the empty state beside the filled one.
    form->addRow(QStringLiteral("Folder (empty):"), ZSieveUi::ScriptTextUtil::makeFolderSelector());
    ZSieveUi::AbstractSelectEmailLineEdit *valid = ZSieveUi::ScriptTextUtil::makeAddressEdit();
    valid->setText(QStringLiteral("ann@example.org"));
    form->addRow(QStringLiteral("Address:"), valid);
    ZSieveUi::AbstractSelectEmailLineEdit *invalid = ZSieveUi::ScriptTextUtil::makeAddressEdit();
    // Differs from the address above in having a dot where the @ belongs.
    invalid->setText(QStringLiteral("ann.example.org"));
    form->addRow(QStringLiteral("Address (invalid):"), invalid);
    form->addRow(QStringLiteral("Address (empty):"), ZSieveUi::ScriptTextUtil::makeAddressEdit());
    ZSieveUi::AbstractRegexpEditorLineEdit *regexp = ZSieveUi::ScriptTextUtil::makeRegexpEdit(widget.get());
    // After C++ unescaping the pattern is ^\[list-[a-z]+\], which matches a text starting with
    // [list-dev], for example, but not one starting with [list-7].
    regexp->setCode(QStringLiteral("^\\[list-[a-z]+\\]"));
    form->addRow(QStringLiteral("Value:"), regexp);
    auto *include = new ZSieveUi::IncludeFileLineEdit(widget.get());
    include->setText(QStringLiteral("vacation"));
    form->addRow(QStringLiteral("Include:"), include);
    form->addRow(QStringLiteral("Help:"), new ZSieveUi::SieveHelpButton(widget.get()));
    // Comes after the last row, so the size hint counts them all.
    widget->resize(460, widget->sizeHint().height());
    return widget;
}
