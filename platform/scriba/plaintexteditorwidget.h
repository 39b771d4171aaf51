#pragma once

#include "scriba_export.h"

#include <QWidget>

#include <memory>

namespace ScribaEditor
{
class PlainTextEditor;
class PlainTextEditFindBar;
class GotoLineWidget;
class PlainTextEditorWidgetPrivate;

// An editor with its find/replace and go-to-line bars below it.
class SCRIBA_EXPORT PlainTextEditorWidget : public QWidget
{
    Q_OBJECT
public:
    // Takes the given editor, or makes a plain one when it is null.
    explicit PlainTextEditorWidget(PlainTextEditor *editor, QWidget *parent = nullptr);
    explicit PlainTextEditorWidget(QWidget *parent = nullptr);
    ~PlainTextEditorWidget() override;

    PlainTextEditor *editor() const;
    PlainTextEditFindBar *findBar() const;
    GotoLineWidget *gotoLineWidget() const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    void setPlainText(const QString &text);
    QString toPlainText() const;
    bool isEmpty() const;

public Q_SLOTS:
    void slotFind();
    void slotReplace();
    void slotGoToLine();

private:
    std::unique_ptr<PlainTextEditorWidgetPrivate> const d;
};
}
