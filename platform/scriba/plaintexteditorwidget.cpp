/*
 * Stacks an editor above two sliding containers, one with the find/replace bar and one with the
 * go-to-line bar, and wires them together. The editor only emits requests such as findText; the
 * slots here fill the matching bar from the cursor or selection and slide its container in. The
 * bars' own hide signals slide the containers out again.
 */
#include "plaintexteditorwidget.h"
#include "gotolinewidget.h"
#include "plaintexteditfindbar.h"
#include "plaintexteditor.h"
#include "slidecontainer.h"

#include <QTextBlock>
#include <QVBoxLayout>

namespace ScribaEditor
{
// The pointers do not own anything: the widgets belong to the Qt parent tree under the
// PlainTextEditorWidget.
class PlainTextEditorWidgetPrivate
{
public:
    PlainTextEditor *editor = nullptr;
    ScribaWidgets::SlideContainer *findContainer = nullptr;
    PlainTextEditFindBar *findBar = nullptr;
    ScribaWidgets::SlideContainer *gotoContainer = nullptr;
    GotoLineWidget *gotoLine = nullptr;
};

PlainTextEditorWidget::PlainTextEditorWidget(QWidget *parent)
    : PlainTextEditorWidget(nullptr, parent)
{
}

PlainTextEditorWidget::PlainTextEditorWidget(PlainTextEditor *editor, QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<PlainTextEditorWidgetPrivate>())
{
    auto layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    // The editor has no parent given here; adding it to the layout makes it a child of this
    // widget, also when the caller passed it in. It is then deleted with this widget.
    d->editor = editor ? editor : new PlainTextEditor;
    d->editor->setObjectName(QStringLiteral("editor"));
    layout->addWidget(d->editor);

    d->findContainer = new ScribaWidgets::SlideContainer(this);
    d->findBar = new PlainTextEditFindBar(d->editor, this);
    d->findBar->setObjectName(QStringLiteral("findbar"));
    // Closing goes through the container: hideFindBar is connected to slideOut below.
    d->findBar->setHideWhenClose(false);
    d->findContainer->setContent(d->findBar);
    connect(d->findBar, &PlainTextEditFindBar::hideFindBar, d->findContainer, &ScribaWidgets::SlideContainer::slideOut);
    layout->addWidget(d->findContainer);

    d->gotoContainer = new ScribaWidgets::SlideContainer(this);
    d->gotoLine = new GotoLineWidget(this);
    d->gotoLine->setObjectName(QStringLiteral("gotolinewidget"));
    d->gotoContainer->setContent(d->gotoLine);
    connect(d->gotoLine, &GotoLineWidget::hideGotoLine, d->gotoContainer, &ScribaWidgets::SlideContainer::slideOut);
    // goToLine clamps the number and gives the editor the focus before the bar slides out, so
    // typing continues in the text.
    connect(d->gotoLine, &GotoLineWidget::moveToLine, this, [this](int line) {
        d->editor->goToLine(line);
        d->gotoContainer->slideOut();
    });
    layout->addWidget(d->gotoContainer);

    connect(d->editor, &PlainTextEditor::findText, this, &PlainTextEditorWidget::slotFind);
    connect(d->editor, &PlainTextEditor::replaceText, this, &PlainTextEditorWidget::slotReplace);
    connect(d->editor, &PlainTextEditor::goToLineRequested, this, &PlainTextEditorWidget::slotGoToLine);
}

PlainTextEditorWidget::~PlainTextEditorWidget() = default;

PlainTextEditor *PlainTextEditorWidget::editor() const
{
    return d->editor;
}

PlainTextEditFindBar *PlainTextEditorWidget::findBar() const
{
    return d->findBar;
}

GotoLineWidget *PlainTextEditorWidget::gotoLineWidget() const
{
    return d->gotoLine;
}

void PlainTextEditorWidget::setReadOnly(bool readOnly)
{
    d->editor->setReadOnly(readOnly);
}

bool PlainTextEditorWidget::isReadOnly() const
{
    return d->editor->isReadOnly();
}

void PlainTextEditorWidget::setPlainText(const QString &text)
{
    d->editor->setPlainText(text);
}

QString PlainTextEditorWidget::toPlainText() const
{
    return d->editor->toPlainText();
}

bool PlainTextEditorWidget::isEmpty() const
{
    return d->editor->document()->isEmpty();
}

void PlainTextEditorWidget::slotFind()
{
    // Without a selection the bar keeps the text of the last search.
    if (d->editor->textCursor().hasSelection()) {
        d->findBar->setText(d->editor->textCursor().selectedText());
    }
    // The bar is switched to its find form before it appears, and takes the focus last, once its
    // container is shown.
    d->findBar->showFind();
    d->findContainer->slideIn();
    d->findBar->focusAndSetCursor();
}

// Works like slotFind with the replace form of the bar. Ctrl+R in a read-only editor does not lead
// here, because handleShortcut returns before emitting replaceText.
void PlainTextEditorWidget::slotReplace()
{
    if (d->editor->textCursor().hasSelection()) {
        d->findBar->setText(d->editor->textCursor().selectedText());
    }
    d->findBar->showReplace();
    d->findContainer->slideIn();
    d->findBar->focusAndSetCursor();
}

void PlainTextEditorWidget::slotGoToLine()
{
    // The maximum is refreshed on each request because the text may have grown or shrunk since the
    // last one, and it is set before the line that has to fit into it.
    d->gotoLine->setMaximumLineCount(d->editor->document()->blockCount());
    // blockNumber counts from 0 and the bar from 1: a cursor in the third block gives 2 + 1 = 3.
    // goToLine subtracts the 1 again.
    d->gotoLine->setLine(d->editor->textCursor().blockNumber() + 1);
    d->gotoContainer->slideIn();
}
}
