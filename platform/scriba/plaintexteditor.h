#pragma once

#include "scribaeditor_export.h"

#include <QPlainTextEdit>

namespace ScribaEditor
{
// The plain-text editor the kit's text fields derive from. Search support is a switch for now:
// the find bar that honours it comes with the editor.
class SCRIBAEDITOR_EXPORT PlainTextEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextEditor(QWidget *parent = nullptr);
    ~PlainTextEditor() override;

    bool searchSupport() const;
    void setSearchSupport(bool enabled);

private:
    bool mSearchSupport = true;
};
}
