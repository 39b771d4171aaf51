#pragma once

#include "sieveeditorgraphicalmodewidgetabstract.h"

class QSplitter;
class QStackedWidget;

namespace ZSieveUi
{
class SieveEditorParsingMissingFeatureWarning;
class SieveScriptListBox;
class SieveScriptPage;

// The graphical page: the rule list beside the stack of rule pages, with the warning for
// scripts the rules cannot hold completely below them.
class ZSIEVEUI_EXPORT SieveEditorGraphicalModeWidget : public SieveEditorGraphicalModeWidgetAbstract
{
    Q_OBJECT
public:
    explicit SieveEditorGraphicalModeWidget(QWidget *parent = nullptr);
    ~SieveEditorGraphicalModeWidget() override;

    // The require lines, an empty line and the rules; empty without rules.
    QString currentScript() const override;
    void setImportScript(const QString &script) override;

    QString scriptWithRequires(QStringList &requireModules) const override;
    void setSieveCapabilities(const QStringList &capabilities) override;
    QStringList sieveCapabilities() override;
    void loadScript(const QString &doc, QString &error) override;
    void setListOfIncludeFile(const QStringList &listOfIncludeFile) override;
    QStringList listOfIncludeFile() const override;

Q_SIGNALS:
    void enableButtonOk(bool enabled);
    void switchTextMode(const QString &script);
    void valueChanged();

private Q_SLOTS:
    void slotSwitchToTextMode();
    void slotAddScriptPage(ZSieveUi::SieveScriptPage *page);
    void slotRemoveScriptPage(QWidget *page);
    void slotActivateScriptPage(QWidget *page);

private:
    void readConfig();
    void writeConfig();

    QStringList mCapabilities;
    QStringList mListOfIncludeFile;
    SieveScriptListBox *const mSieveScriptListBox;
    QStackedWidget *const mStackWidget;
    QSplitter *const mSplitter;
    SieveEditorParsingMissingFeatureWarning *const mSieveParsingWarning;
    QString mImportedScript;
    bool mLoading = false;
};
}
