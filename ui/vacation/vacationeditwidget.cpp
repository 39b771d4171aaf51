#include "vacationeditwidget.h"
#include "vacationmailactionwidget.h"
#include "vacationmaillineedit.h"
#include "zsieveui_debug.h"

#include "mailbox.h"
#include "plaintexteditor.h"
#include "plaintexteditorwidget.h"
#include "spellchecklineedit.h"
#include "zdatecombobox.h"
#include "zlineediteventhandler.h"
#include "zlocalizedstring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>

using namespace ZSieveUi;
namespace VacationUtils = ZSieveCore::VacationUtils;

namespace ZSieveUi
{
class VacationEditWidgetPrivate
{
public:
    QCheckBox *mActiveCheck = nullptr;
    QSpinBox *mIntervalSpin = nullptr;
    VacationMailLineEdit *mMailAliasesEdit = nullptr;
    ScribaEditor::PlainTextEditorWidget *mTextEdit = nullptr;
    QCheckBox *mSpamCheck = nullptr;
    QCheckBox *mDomainCheck = nullptr;
    QLineEdit *mDomainEdit = nullptr;
    MoskCommon::SpellCheckLineEdit *mSubject = nullptr;
    QComboBox *mMailAction = nullptr;
    VacationMailActionWidget *mMailActionRecipient = nullptr;
    ZDateComboBox *mStartDate = nullptr;
    ZTimeComboBox *mStartTime = nullptr;
    QCheckBox *mStartTimeActive = nullptr;
    QLabel *mStartDateLabel = nullptr;
    ZDateComboBox *mEndDate = nullptr;
    ZTimeComboBox *mEndTime = nullptr;
    QCheckBox *mEndTimeActive = nullptr;
    QLabel *mEndDateLabel = nullptr;
    bool mChanged = false;
};
}

namespace
{
template<typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *label(const QString &text, const char *name, QWidget *buddy, QWidget *parent)
{
    auto result = named(new QLabel(text, parent), name);
    result->setBuddy(buddy);
    return result;
}
}

