/*
 * Defines the interface's only non-pure virtual function, its destructor, out of line.
 */
#include "zsievescriptbuilder.h"

namespace ZSieve
{
ScriptBuilder::~ScriptBuilder() = default;
}
