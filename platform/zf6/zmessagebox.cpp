/*
 * Puts up modal questions and notices, and remembers the answers a user does not want to give
 * again. The functions that open a box pack their arguments into a Box and hand it to show(),
 * which asks ZModalAnswerer first and builds a QMessageBox only when no answerer is installed and
 * dialogs can be shown. The Outcome carries a raw button code, which the functions that return an
 * answer narrow to the two codes they promise. Remembered answers share one settings group: false
 * for a message not to be repeated, a word for a two-action answer.
 */
#include "zmessagebox.h"
#include "zdialogsupport_p.h"
#include "zlocalizedstring.h"
#include "zmodalanswerer.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include <optional>

namespace
{
const QString kGroup = QStringLiteral("Notification Messages");
const QString kFile = QStringLiteral("zf6-messagesrc");

enum class BoxType { WarningContinueCancel, QuestionTwoActions, WarningTwoActions, Error, Information };

// The name an answerer finds under "type" in the question's details, so code that matches on it
// depends on these exact strings. With no default label, a compiler that checks enum switches can
// report a type added without a name.
QString typeName(BoxType type)
{
    switch (type) {
    case BoxType::WarningContinueCancel:
        return QStringLiteral("warningContinueCancel");
    case BoxType::QuestionTwoActions:
        return QStringLiteral("questionTwoActions");
    case BoxType::WarningTwoActions:
        return QStringLiteral("warningTwoActions");
    case BoxType::Error:
        return QStringLiteral("error");
    case BoxType::Information:
        return QStringLiteral("information");
    }
    return {};
}

// Everything one box needs, whoever ends up answering it. Callers fill it by position, so the
// order of the fields is part of the contract: moving or inserting one shifts the arguments in the
// brace lists below.
struct Box {
    BoxType type = BoxType::Information;
    QString text;
    QString title;
    ZGuiItem accept;
    ZGuiItem reject;
    QString dontAskAgainName;
    ZMessageBox::Options options = ZMessageBox::Notify;

