/*
 * A combo box for the transform and a line edit for the content type, shown only while ":content"
 * is chosen. code() joins the two into Sieve text, while setCode() fills both from a loaded
 * script. A user's choice arrives through slotBodyTypeChanged(), and both ways decide the line
 * edit's visibility from the item data.
 */
#include "selectbodytypewidget.h"

#include "scripttextutil.h"
#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace ZSieveUi
{
namespace
{
const QLatin1String kContent(":content");
}

SelectBodyTypeWidget::SelectBodyTypeWidget(QWidget *parent)
    : QWidget(parent)
    , mBodyCombobox(new QComboBox(this))
    , mBodyLineEdit(new QLineEdit(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    mBodyCombobox->addItem(i18n("raw"), QStringLiteral(":raw"));
    mBodyCombobox->addItem(i18n("content"), QString(kContent));
    mBodyCombobox->addItem(i18n("text"), QStringLiteral(":text"));
    layout->addWidget(mBodyCombobox);
    connect(mBodyCombobox, &QComboBox::activated, this, &SelectBodyTypeWidget::slotBodyTypeChanged);

    ZLineEditEventHandler::catchReturnKey(mBodyLineEdit);
    layout->addWidget(mBodyLineEdit);
    connect(mBodyLineEdit, &QLineEdit::textChanged, this, &SelectBodyTypeWidget::valueChanged);
    // The first item is ":raw", which takes no content type.
    mBodyLineEdit->hide();
}

SelectBodyTypeWidget::~SelectBodyTypeWidget() = default;

QString SelectBodyTypeWidget::code() const
{
    QString result = mBodyCombobox->currentData().toString();
    // Text left in the field from an earlier ":content" is kept, but not written for ":raw" or
    // ":text".
    if (result == kContent) {
        // The content type is a required argument: an empty field is the empty string.
        result += QLatin1Char(' ') + ScriptTextUtil::quoteIfNotList(mBodyLineEdit->text());
    }
    return result;
}

QString SelectBodyTypeWidget::contentType() const
{
    return mBodyLineEdit->text();
}

void SelectBodyTypeWidget::setCode(const QString &tag, const QString &contentType, const QString &name, QString &error)
{
    int index = mBodyCombobox->findData(tag);
    if (index < 0) {
        ScriptTextUtil::reportItemNotFound(tag, name, error);
        index = 0;
    }
    mBodyCombobox->setCurrentIndex(index);
    // setCurrentIndex() doesn't emit activated, so slotBodyTypeChanged() won't run and the
    // visibility has to be set here.
    mBodyLineEdit->setVisible(mBodyCombobox->currentData().toString() == kContent);
    Q_EMIT valueChanged();
    mBodyLineEdit->setText(contentType);
}

void SelectBodyTypeWidget::slotBodyTypeChanged(int index)
{
    mBodyLineEdit->setVisible(mBodyCombobox->itemData(index).toString() == kContent);
    Q_EMIT valueChanged();
}
}
