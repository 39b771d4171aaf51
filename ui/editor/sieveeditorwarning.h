#pragma once

#include "sieveeditorwidget.h"
#include "zsieveui_export.h"

#include <zmessagewidget.h>

#include <QDialog>

class QTextEdit;

namespace ZSieveUi
{
// Shown by the text page when the script does not parse at all.
class ZSIEVEUI_TESTS_EXPORT SieveEditorWarning : public ZMessageWidget
{
    Q_OBJECT
public:
    explicit SieveEditorWarning(QWidget *parent = nullptr);
    ~SieveEditorWarning() override;
};

// Shown when a script parsed but the rules could not hold all of it; offers the other mode
// anyway and the details.
class ZSIEVEUI_TESTS_EXPORT SieveEditorParsingMissingFeatureWarning : public ZMessageWidget
{
    Q_OBJECT
public:
    // The side the warning stands on, also under the warning's own name for its owners.
    using EditorMode = SieveEditorWidget::EditorMode;
    static constexpr EditorMode TextMode = SieveEditorWidget::TextMode;
    static constexpr EditorMode GraphicalMode = SieveEditorWidget::GraphicalMode;

    SieveEditorParsingMissingFeatureWarning(SieveEditorWidget::EditorMode side, QWidget *parent = nullptr);
    ~SieveEditorParsingMissingFeatureWarning() override;

    void setErrors(const QString &initialScript, const QString &errors);

Q_SIGNALS:
    void switchToGraphicalMode();
    void switchToTextMode();

private:
    void slotShowDetails(const QString &link);

    QString mErrors;
    QString mScript;
};

// The script and the problems found in it, with a Save As of what is shown.
class ZSIEVEUI_TESTS_EXPORT SieveScriptParsingErrorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SieveScriptParsingErrorDialog(QWidget *parent = nullptr);
    ~SieveScriptParsingErrorDialog() override;

    void setError(const QString &script, const QString &errors);

private:
    void slotSaveAs();

    QTextEdit *const mTextEdit;
};
}
