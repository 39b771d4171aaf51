/*
 * Runs one SASL exchange at a time on a Cyrus SASL connection. start() drops any earlier exchange,
 * opens a connection and lets the library choose a mechanism; step() then feeds it each server
 * challenge. Both repeat their library call while it asks for values, which interact() fills in
 * from the URL or from the credentials callback. The answers stay in mAnswers because the
 * library's prompt list points into them, until reset() or the destructor ends the exchange.
 */
#include "saslclient.h"
#include "zlocalizedstring.h"
#include "zmanagesieve_debug.h"

#include <sasl/sasl.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace ZManageSieve
{
namespace
{
// The library asks for every value through interaction: no callback has a procedure.
const sasl_callback_t kSaslCallbacks[] = {
    {SASL_CB_ECHOPROMPT, nullptr, nullptr},
    {SASL_CB_NOECHOPROMPT, nullptr, nullptr},
    {SASL_CB_GETREALM, nullptr, nullptr},
    {SASL_CB_USER, nullptr, nullptr},
    {SASL_CB_AUTHNAME, nullptr, nullptr},
    {SASL_CB_PASS, nullptr, nullptr},
    {SASL_CB_CANON_USER, nullptr, nullptr},
    {SASL_CB_LIST_END, nullptr, nullptr},
};

void initSaslOnce()
{
    static std::once_flag once;
    // Runs once per process, and other threads constructing a client wait for it. A failure is
    // only printed: the constructor still completes, and the error shows up when start() gets no
    // connection.
    std::call_once(once, [] {
        if (sasl_client_init(nullptr) != SASL_OK) {
            std::fputs("SASL library initialization failed!\n", stderr);
        }
    });
}

// The library has no error of its own for a refused interaction: it would report a
// successful result.
QString noPasswordText()
{
    return i18n("No password was given.");
}
}

SaslClient::SaslClient(CredentialsRequest askForCredentials)
    : mAskForCredentials(std::move(askForCredentials))
{
    initSaslOnce();
}

SaslClient::~SaslClient()
{
    reset();
}

bool SaslClient::isActive() const
{
    // A failed step() does not end the exchange, so this stays true until reset().
    return mConnection != nullptr;
}

void SaslClient::reset()
{
    // A mechanism frees its prompt list only when it is called again; an exchange given up
    // after an interaction (a cancelled password dialog) leaves the list to the caller.
    if (mInteraction) {
        std::free(mInteraction);
        // Cleared so that a second reset(), such as the one in the destructor, does not free the
        // list again.
        mInteraction = nullptr;
    }
    if (mConnection) {
        sasl_dispose(&mConnection);
        mConnection = nullptr;
    }
    // The answers lived as long as the exchange that pointed to them.
    for (QByteArray &answer : mAnswers) {
        answer.fill('\0');
    }
    mAnswers.clear();
}

SaslClient::Step SaslClient::failure(const QString &reason) const
{
    Step step;
    step.errorText = reason;
    // The library's own text is used only when the caller gives no reason. Without a connection
    // either, errorText stays empty, so callers must go by ok.
    if (step.errorText.isEmpty() && mConnection) {
        step.errorText = QString::fromUtf8(sasl_errdetail(mConnection));
    }
    return step;
}

SaslClient::Step SaslClient::start(const QUrl &url, const QStringList &mechanisms)
{
    // Must come before sasl_client_new() overwrites mConnection, or the earlier connection could
    // no longer be disposed of.
    reset();
    mUrl = url;
    int result = sasl_client_new("sieve", mUrl.host(QUrl::FullyDecoded).toLatin1().constData(), nullptr, nullptr, kSaslCallbacks, 0, &mConnection);
    if (result != SASL_OK) {
        return failure();
    }
    // The client wraps no traffic in a SASL security layer, so it must not agree to one.
    sasl_security_properties_t properties = {};
    properties.min_ssf = 0;
    properties.max_ssf = 0;
    properties.maxbufsize = 0;
    sasl_setprop(mConnection, SASL_SEC_PROPS, &properties);

    const QByteArray mechanismList = mechanisms.join(QLatin1Char(' ')).toLatin1();
    const char *output = nullptr;
    unsigned outputLength = 0;
    const char *mechanism = nullptr;
    do {
        // SASL_INTERACT means that values are missing: interact() writes them into the list behind
        // mInteraction, and the same call is made again with that list. When the user declines,
        // the list stays in mInteraction for reset() to free.
        result = sasl_client_start(mConnection, mechanismList.constData(), &mInteraction, &output, &outputLength, &mechanism);
        if (result == SASL_INTERACT && !interact(mInteraction)) {
            return failure(noPasswordText());
        }
    } while (result == SASL_INTERACT);
    // SASL_CONTINUE is a success as well; it means the library expects more from the server.
    if (result != SASL_OK && result != SASL_CONTINUE) {
        return failure();
    }
    Step step;
    step.ok = true;
    step.mechanism = mechanism ? mechanism : "";
    step.hasOutput = output && outputLength > 0;
    if (step.hasOutput) {
        // Copied because the output buffer belongs to the library.
        step.output = QByteArray(output, int(outputLength));
    }
    return step;
}

SaslClient::Step SaslClient::step(const QByteArray &challenge)
{
    if (!mConnection) {
        return failure();
    }
    const char *output = nullptr;
    unsigned outputLength = 0;
    int result;
    do {
        // A repeat after an interaction passes the same challenge again. An empty challenge goes
        // in as a null pointer with length 0.
        result = sasl_client_step(mConnection, challenge.isEmpty() ? nullptr : challenge.constData(), unsigned(challenge.size()), &mInteraction, &output, &outputLength);
        if (result == SASL_INTERACT && !interact(mInteraction)) {
            return failure(noPasswordText());
        }
    } while (result == SASL_INTERACT);
    if (result != SASL_OK && result != SASL_CONTINUE) {
        qCDebug(ZMANAGESIEVE_LOG) << "sasl_client_step failed with: " << result << QString::fromUtf8(sasl_errdetail(mConnection));
        return failure();
    }
    Step step;
    step.ok = true;
    // A step always answers, if only with an empty line.
    step.hasOutput = true;
    if (output) {
        step.output = QByteArray(output, int(outputLength));
    }
    return step;
}

bool SaslClient::interact(sasl_interact_t *interaction)
{
    bool wantsCredentials = false;
    // Looks through the whole list before answering, so that one request covers both name and
    // password. A list that asks for SASL_CB_USER alone does not trigger it.
    for (sasl_interact_t *entry = interaction; entry && entry->id != SASL_CB_LIST_END; ++entry) {
        if (entry->id == SASL_CB_AUTHNAME || entry->id == SASL_CB_PASS) {
            wantsCredentials = true;
            break;
        }
    }
    if (wantsCredentials && (mUrl.userName().isEmpty() || mUrl.password().isEmpty())) {
        // The callback fills in mUrl itself, so later interactions of this exchange find the
        // values there and do not ask again.
        if (!mAskForCredentials || !mAskForCredentials(mUrl)) {
            return false;
        }
    }
    for (sasl_interact_t *entry = interaction; entry && entry->id != SASL_CB_LIST_END; ++entry) {
        qCDebug(ZMANAGESIEVE_LOG) << "SASL interaction request" << entry->id;
        QByteArray answer;
        switch (entry->id) {
        // The identity to act as and the one to log in with are both the URL's user name.
        case SASL_CB_USER:
        case SASL_CB_AUTHNAME:
            answer = mUrl.userName(QUrl::FullyDecoded).toUtf8();
            qCDebug(ZMANAGESIEVE_LOG).noquote().nospace() << "SASL_CB_[AUTHNAME|USER]: '" << QString::fromUtf8(answer) << "'";
            break;
        case SASL_CB_PASS:
            answer = mUrl.password(QUrl::FullyDecoded).toUtf8();
            qCDebug(ZMANAGESIEVE_LOG) << "SASL_CB_PASS: [hidden] ";
            break;
        default:
            entry->result = nullptr;
            entry->len = 0;
            // Goes on with the next prompt of the for loop, so a realm request, for example, gets
            // a null result and stores no answer.
            continue;
        }
        mAnswers.append(answer);
        // Points into the stored array's own buffer, which outlives this call. When mAnswers
        // grows, only the array handles move, so pointers given out for earlier prompts stay
        // valid.
        entry->result = mAnswers.last().constData();
        entry->len = unsigned(answer.size());
    }
    return true;
}
}
