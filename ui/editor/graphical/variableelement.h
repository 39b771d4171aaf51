#pragma once

#include <QString>

namespace ZSieveUi
{
// A top-level "set" of a variable that no global declaration of the rule names: the
// global-variable page hands it to the action rows, which add it as an ordinary set action.
// Both empty when a declared global took the value.
struct VariableElement {
    QString variableName;
    QString variableValue;
};
}
