#pragma once

#include "zf6_export.h"
#include "zsslerroruidata.h"

// The question whether to go on despite a server's certificate errors, with rules the user
// made earlier. Only certificate errors of an encrypted connection can be accepted; the
// question never accepts on its own: with no matching rule and no answer it refuses.
namespace ZSslUi
{
enum RulesStorage {
    RecallRules = 1, // accept without asking when a stored rule covers every error
    StoreRules = 2, // the user may make a rule
    RecallAndStoreRules = 3,
};

// The answers the question takes (ZModalAnswerer kind SslErrorQuestion).
enum Choice {
    Refuse = 0,
    AcceptOnce = 1,
    AcceptAndRemember = 2,
};

ZF6_EXPORT bool askIgnoreSslErrors(const ZSslErrorUiData &uiData, RulesStorage storedRules = RecallAndStoreRules);

// True when a stored rule for this host and certificate covers every error of uiData.
ZF6_EXPORT bool hasAcceptingRule(const ZSslErrorUiData &uiData);
ZF6_EXPORT void forgetAllRules();
}