VacationEditWidget::VacationEditWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<VacationEditWidgetPrivate>())
{
    auto layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->setColumnStretch(1, 1);

    layout->addWidget(named(new QLabel(i18n("Configure vacation notifications to be sent:"), this), "configureVacationLabel"), 0, 0, 1, 2);

    d->mActiveCheck = named(new QCheckBox(i18n("&Activate vacation notifications"), this), "mActiveCheck");
    layout->addWidget(d->mActiveCheck, 1, 0, 1, 2);
    connect(d->mActiveCheck, &QCheckBox::clicked, this, [this] {
        d->mChanged = true;
    });

    d->mTextEdit = named(new ScribaEditor::PlainTextEditorWidget(this), "mTextEdit");
    layout->addWidget(d->mTextEdit, 2, 0, 1, 2);
    layout->setRowStretch(2, 1);

    d->mSubject = named(new MoskCommon::SpellCheckLineEdit(this, QString()), "mSubject");
    layout->addWidget(label(i18n("&Subject of the vacation mail:"), "subjectOfVacationLabel", d->mSubject, this), 3, 0);
    layout->addWidget(d->mSubject, 3, 1);

    auto dateRow = [this, layout](int row, ZDateComboBox *&date, QCheckBox *&timeActive, ZTimeComboBox *&time, QLabel *&dateLabel, const QString &text,
                                  const char *names[4]) {
        date = named(new ZDateComboBox(this), names[0]);
        timeActive = named(new QCheckBox(this), names[1]);
        time = named(new ZTimeComboBox(this), names[2]);
        time->setEnabled(false);
        dateLabel = label(text, names[3], date, this);
        auto rowLayout = new QHBoxLayout;
        rowLayout->addWidget(date);
        rowLayout->addWidget(timeActive);
        rowLayout->addWidget(time);
        layout->addWidget(dateLabel, row, 0);
        layout->addLayout(rowLayout, row, 1);
        connect(timeActive, &QCheckBox::toggled, time, &QWidget::setEnabled);
        for (QComboBox *box : {static_cast<QComboBox *>(date), static_cast<QComboBox *>(time)}) {
            if (box->lineEdit()) {
                ZLineEditEventHandler::catchReturnKey(box->lineEdit());
            }
        }
        connect(date, &ZDateComboBox::dateChanged, this, [this] {
            d->mChanged = true;
        });
        connect(time, &ZTimeComboBox::timeChanged, this, [this] {
            d->mChanged = true;
        });
    };
    const char *startNames[4] = {"mStartDate", "mStartTimeActive", "mStartTime", "mStartDateLabel"};
    dateRow(4, d->mStartDate, d->mStartTimeActive, d->mStartTime, d->mStartDateLabel, i18n("Start date:"), startNames);
    const char *endNames[4] = {"mEndDate", "mEndTimeActive", "mEndTime", "mEndDateLabel"};
    dateRow(5, d->mEndDate, d->mEndTimeActive, d->mEndTime, d->mEndDateLabel, i18n("End date:"), endNames);
    // Only the end time's switch counts as an edit; the start time's only drives its box.
    connect(d->mEndTimeActive, &QCheckBox::toggled, this, [this] {
        d->mChanged = true;
    });

    d->mIntervalSpin = named(new QSpinBox(this), "mIntervalSpin");
    d->mIntervalSpin->setMaximum(356);
    d->mIntervalSpin->setMinimum(1);
    d->mIntervalSpin->setSingleStep(1);
    d->mIntervalSpin->setValue(7);
    d->mIntervalSpin->setSuffix(i18np(" day", " days", 7));
    connect(d->mIntervalSpin, &QSpinBox::valueChanged, this, &VacationEditWidget::slotIntervalSpinChanged);
    layout->addWidget(label(i18n("&Resend notification only after:"), "resendNotificationLabel", d->mIntervalSpin, this), 6, 0);
    layout->addWidget(d->mIntervalSpin, 6, 1);

    d->mMailAliasesEdit = named(new VacationMailLineEdit(this), "mMailAliasesEdit");
    d->mMailAliasesEdit->setClearButtonEnabled(true);
    layout->addWidget(label(i18n("&Send responses for these addresses:"), "sendResponseLabel", d->mMailAliasesEdit, this), 7, 0);
    layout->addWidget(d->mMailAliasesEdit, 7, 1);

    d->mMailAction = named(new QComboBox(this), "mMailAction");
    for (int action = VacationUtils::Keep; action <= VacationUtils::CopyTo; ++action) {
        d->mMailAction->addItem(VacationUtils::mailAction(static_cast<VacationUtils::MailAction>(action)));
    }
    d->mMailActionRecipient = named(new VacationMailActionWidget(this), "mMailActionRecipient");
    connect(d->mMailAction, &QComboBox::currentIndexChanged, this, &VacationEditWidget::mailActionChanged);
    auto actionRow = new QHBoxLayout;
    actionRow->addWidget(d->mMailAction);
    actionRow->addWidget(d->mMailActionRecipient);
    layout->addWidget(label(i18n("&Action for incoming mails:"), "actionIncomingMailsLabel", d->mMailAction, this), 8, 0);
    layout->addLayout(actionRow, 8, 1);

    d->mSpamCheck = named(new QCheckBox(i18n("Do not send vacation replies to spam messages"), this), "mSpamCheck");
    d->mSpamCheck->setChecked(true);
    layout->addWidget(d->mSpamCheck, 9, 0, 1, 2);

    d->mDomainCheck = named(new QCheckBox(i18n("Only react to mail coming from domain:"), this), "mDomainCheck");
    d->mDomainEdit = named(new QLineEdit(this), "mDomainEdit");
    d->mDomainEdit->setEnabled(false);
    d->mDomainEdit->setClearButtonEnabled(true);
    d->mDomainEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-zA-Z0-9+-]+(?:\\.[a-zA-Z0-9+-]+)*")), d->mDomainEdit));
    connect(d->mDomainCheck, &QCheckBox::toggled, d->mDomainEdit, &QWidget::setEnabled);
    layout->addWidget(d->mDomainCheck, 10, 0);
    layout->addWidget(d->mDomainEdit, 10, 1);

    ZLineEditEventHandler::catchReturnKey(d->mSubject);
    connect(d->mSubject, &QPlainTextEdit::textChanged, this, [this] {
        d->mChanged = true;
    });
    for (QLineEdit *edit : {static_cast<QLineEdit *>(d->mMailAliasesEdit), d->mDomainEdit}) {
        ZLineEditEventHandler::catchReturnKey(edit);
        connect(edit, &QLineEdit::textChanged, this, [this] {
            d->mChanged = true;
        });
    }
    for (QCheckBox *check : {d->mSpamCheck, d->mDomainCheck}) {
        connect(check, &QCheckBox::clicked, this, [this] {
            d->mChanged = true;
        });
    }
    connect(d->mTextEdit->editor(), &QPlainTextEdit::textChanged, this, [this] {
        d->mChanged = true;
    });
    connect(d->mMailActionRecipient, &VacationMailActionWidget::wasChanged, this, [this] {
        d->mChanged = true;
    });

    setDateVisible(false);
}

