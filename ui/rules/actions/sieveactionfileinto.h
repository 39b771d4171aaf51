/*
 * Ties the fileinto command to the editor's SieveAction interface. The folder and the ticked
 * options stay in the parameter widget; the object itself keeps just two facts about the server.
 */
#pragma once

#include "sieveaction.h"

namespace ZSieveUi
{
// "fileinto": the message goes into a folder, optionally as a copy and creating the folder.
class ZSIEVEUI_TESTS_EXPORT SieveActionFileInto : public SieveAction
{
    Q_OBJECT
public:
    explicit SieveActionFileInto(SieveEditorGraphicalModeWidgetAbstract *sieveGraphicalModeWidget, QObject *parent = nullptr);
    ~SieveActionFileInto() override;

    QString generateCode(QWidget *paramWidget) const override;
    QStringList requiredExtensions(QWidget *paramWidget) const override;
    bool checksServerCapability() const override;
    QString serverCapability() const override;
    QString helpText() const override;
    QUrl helpUrl() const override;
    QWidget *createParamWidget(QWidget *parent) const override;
    void setParamWidgetValue(QXmlStreamReader &reader, QWidget *widget, QString &error) override;

private:
    // Both are set in the constructor alone, from the capability names copy and mailbox.
    bool mHasCopySupport = false;
    bool mHasMailboxSupport = false;
};
}
