#pragma once

#include "zsieveui_export.h"

#include <QComboBox>

namespace ZSieveUi
{
class SieveEditorGraphicalModeWidgetAbstract;

// The match type of a string test with the test's negation folded in: "not contains" is a
// "not" around ":contains". The items' data are ScriptTextUtil::negatableTag texts; ":regex"
// is offered only when the server lists "regex" (read once, at construction).
class ZSIEVEUI_TESTS_EXPORT SelectMatchTypeComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SelectMatchTypeComboBox(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QWidget *parent = nullptr);
    ~SelectMatchTypeComboBox() override;

    // The match type without "[NOT]" (":contains"); isNegative tells whether it was there.
    QString code(bool &isNegative) const;
    // Selects the item whose data is code ("[NOT]:matches"); an unknown one is reported for
    // the element name and leaves "is". Emits switchToRegexp, never valueChanged.
    void setCode(const QString &code, const QString &name, QString &error);
    // ["regex"] while a regex item is chosen, else empty.
    QStringList requiredExtensions() const;

Q_SIGNALS:
    void valueChanged();
    void switchToRegexp(bool useRegexp);

private:
    void emitSwitchToRegexp(int index);

    bool mHasRegexSupport = false;
};
}