    // One-button types pass an empty reject item, so reject may be used only when this is true.
    bool hasTwoButtons() const
    {
        return type == BoxType::WarningContinueCancel || type == BoxType::QuestionTwoActions || type == BoxType::WarningTwoActions;
    }
    bool isTwoActions() const
    {
        return type == BoxType::QuestionTwoActions || type == BoxType::WarningTwoActions;
    }
    // Which button a plain Return presses.
    bool rejectIsDefault() const
    {
        // A continue/cancel box defaults to its reject button whatever its options say; a
        // two-action box does so only with Dangerous. A question with just Notify therefore has
        // its primary action as the default.
        return type == BoxType::WarningContinueCancel || (isTwoActions() && (options & ZMessageBox::Dangerous));
    }
};

// The defaults stand for a box that was never answered: cancelled, and nothing to remember.
struct Outcome {
    int button = ZMessageBox::Cancel;
    bool dontAskAgain = false;
};

// Builds the box, blocks in its event loop and translates the clicked button into a ButtonCode.
// The caller must already know that dialogs can be shown.
Outcome showReal(QWidget *parent, const Box &box)
{
    QMessageBox dialog(parent);
    dialog.setWindowTitle(box.title);
    // Texts carry names, addresses and server words: never let them be read as markup.
    dialog.setTextFormat(Qt::PlainText);
    dialog.setText(box.text);
    dialog.setIcon(box.type == BoxType::Error                  ? QMessageBox::Critical
                       : box.type == BoxType::Information        ? QMessageBox::Information
                       : box.type == BoxType::QuestionTwoActions ? QMessageBox::Question
                                                                 : QMessageBox::Warning);
    QPushButton *acceptButton = dialog.addButton(box.accept.text(), QMessageBox::AcceptRole);
    acceptButton->setToolTip(box.accept.toolTip());
    QPushButton *rejectButton = nullptr;
    if (box.hasTwoButtons()) {
        rejectButton = dialog.addButton(box.reject.text(), QMessageBox::RejectRole);
        rejectButton->setToolTip(box.reject.toolTip());
        dialog.setDefaultButton(box.rejectIsDefault() ? rejectButton : acceptButton);
        // Escape and closing the window count as a click on this button, so clickedButton() below
        // reports the reject button for them.
        dialog.setEscapeButton(rejectButton);
    } else {
        // The only button takes both roles, so Return, Escape and closing the window all end the
        // box the same way.
        dialog.setDefaultButton(acceptButton);
        dialog.setEscapeButton(acceptButton);
    }
    // Without a name there is nothing to store the choice under, so no check box is offered. The
    // message box takes ownership of the check box.
    if (!box.dontAskAgainName.isEmpty()) {
        dialog.setCheckBox(new QCheckBox(box.hasTwoButtons() ? i18n("Do not ask again") : i18n("Do not show this message again")));
    }
    dialog.exec();
    Outcome outcome;
    const bool accepted = dialog.clickedButton() == acceptButton;
    // The same click means different codes by type: accept is PrimaryAction, Continue or Ok. For
    // the one-button types the result is Ok however the box was closed.
    if (box.isTwoActions()) {
        outcome.button = accepted ? ZMessageBox::PrimaryAction : ZMessageBox::SecondaryAction;
    } else if (box.type == BoxType::WarningContinueCancel) {
        outcome.button = accepted ? ZMessageBox::Continue : ZMessageBox::Cancel;
    } else {
        outcome.button = ZMessageBox::Ok;
    }
    // checkBox() is null when no name was given, hence the test before isChecked().
    outcome.dontAskAgain = dialog.checkBox() && dialog.checkBox()->isChecked();
    return outcome;
}

// Gets an Outcome from the answerer if there is one, else from a real box. The code is passed on
// unchecked, so callers must map unexpected values themselves.
Outcome show(QWidget *parent, const Box &box)
{
    ZModalAnswerer::Question question;
    question.kind = ZModalAnswerer::Kind::MessageBox;
    question.title = box.title;
    question.text = box.text;
    question.details = {
        {QStringLiteral("type"), typeName(box.type)},
        {QStringLiteral("acceptText"), box.accept.text()},
        {QStringLiteral("rejectText"), box.hasTwoButtons() ? box.reject.text() : QString()},
        {QStringLiteral("dangerous"), (box.options & ZMessageBox::Dangerous) != 0},
        {QStringLiteral("dontAskAgainName"), box.dontAskAgainName},
        {QStringLiteral("notify"), (box.options & ZMessageBox::Notify) != 0},
    };
    // With an answerer installed this branch is always taken. A question that timed out, or was
    // asked outside the GUI thread, arrives as an invalid QVariant; it matches neither case below
    // and leaves the default Cancel.
    if (const std::optional<QVariant> answer = ZModalAnswerer::ask(question)) {
        // A button code, or a map {"button": code, "dontAskAgain": bool}.
        Outcome outcome;
        if (answer->typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = answer->toMap();
            // A map without "button" counts as Cancel, and one without "dontAskAgain" stores
            // nothing.
            outcome.button = map.value(QStringLiteral("button"), int(ZMessageBox::Cancel)).toInt();
            outcome.dontAskAgain = map.value(QStringLiteral("dontAskAgain")).toBool();
        } else if (answer->isValid()) {
            outcome.button = answer->toInt();
        }
        return outcome;
    }
    // No answerer and no way to show a dialog: the default Outcome reads as Cancel, which
    // askTwoActions() turns into the secondary action.
    if (!ZF6Private::canShowDialogs()) {
        return {};
    }
    return showReal(parent, box);
}

// An unnamed message is never suppressed; the empty name is caught before any lookup in the
// settings.
bool isSuppressed(const QString &name)
{
    return !name.isEmpty() && !ZMessageBox::shouldBeShownContinue(name);
}

// A remembered two-action answer, stored as "primary" or "secondary" under its name.
std::optional<ZMessageBox::ButtonCode> rememberedAction(const QString &name)
{
    if (name.isEmpty()) {
        return std::nullopt;
    }
    const auto settings = ZF6Private::settingsFile(kFile);
    settings->beginGroup(kGroup);
    // An absent entry gives an empty string, and the false written by saveDontShowAgainContinue()
    // matches neither word, so in both cases the question is asked.
    const QString value = settings->value(name).toString();
    if (value == QLatin1String("primary")) {
        return ZMessageBox::PrimaryAction;
    }
    if (value == QLatin1String("secondary")) {
        return ZMessageBox::SecondaryAction;
    }
    return std::nullopt;
}

// Shared by both two-action functions, which differ only in the type they pass. A remembered
// answer returns at once, without asking the answerer or showing a box.
ZMessageBox::ButtonCode askTwoActions(BoxType type,
                                      QWidget *parent,
                                      const QString &text,
                                      const QString &title,
                                      const ZGuiItem &primaryAction,
                                      const ZGuiItem &secondaryAction,
                                      const QString &dontAskAgainName,
                                      ZMessageBox::Options options)
{
    if (const auto remembered = rememberedAction(dontAskAgainName)) {
        return *remembered;
    }
    const Outcome outcome = show(parent, {type, text, title, primaryAction, secondaryAction, dontAskAgainName, options});
    // Anything but PrimaryAction becomes SecondaryAction. A cancelled or unanswered question
    // yields code 2, for example, and is returned as 7.
    const ZMessageBox::ButtonCode answer = outcome.button == ZMessageBox::PrimaryAction ? ZMessageBox::PrimaryAction : ZMessageBox::SecondaryAction;
    // Either answer is stored, the secondary one included. An answerer may set dontAskAgain for a
    // question without a name, so the name is checked again here.
    if (outcome.dontAskAgain && !dontAskAgainName.isEmpty()) {
        const auto settings = ZF6Private::settingsFile(kFile);
        settings->beginGroup(kGroup);
        settings->setValue(dontAskAgainName, answer == ZMessageBox::PrimaryAction ? QStringLiteral("primary") : QStringLiteral("secondary"));
    }
    return answer;
}
}