VacationEditWidget::~VacationEditWidget() = default;

void VacationEditWidget::setActivateVacation(bool activate)
{
    d->mActiveCheck->setChecked(activate);
}

bool VacationEditWidget::activateVacation() const
{
    return d->mActiveCheck->isChecked();
}

void VacationEditWidget::setMessageText(const QString &text)
{
    d->mTextEdit->setPlainText(text);
    const int lineSpacing = QFontMetrics(d->mTextEdit->font()).lineSpacing();
    d->mTextEdit->setMinimumHeight(11 * lineSpacing + 11);
}

QString VacationEditWidget::messageText() const
{
    return d->mTextEdit->toPlainText().trimmed();
}

void VacationEditWidget::setSubject(const QString &subject)
{
    // A subject is plain text: guessing "Re: <urgent>" to be markup would lose words.
    d->mSubject->setPlainText(subject);
}

QString VacationEditWidget::subject() const
{
    return d->mSubject->isEnabled() ? d->mSubject->toPlainText() : QString();
}

void VacationEditWidget::setNotificationInterval(int days)
{
    d->mIntervalSpin->setValue(days);
}

int VacationEditWidget::notificationInterval() const
{
    return d->mIntervalSpin->value();
}

void VacationEditWidget::setMailAliases(const QList<ZMime::Types::AddrSpec> &aliases)
{
    QStringList texts;
    for (const ZMime::Types::AddrSpec &alias : aliases) {
        texts << alias.asString();
    }
    d->mMailAliasesEdit->setText(texts.join(QStringLiteral(", ")));
}

void VacationEditWidget::setMailAliases(const QString &aliases)
{
    d->mMailAliasesEdit->setText(aliases);
}

QList<ZMime::Types::AddrSpec> VacationEditWidget::mailAliases(bool &ok) const
{
    QList<ZMime::Types::AddrSpec> aliases;
    const QString text = d->mMailAliasesEdit->text();
    ok = ZMime::HeaderParsing::parseAddressList(text, aliases);
    if (!ok) {
        qCWarning(ZSIEVEUI_LOG) << "Impossible to parse email!" << text;
    }
    d->mMailAliasesEdit->setErrorStyle(!ok);
    return aliases;
}

void VacationEditWidget::setDomainName(const QString &domain)
{
    if (!domain.isEmpty()) {
        d->mDomainEdit->setText(domain);
        d->mDomainCheck->setChecked(true);
    }
}

QString VacationEditWidget::domainName() const
{
    return d->mDomainCheck->isChecked() ? d->mDomainEdit->text() : QString();
}

void VacationEditWidget::setDomainCheck(bool check)
{
    d->mDomainCheck->setChecked(check);
}

bool VacationEditWidget::domainCheck() const
{
    return d->mDomainCheck->isChecked();
}

void VacationEditWidget::setSendForSpam(bool send)
{
    d->mSpamCheck->setChecked(!send);
}

bool VacationEditWidget::sendForSpam() const
{
    return !d->mSpamCheck->isChecked();
}

