/*
 * Declares the factories that supply the repository's built-in rule sets.
 */
#pragma once

#include "definition.h"

#include <memory>

namespace ZSyntaxHighlighting
{
std::shared_ptr<const DefinitionRules> makeSieveRules();
std::shared_ptr<const DefinitionRules> makeXmlRules();
}