namespace ZMessageBox
{
// A suppressed question returns Continue without asking, since that is the one answer that is ever
// stored for it.
ButtonCode warningContinueCancel(QWidget *parent,
                                 const QString &text,
                                 const QString &title,
                                 const ZGuiItem &buttonContinue,
                                 const ZGuiItem &buttonCancel,
                                 const QString &dontAskAgainName,
                                 Options options)
{
    if (isSuppressed(dontAskAgainName)) {
        return Continue;
    }
    const Outcome outcome = show(parent, {BoxType::WarningContinueCancel, text, title, buttonContinue, buttonCancel, dontAskAgainName, options});
    // Leaving before the save matters: if a cancelled question were stored, the next call under
    // that name would return Continue although the user had refused.
    if (outcome.button != Continue) {
        return Cancel;
    }
    if (outcome.dontAskAgain && !dontAskAgainName.isEmpty()) {
        saveDontShowAgainContinue(dontAskAgainName);
    }
    return Continue;
}

ButtonCode questionTwoActions(QWidget *parent,
                              const QString &text,
                              const QString &title,
                              const ZGuiItem &primaryAction,
                              const ZGuiItem &secondaryAction,
                              const QString &dontAskAgainName,
                              Options options)
{
    return askTwoActions(BoxType::QuestionTwoActions, parent, text, title, primaryAction, secondaryAction, dontAskAgainName, options);
}

ButtonCode warningTwoActions(QWidget *parent,
                             const QString &text,
                             const QString &title,
                             const ZGuiItem &primaryAction,
                             const ZGuiItem &secondaryAction,
                             const QString &dontAskAgainName,
                             Options options)
{
    return askTwoActions(BoxType::WarningTwoActions, parent, text, title, primaryAction, secondaryAction, dontAskAgainName, options);
}

// The outcome is dropped, as there is nothing to choose, and no name is passed, so an error cannot
// be suppressed. An empty title is replaced by a translated one.
void error(QWidget *parent, const QString &text, const QString &title, Options options)
{
    show(parent, {BoxType::Error, text, title.isEmpty() ? i18nc("@title:window", "Error") : title, ZStandardGuiItem::ok(), {}, {}, options});
}

// Stores its choice in the same form as warningContinueCancel(), so a name used for both silences
// both.
void information(QWidget *parent, const QString &text, const QString &title, const QString &dontShowAgainName, Options options)
{
    if (isSuppressed(dontShowAgainName)) {
        return;
    }
    const Outcome outcome = show(parent, {BoxType::Information, text, title.isEmpty() ? i18nc("@title:window", "Information") : title, ZStandardGuiItem::ok(), {}, dontShowAgainName, options});
    if (outcome.dontAskAgain && !dontShowAgainName.isEmpty()) {
        saveDontShowAgainContinue(dontShowAgainName);
    }
}

bool shouldBeShownContinue(const QString &dontAskAgainName)
{
    const auto settings = ZF6Private::settingsFile(kFile);
    settings->beginGroup(kGroup);
    // A missing entry means show. A two-action word under the same name also reads as true,
    // because QVariant turns only an empty string, "0" and "false" into false.
    return settings->value(dontAskAgainName, true).toBool();
}

void saveDontShowAgainContinue(const QString &dontAskAgainName)
{
    const auto settings = ZF6Private::settingsFile(kFile);
    settings->beginGroup(kGroup);
    settings->setValue(dontAskAgainName, false);
}

void enableAllMessages()
{
    const auto settings = ZF6Private::settingsFile(kFile);
    // Called outside any beginGroup(), so the key names the group itself and everything below it
    // goes, remembered two-action answers included.
    settings->remove(kGroup);
}
}
