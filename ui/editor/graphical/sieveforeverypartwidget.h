#pragma once

#include "sievewidgetpageabstract.h"

class QCheckBox;
class QXmlStreamReader;

namespace ZSieveUi
{
class LineEditValidator;
class SieveHelpButton;

// Wraps the rule in a foreverypart loop, optionally named.
class ZSIEVEUI_EXPORT SieveForEveryPartWidget : public SieveWidgetPageAbstract
{
    Q_OBJECT
public:
    explicit SieveForEveryPartWidget(QWidget *parent = nullptr);
    ~SieveForEveryPartWidget() override;

    // The loop's opening line without a line end; the rule page closes the loop.
    void appendScriptText(QString &script, QStringList &requireModules, bool inForEveryPartLoop) override;
    // The reader stands on the foreverypart control; on return it stands on the loop's block
    // (or past the name), where the caller reads the loop's content.
    void loadScript(QXmlStreamReader &reader, QString &error);

private:
    void switchLoopOn();

    QCheckBox *const mForLoop;
    LineEditValidator *const mName;
    SieveHelpButton *const mHelpButton;
};
}
