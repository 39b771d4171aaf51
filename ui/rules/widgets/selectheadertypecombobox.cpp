#include "selectheadertypecombobox.h"

#include "comboitems_p.h"
#include "scripttextutil.h"
#include "sievestring.h"
#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"
#include "zmodaldialog.h"
#include "zwindowstatesaver.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ZSieveUi
{
namespace
{
constexpr int kHeaderNameRole = Qt::UserRole + 1;

QString selectMultipleHeaders()
{
    return i18n("Select multiple headers…");
}

// Keeps the combo from building its own completion when it gets its line edit; nobody's child,
// so no line edit deletes it when it lets go of it.
QCompleter *emptyCompleter()
{
    static QPointer<QCompleter> completer;
    if (!completer) {
        completer = new QCompleter(QCoreApplication::instance());
    }
    return completer;
}

// The names a list text holds, for ticking them in the dialog.
QStringList namesOf(const QString &listText)
{
    QStringList names;
    if (ScriptTextUtil::isStringList(listText, &names)) {
        return names;
    }
    return ScriptTextUtil::listFromText(listText);
}
}

SelectHeaderTypeComboBox::SelectHeaderTypeComboBox(bool onlyEnvelopType, QWidget *parent)
    : SelectHeaderTypeComboBox(onlyEnvelopType ? Offer::EnvelopeParts : Offer::Headers, parent)
{
}

SelectHeaderTypeComboBox::SelectHeaderTypeComboBox(Offer offer, QWidget *parent)
    : QComboBox(parent)
{
    // Made editable by giving it its line edit: setEditable() would also build the popup list
    // at once, which the combo otherwise builds when it is first opened. The completion over
    // the items costs more than the rest of the combo and only typing needs it: the line edit
    // comes with a stand-in, so that the combo builds none, and drops it at once, so that
    // nothing done to one combo (a new model) reaches the stand-in or the other combos.
    auto *edit = new QLineEdit(this);
    edit->setPalette(palette());
    edit->setCompleter(emptyCompleter());
    setLineEdit(edit);
    edit->setCompleter(nullptr);
    initialize(offer);
    connect(this, &QComboBox::textActivated, this, &SelectHeaderTypeComboBox::slotSelectItem);
    connect(this, &QComboBox::editTextChanged, this, &SelectHeaderTypeComboBox::valueChanged);
    connect(this, &QComboBox::activated, this, &SelectHeaderTypeComboBox::valueChanged);
    setCurrentIndex(0);
}

SelectHeaderTypeComboBox::~SelectHeaderTypeComboBox() = default;

void SelectHeaderTypeComboBox::focusInEvent(QFocusEvent *event)
{
    // Typing needs focus: the completion over the items the combo would have had from the start,
    // unless the combo is no longer editable or was given one meanwhile.
    if (!mCompleterMade && lineEdit()) {
        mCompleterMade = true;
        if (!lineEdit()->completer()) {
            auto *completer = new QCompleter(model(), lineEdit());
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setCompletionMode(QCompleter::InlineCompletion);
            setCompleter(completer);
        }
    }
    QComboBox::focusInEvent(event);
}

void SelectHeaderTypeComboBox::initialize(Offer offer)
{
    mHeaderMap.insert(QString(), QString());
    mHeaderMap.insert(QStringLiteral("from"), i18n("From"));
    mHeaderMap.insert(QStringLiteral("to"), i18n("To"));
    // An envelope test names envelope parts, and Sieve defines only these two.
    if (offer != Offer::EnvelopeParts) {
        mHeaderMap.insert(QStringLiteral("Reply-To"), i18n("Reply To"));
        mHeaderMap.insert(QStringLiteral("cc"), i18n("Cc"));
        mHeaderMap.insert(QStringLiteral("bcc"), i18n("Bcc"));
        mHeaderMap.insert(QStringLiteral("Resent-From"), i18n("Resent From"));
        mHeaderMap.insert(QStringLiteral("Resent-To"), i18n("Resent To"));
        mHeaderMap.insert(QStringLiteral("sender"), i18n("Sender"));
    }
    if (offer == Offer::Headers) {
        mHeaderMap.insert(QStringLiteral("subject"), i18n("Subject"));
        mHeaderMap.insert(QStringLiteral("Date"), i18n("Date"));
        mHeaderMap.insert(QStringLiteral("Message-ID"), i18n("Message Id"));
        mHeaderMap.insert(QStringLiteral("Content-Type"), i18n("Content type"));
    }
    QList<std::pair<QString, QVariant>> items;
    items.reserve(mHeaderMap.size() + 1);
    for (auto it = mHeaderMap.cbegin(); it != mHeaderMap.cend(); ++it) {
        items.append({it.value(), it.key()});
    }
    mMultipleHeadersIndex = int(items.size());
    items.append({selectMultipleHeaders(), QVariant()});
    addComboItems(this, items);
}

QString SelectHeaderTypeComboBox::code() const
{
    QString text = currentIndex() >= 0 ? currentData().toString() : QString();
    if (text.isEmpty()) {
        text = currentText();
        if (text == selectMultipleHeaders()) {
            return {};
        }
    }
    if (text.isEmpty() || ScriptTextUtil::isStringList(text)) {
        return text;
    }
    return ZSieveCore::SieveString::quoted(text);
}

void SelectHeaderTypeComboBox::setCode(const QString &code)
{
    for (auto it = mHeaderMap.cbegin(); it != mHeaderMap.cend(); ++it) {
        if (it.key() == code) {
            setCurrentIndex(findData(it.key()));
            lineEdit()->setText(it.value());
            mLastCode = code;
            updateReadOnlyState();
            return;
        }
    }
    setCurrentIndex(code.startsWith(QLatin1Char('[')) ? mMultipleHeadersIndex : 0);
    lineEdit()->setText(code);
    mLastCode = code;
    updateReadOnlyState();
}

void SelectHeaderTypeComboBox::showEvent(QShowEvent *event)
{
    mShown = true;
    updateReadOnlyState();
    QComboBox::showEvent(event);
}

void SelectHeaderTypeComboBox::updateReadOnlyState()
{
    // A combo made plain by its host has no line edit; showing it still comes here.
    if (!lineEdit()) {
        return;
    }
    const bool readOnly = currentIndex() > 0;
    lineEdit()->setReadOnly(readOnly);
    // The clear button is a widget of its own: a combo filled before it is seen gets the one
    // its final entry needs only.
    if ((mShown || isVisible()) && lineEdit()->isClearButtonEnabled() == readOnly) {
        lineEdit()->setClearButtonEnabled(!readOnly);
    }
}

void SelectHeaderTypeComboBox::slotSelectItem(const QString &str)
{
    updateReadOnlyState();
    if (str != selectMultipleHeaders()) {
        mLastCode = str;
        return;
    }
    QPointer<SelectHeadersDialog> dialog = new SelectHeadersDialog(this);
    dialog->setListHeaders(mHeaderMap, namesOf(mLastCode));
    if (ZModalDialog::exec(dialog) == QDialog::Accepted && dialog) {
        mLastCode = dialog->headers();
        lineEdit()->setText(mLastCode);
        Q_EMIT valueChanged();
    } else {
        lineEdit()->setText(mLastCode);
    }
    delete dialog;
}

SelectHeadersWidget::SelectHeadersWidget(QWidget *parent)
    : QListWidget(parent)
{
}

SelectHeadersWidget::~SelectHeadersWidget() = default;

void SelectHeadersWidget::setListHeaders(const QMap<QString, QString> &headers, const QStringList &selectedHeaders)
{
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        if (it.value().isEmpty()) {
            continue;
        }
        auto *item = new QListWidgetItem(it.value(), this);
        item->setData(kHeaderNameRole, it.key());
        item->setCheckState(selectedHeaders.contains(it.key()) ? Qt::Checked : Qt::Unchecked);
    }
    for (const QString &name : selectedHeaders) {
        if (!headers.contains(name)) {
            auto *item = new QListWidgetItem(name, this);
            item->setData(kHeaderNameRole, name);
            item->setCheckState(Qt::Checked);
        }
    }
}