void VacationEditWidget::setStartDate(const QDate &date)
{
    d->mStartDate->setDate(date);
}

QDate VacationEditWidget::startDate() const
{
    return d->mStartDate->isEnabled() ? d->mStartDate->date() : QDate();
}

void VacationEditWidget::setStartTime(const QTime &time)
{
    d->mStartTimeActive->setChecked(time.isValid());
    d->mStartTime->setEnabled(time.isValid());
    d->mStartTime->setTime(time);
}

QTime VacationEditWidget::startTime() const
{
    return d->mStartTime->isEnabled() ? d->mStartTime->time() : QTime();
}

void VacationEditWidget::setEndDate(const QDate &date)
{
    d->mEndDate->setDate(date);
}

QDate VacationEditWidget::endDate() const
{
    return d->mEndDate->isEnabled() ? d->mEndDate->date() : QDate();
}

void VacationEditWidget::setEndTime(const QTime &time)
{
    d->mEndTimeActive->setChecked(time.isValid());
    d->mEndTime->setEnabled(time.isValid());
    d->mEndTime->setTime(time);
}

QTime VacationEditWidget::endTime() const
{
    return d->mEndTime->isEnabled() ? d->mEndTime->time() : QTime();
}

void VacationEditWidget::setMailAction(VacationUtils::MailAction action, const QString &recipient)
{
    d->mMailAction->setCurrentIndex(action);
    d->mMailActionRecipient->setMailAction(action, recipient);
}

VacationUtils::MailAction VacationEditWidget::mailAction() const
{
    return static_cast<VacationUtils::MailAction>(d->mMailAction->currentIndex());
}

QString VacationEditWidget::mailActionRecipient(bool &valid) const
{
    return d->mMailActionRecipient->mailActionRecipient(valid);
}

void VacationEditWidget::setSieveImapAccountSettings(const ZSieveCore::SieveImapAccountSettings &account)
{
    d->mMailActionRecipient->setSieveImapAccountSettings(account);
}

void VacationEditWidget::enableDomainAndSendForSpam(bool enable)
{
    d->mDomainCheck->setEnabled(enable);
    d->mDomainEdit->setEnabled(enable && d->mDomainCheck->isChecked());
    d->mSpamCheck->setEnabled(enable);
}

void VacationEditWidget::setDateVisible(bool visible)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{d->mStartDate,
                                                            d->mStartDateLabel,
                                                            d->mStartTime,
                                                            d->mStartTimeActive,
                                                            d->mEndDate,
                                                            d->mEndDateLabel,
                                                            d->mEndTime,
                                                            d->mEndTimeActive}) {
        widget->setVisible(visible);
    }
}

void VacationEditWidget::setDefault()
{
    d->mActiveCheck->setChecked(true);
    setMessageText(VacationUtils::defaultMessageText());
    d->mSubject->setPlainText(VacationUtils::defaultSubject());
    d->mIntervalSpin->setValue(VacationUtils::defaultNotificationInterval());
    setMailAliases(VacationUtils::defaultMailAliases());
    d->mSpamCheck->setChecked(!VacationUtils::defaultSendForSpam());
    setMailAction(VacationUtils::defaultMailAction(), QString());
    d->mStartTimeActive->setChecked(false);
    d->mEndTimeActive->setChecked(false);
    d->mStartTime->setTime(QTime());
    d->mEndTime->setTime(QTime());
    d->mStartDate->setDate(QDate());
    d->mEndDate->setDate(QDate());
    d->mDomainCheck->setChecked(false);
    d->mDomainEdit->clear();
}

bool VacationEditWidget::changed() const
{
    return d->mChanged;
}

void VacationEditWidget::setChanged(bool changed)
{
    d->mChanged = changed;
}

void VacationEditWidget::slotIntervalSpinChanged(int value)
{
    d->mIntervalSpin->setSuffix(i18np(" day", " days", value));
    d->mChanged = true;
}

void VacationEditWidget::mailActionChanged(int index)
{
    d->mMailActionRecipient->updateForMailAction(static_cast<VacationUtils::MailAction>(index));
    d->mChanged = true;
}
