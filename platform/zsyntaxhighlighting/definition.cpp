/*
 * Shares one constant rules object among copies of a handle, which may also hold none.
 */
#include "definition.h"

namespace ZSyntaxHighlighting
{
DefinitionRules::~DefinitionRules() = default;

Definition::Definition() = default;

Definition::Definition(std::shared_ptr<const DefinitionRules> rules)
    : mRules(std::move(rules))
{
}

bool Definition::isValid() const
{
    return mRules != nullptr;
}

QString Definition::name() const
{
    return mRules ? mRules->name() : QString();
}

const DefinitionRules *Definition::rules() const
{
    return mRules.get();
}

// Compares identity, not name: separately made rules differ, while two empty handles are equal.
bool Definition::operator==(const Definition &other) const
{
    return mRules == other.mRules;
}
}
