#pragma once

#include "scriba_export.h"
#include "textautogeneratemanager.h"

#include <QPointer>
#include <QWidget>

class QMenu;

namespace ScribaAutoGenerate
{
class TextAutoGenerateQuickAskDialog;

// The "Ask AI" submenu of an editor's context menu: questions about the selected text, each
// answered in a quick-ask dialog.
class SCRIBA_EXPORT TextAutoGenerateMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TextAutoGenerateMenuWidget(QWidget *parent = nullptr);
    ~TextAutoGenerateMenuWidget() override;

    void setManager(TextAutoGenerateManager *manager);
    TextAutoGenerateManager *manager() const;
    void setSelectedText(const QString &text);
    QString selectedText() const;
    QMenu *menu() const;
    // The dialog the last entry opened, while it is open.
    TextAutoGenerateQuickAskDialog *dialog() const;

private:
    void askAbout(const QString &instruction);

    QPointer<TextAutoGenerateManager> mManager;
    QString mSelectedText;
    QMenu *const mMenu;
    QPointer<TextAutoGenerateQuickAskDialog> mDialog;
};
}