void SelectHeadersWidget::addNewHeader(const QString &header)
{
    for (int i = 0; i < count(); ++i) {
        const QListWidgetItem *existing = item(i);
        if (existing->data(kHeaderNameRole).toString() == header || existing->text() == header) {
            return;
        }
    }
    auto *added = new QListWidgetItem(header, this);
    added->setData(kHeaderNameRole, header);
    added->setCheckState(Qt::Checked);
    scrollToItem(added);
}

QString SelectHeadersWidget::headers() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->checkState() == Qt::Checked) {
            names << item(i)->data(kHeaderNameRole).toString();
        }
    }
    if (names.isEmpty()) {
        return {};
    }
    // Names escaped: a " or \ in a typed name would otherwise end the string early.
    return ScriptTextUtil::quotedList(names, false, true);
}

SelectHeadersDialog::SelectHeadersDialog(QWidget *parent)
    : QDialog(parent)
    , mListWidget(new SelectHeadersWidget(this))
    , mNewHeader(new QLineEdit(this))
    , mAddNewHeader(new QPushButton(this))
{
    setWindowTitle(i18nc("@title:window", "Headers"));
    auto *mainLayout = new QVBoxLayout(this);
    auto *widgetLayout = new QVBoxLayout;
    widgetLayout->setObjectName(QStringLiteral("widgetlayout"));
    widgetLayout->setContentsMargins({});
    mainLayout->addLayout(widgetLayout);

    mListWidget->setObjectName(QStringLiteral("listwidget"));
    widgetLayout->addWidget(mListWidget);
    auto *label = new QLabel(i18nc("@label:textbox", "Add new header:"), this);
    label->setObjectName(QStringLiteral("label"));
    widgetLayout->addWidget(label);

    auto *newHeaderLayout = new QHBoxLayout;
    mNewHeader->setObjectName(QStringLiteral("newheader"));
    mNewHeader->setClearButtonEnabled(true);
    ZLineEditEventHandler::catchReturnKey(mNewHeader);
    mAddNewHeader->setObjectName(QStringLiteral("addnewheader"));
    mAddNewHeader->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    mAddNewHeader->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mAddNewHeader->setEnabled(false);
    newHeaderLayout->addWidget(mNewHeader);
    newHeaderLayout->addWidget(mAddNewHeader);
    widgetLayout->addLayout(newHeaderLayout);
    connect(mNewHeader, &QLineEdit::textChanged, this, &SelectHeadersDialog::slotNewHeaderTextChanged);
    connect(mNewHeader, &QLineEdit::returnPressed, this, &SelectHeadersDialog::slotAddNewHeader);
    connect(mAddNewHeader, &QPushButton::clicked, this, &SelectHeadersDialog::slotAddNewHeader);

    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonbox"));
    QPushButton *okButton = buttonBox->button(QDialogButtonBox::Ok);
    okButton->setDefault(true);
    okButton->setShortcut(Qt::CTRL | Qt::Key_Return);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    mainLayout->addWidget(buttonBox);
    okButton->setFocus();

    new ZWindowStateSaver(this, QStringLiteral("SelectHeadersDialog"), QSize(400, 300));
}

SelectHeadersDialog::~SelectHeadersDialog() = default;

void SelectHeadersDialog::setListHeaders(const QMap<QString, QString> &headers, const QStringList &selectedHeaders)
{
    mListWidget->setListHeaders(headers, selectedHeaders);
}

QString SelectHeadersDialog::headers() const
{
    return mListWidget->headers();
}

void SelectHeadersDialog::slotNewHeaderTextChanged(const QString &text)
{
    mAddNewHeader->setEnabled(!text.trimmed().isEmpty());
}

void SelectHeadersDialog::slotAddNewHeader()
{
    const QString header = mNewHeader->text().trimmed();
    if (!header.isEmpty()) {
        mListWidget->addNewHeader(header);
        mNewHeader->clear();
    }
}
}
