/*
 * Decides whether a connection with certificate errors may go on. askIgnoreSslErrors() first
 * rejects what isAcceptable() rules out, then looks for a stored rule, then asks the answerer or,
 * failing that, the user. Rules live in a settings file, keyed by host and certificate, with the
 * accepted error codes as value. The isAcceptable() check must come first, because the helpers
 * take the first certificate of the chain without testing for an empty one.
 */
#include "zsslui.h"
#include "zdialogsupport_p.h"
#include "zf6_debug.h"
#include "zlocalizedstring.h"
#include "zmodalanswerer.h"

#include <QCryptographicHash>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace
{
const QString kFile = QStringLiteral("zf6-sslrulesrc");
const QString kGroup = QStringLiteral("Rules");

// A rule belongs to one host and one exact certificate.
QString ruleKey(const ZSslErrorUiData &uiData)
{
    // The first certificate in the chain is the server's own, so a renewed certificate gets a
    // different key and the old rule no longer applies.
    const QByteArray digest = uiData.certificateChain().constFirst().digest(QCryptographicHash::Sha256);
    const QByteArray material = uiData.host().toUtf8() + QByteArray(1, '\n') + digest;
    return QString::fromLatin1(QCryptographicHash::hash(material, QCryptographicHash::Sha256).toHex());
}

// Gives distinct codes in ascending order: errors 9, 6, 9 become 6, 9. Several certificates in a
// chain can raise the same error.
QList<int> errorCodes(const ZSslErrorUiData &uiData)
{
    QList<int> codes;
    const QList<QSslError> errors = uiData.errors();
    for (const QSslError &error : errors) {
        if (!codes.contains(int(error.error()))) {
            codes << int(error.error());
        }
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Only an encrypted connection with a certificate and certificate errors is for the user to judge.
bool isAcceptable(const ZSslErrorUiData &uiData)
{
    // The empty-chain test has to stand before constFirst(), which needs at least one element.
    return uiData.isEncrypted() && !uiData.certificateChain().isEmpty() && !uiData.errors().isEmpty() && !uiData.certificateChain().constFirst().isNull();
}

void storeRule(const ZSslErrorUiData &uiData)
{
    QStringList codes;
    const QList<int> errors = errorCodes(uiData);
    for (int code : errors) {
        codes << QString::number(code);
    }
    const auto settings = ZF6Private::settingsFile(kFile);
    settings->beginGroup(kGroup);
    // Replaces an earlier rule under the same key instead of merging the codes.
    settings->setValue(ruleKey(uiData), codes);
}

QString describe(const ZSslErrorUiData &uiData)
{
    QStringList lines;
    const QList<QSslError> errors = uiData.errors();
    for (const QSslError &error : errors) {
        lines << QStringLiteral("- ") + error.errorString();
    }
    const QSslCertificate certificate = uiData.certificateChain().constFirst();
    return i18n("The server %1 failed the authenticity check:\n%2\n\nCertificate: %3, issued by %4\nSHA-256 fingerprint: %5\n\nDo you want to continue?",
                uiData.host(),
                lines.join(QLatin1Char('\n')),
                certificate.subjectDisplayName(),
                certificate.issuerDisplayName(),
                QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':')));
}

int askReal(const QString &title, const QString &text, bool mayRemember)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(title);
    box.setText(text);
    QPushButton *once = box.addButton(i18nc("@action:button", "Accept &Once"), QMessageBox::AcceptRole);
    // Null when no rule may be made; the test for a null pointer below keeps it from ever matching
    // a clicked button.
    QPushButton *always = mayRemember ? box.addButton(i18nc("@action:button", "Accept &Always"), QMessageBox::AcceptRole) : nullptr;
    QPushButton *refuse = box.addButton(i18nc("@action:button", "&Cancel"), QMessageBox::RejectRole);
    // Both Enter and Escape lead to refusal.
    box.setDefaultButton(refuse);
    box.setEscapeButton(refuse);
    box.exec();
    if (box.clickedButton() == once) {
        return ZSslUi::AcceptOnce;
    }
    if (always && box.clickedButton() == always) {
        return ZSslUi::AcceptAndRemember;
    }
    return ZSslUi::Refuse;
}
}

namespace ZSslUi
{
bool hasAcceptingRule(const ZSslErrorUiData &uiData)
{
    if (!isAcceptable(uiData)) {
        return false;
    }
    const auto settings = ZF6Private::settingsFile(kFile);
    settings->beginGroup(kGroup);
    const QStringList stored = settings->value(ruleKey(uiData)).toStringList();
    const QList<int> codes = errorCodes(uiData);
    // Each current code must be in the rule: stored 6, 9 covers 6 alone, but stored 6 does not
    // cover 6, 9. With no rule the stored list is empty and the result is false, since
    // isAcceptable() guarantees at least one error.
    return std::all_of(codes.cbegin(), codes.cend(), [&stored](int code) {
        return stored.contains(QString::number(code));
    });
}

void forgetAllRules()
{
    const auto settings = ZF6Private::settingsFile(kFile);
    settings->remove(kGroup);
}

bool askIgnoreSslErrors(const ZSslErrorUiData &uiData, RulesStorage storedRules)
{
    if (!isAcceptable(uiData)) {
        qCWarning(ZF6_LOG) << "TLS errors that are not certificate errors of an encrypted connection are refused";
        return false;
    }
    if ((storedRules & RecallRules) && hasAcceptingRule(uiData)) {
        return true;
    }
    const bool mayRemember = storedRules & StoreRules;
    ZModalAnswerer::Question question;
    question.kind = ZModalAnswerer::Kind::SslErrorQuestion;
    question.title = i18nc("@title:window", "Server Authentication");
    question.text = describe(uiData);
    QVariantList errors;
    const QList<int> codes = errorCodes(uiData);
    for (int code : codes) {
        errors << code;
    }
    question.details = {
        {QStringLiteral("host"), uiData.host()},
        {QStringLiteral("errors"), errors},
        {QStringLiteral("mayRemember"), mayRemember},
        {QStringLiteral("choices"), QStringLiteral("0 refuse, 1 accept once, 2 accept and remember")},
    };
    // Stays Refuse when there is neither an answerer nor a way to show dialogs.
    int choice = Refuse;
    if (const std::optional<QVariant> answer = ZModalAnswerer::ask(question)) {
        // An invalid answer refuses, and so does text that is no number, because toInt() then
        // gives 0.
        choice = answer->isValid() ? answer->toInt() : int(Refuse);
    } else if (ZF6Private::canShowDialogs()) {
        choice = askReal(question.title, question.text, mayRemember);
    }
    switch (choice) {
    case AcceptOnce:
        return true;
    case AcceptAndRemember:
        // If remembering was not offered, this answer still accepts, but only for this time.
        if (mayRemember) {
            storeRule(uiData);
        }
        return true;
    // Numbers outside the known choices refuse as well.
    default:
        return false;
    }
}
}
