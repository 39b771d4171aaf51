#pragma once

#include "sievelisterrow.h"
#include "sievewidgetpageabstract.h"
#include "actions/sieveactionsetvariable.h"

class QCheckBox;
class QLineEdit;
class QXmlStreamReader;

namespace ZSieveUi
{
class LineEditValidator;
class SieveHelpButton;

// One global variable: its name and, optionally, the value the script sets right after.
class ZSIEVEUI_TESTS_EXPORT SieveGlobalVariableActionWidget : public SieveListerRow
{
    Q_OBJECT
public:
    explicit SieveGlobalVariableActionWidget(QWidget *parent = nullptr);
    ~SieveGlobalVariableActionWidget() override;

    // True when a set line was written.
    bool appendScriptText(QString &script) const;
    // The reader stands on the global action; it is read to its end.
    void loadScript(QXmlStreamReader &reader, QString &error);
    // The name as typed, empty when it is only white space.
    QString declaredName() const;
    void setDeclaredValue(const QString &value);
    void reset() override;
    bool hasContent() const;

private:
    LineEditValidator *const mVariableName;
    QCheckBox *const mSetValueTo;
    QLineEdit *const mVariableValue;
};

class ZSIEVEUI_TESTS_EXPORT SieveGlobalVariableLister : public SieveRowLister
{
    Q_OBJECT
public:
    explicit SieveGlobalVariableLister(QWidget *parent = nullptr);
    ~SieveGlobalVariableLister() override;

    // "include" goes to requireModules, and "variables" once a declaration is written.
    void appendScriptText(QString &script, QStringList &requireModules) const;
    // Each declaration gets a row; the first fills the initial empty row.
    void loadScript(QXmlStreamReader &reader, QString &error);
    // The reader stands on a set action. Declared rows of that name take the value; an
    // undeclared variable comes back for the action rows.
    VariableElement loadSetVariable(QXmlStreamReader &reader);

protected:
    SieveListerRow *createRow(QWidget *parent) override;
};

class ZSIEVEUI_EXPORT SieveGlobalVariableWidget : public SieveWidgetPageAbstract
{
    Q_OBJECT
public:
    explicit SieveGlobalVariableWidget(QWidget *parent = nullptr);
    ~SieveGlobalVariableWidget() override;

    void appendScriptText(QString &script, QStringList &requireModules, bool inForEveryPartLoop) override;
    void loadScript(QXmlStreamReader &reader, QString &error);
    VariableElement loadSetVariable(QXmlStreamReader &reader, QString &error);

private:
    void slotHelp();

    SieveGlobalVariableLister *const mGlobalVariableLister;
    SieveHelpButton *const mHelpButton;
};
}
