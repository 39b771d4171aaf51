#pragma once

#include "moskcommonwidgets_export.h"

#include <plaintexteditor.h>

class QMimeData;

namespace MoskCommon
{
// A one-line editor whose words can be spell-checked (switched in its context menu), for
// fields such as a mail subject. It never holds a line break: Return is left to the form and
// pasted line breaks become spaces.
class MOSKCOMMONWIDGETS_EXPORT SpellCheckLineEdit : public ScribaEditor::PlainTextEditor
{
    Q_OBJECT
public:
    // configFile keeps whether spelling is checked and in which language; empty: not kept,
    // and spelling starts unchecked.
    explicit SpellCheckLineEdit(QWidget *parent = nullptr, const QString &configFile = QString());
    ~SpellCheckLineEdit() override;

    // Text that looks like rich text (Qt::mightBeRichText) is taken as the plain text it shows.
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void createHighlighter() override;
    void updateHighLighter() override;
};
}
