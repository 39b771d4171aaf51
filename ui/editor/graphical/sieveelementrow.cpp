/*
 * Implements the row shared by actions and conditions: a choice of elements, the parameter widget
 * of the chosen one, and help and comment buttons. mSelected is the leading state, and the combo
 * box only follows it, so a row can be loaded and written before it has ever been shown. Buttons
 * and combo are made at the first showing. Every selection passes through slotActivated, which
 * swaps the parameter widget, updates the buttons, calls the elementActivated hook and sends
 * valueChanged. A derived class must call buildRow before anything else is used.
 */
#include "sieveelementrow.h"

#include "scripttextutil.h"
#include "sievecommonactioncondition.h"
#include "sievehelpbutton.h"
#include "sievescriptdescriptiondialog.h"
#include "zlocalizedstring.h"
#include "zmodaldialog.h"
#include "zsieveui_debug.h"

#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>
#include <QWhatsThis>
#include <QXmlStreamReader>

namespace ZSieveUi
{
SieveElementRow::SieveElementRow(SieveEditorGraphicalModeWidgetAbstract *graphicalModeWidget, QWidget *parent)
    : SieveListerRow(parent)
    , mGraphicalModeWidget(graphicalModeWidget)
{
}

SieveElementRow::~SieveElementRow()
{
    // The parameter widget goes first: it is a child of the row and may point at an element.
    delete mParamWidget;
    // The row owns its elements, so an element must not be shared between rows.
    qDeleteAll(mElements);
}

// Meant to be called once, from the derived constructor. A second call would overwrite mElements
// without deleting the earlier elements.
void SieveElementRow::buildRow(const QList<SieveCommonActionCondition *> &elements,
                               const QString &placeholder,
                               ChangeOrder order,
                               bool commentDialogHasParent)
{
    mPlaceholder = placeholder;
    mCommentDialogHasParent = commentDialogHasParent;
    mLayout = new QGridLayout(this);
    mLayout->setContentsMargins({});
    mElements = elements;
    for (SieveCommonActionCondition *element : elements) {
        connect(element, &SieveCommonActionCondition::valueChanged, this, &SieveElementRow::valueChanged);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The grid holds help in column 0, comment in 1, the combo in 2 and the parameters in 3, so
    // the row's own buttons follow from column 4.
    placeRowButtons(mLayout, 4, order);
    // Needs mLayout, without which it returns at once.
    reset();
}

void SieveElementRow::makeCombo()
{
    mCombo = new QComboBox(this);
    mCombo->setObjectName(QStringLiteral("elementcombo"));
    mCombo->setMinimumWidth(50);
    mCombo->setEditable(false);
    // Items are added in the order of mElements, so a combo index is also an element index. With
    // five elements these are 0 to 4, and the empty item added afterwards is 5, which
    // slotActivated turns into -1.
    for (const SieveCommonActionCondition *element : std::as_const(mElements)) {
        mCombo->addItem(element->label(), element->name());
    }
    mCombo->addItem(QString());
    mCombo->setMaxCount(mCombo->count());
    mCombo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The items are fixed from here on, so sizing the combo to them when it is first shown
    // is the same as sizing it now, without measuring every label of rows never shown.
    mCombo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    // A row loaded before it was shown already has a selection, which the new combo takes over
    // here.
    mCombo->setCurrentIndex(mSelected >= 0 ? mSelected : mCombo->count() - 1);
    mLayout->addWidget(mCombo, 1, 2);
    // The activated signal comes from user choices only. Calls of setCurrentIndex do not lead back
    // here, which is why selectIndex calls slotActivated itself.
    connect(mCombo, &QComboBox::activated, this, &SieveElementRow::slotActivated);
    setFocusProxy(mCombo);
}

void SieveElementRow::reset()
{
    if (!mLayout) {
        return;
    }
    mSelected = -1;
    if (mCombo) {
        mCombo->setCurrentIndex(mCombo->count() - 1);
    }
    showParamWidget(nullptr);
    setElementButtonsEnabled(false, false);
}

void SieveElementRow::showEvent(QShowEvent *event)
{
    // Read before makeElementButtons sets the pointer. The help button stands for all three
    // widgets, as they are created together.
    const bool firstShowing = !mHelpButton;
    makeElementButtons();
    SieveListerRow::showEvent(event);
    if (firstShowing) {
        orderTabs();
    }
}

void SieveElementRow::orderTabs()
{
    // Before the first showing there is nothing to chain; showEvent calls this again once the
    // buttons exist.
    if (!mHelpButton) {
        return;
    }
    QList<QWidget *> order{mHelpButton, mCommentButton, mCombo};
    if (mParamWidget && mParamWidget != mPlaceholderLabel) {
        const QList<QWidget *> inner = mParamWidget->findChildren<QWidget *>();
        for (QWidget *widget : inner) {
            // The popups of a field's editor are windows of their own, outside this chain.
            if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && widget->window() == window()) {
                order.append(widget);
            }
        }
    }
    order += rowButtons();
    // Each call links one pair, so the pairs must be set from front to back: for A, B, C first A
    // to B, then B to C.
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    }
}

void SieveElementRow::makeElementButtons()
{
    if (mHelpButton || !mLayout) {
        return;
    }
    mHelpButton = new SieveHelpButton(this);
    mHelpButton->setObjectName(QStringLiteral("helpbutton"));
    mHelpButton->setEnabled(mHelpEnabled);
    mLayout->addWidget(mHelpButton, 1, 0);
    connect(mHelpButton, &SieveHelpButton::clicked, this, &SieveElementRow::showHelp);

    mCommentButton = new QToolButton(this);
    mCommentButton->setObjectName(QStringLiteral("commentbutton"));
    mCommentButton->setToolTip(i18nc("@info:tooltip", "Add comment"));
    mCommentButton->setIcon(QIcon::fromTheme(QStringLiteral("view-mosk-notes")));
    mCommentButton->setEnabled(mCommentEnabled);
    mLayout->addWidget(mCommentButton, 1, 1);
    connect(mCommentButton, &QToolButton::clicked, this, &SieveElementRow::editComment);
    makeCombo();

    // While there was no help button, showParamWidget left the placeholder out. Now that the
    // button exists, the same call creates it. A row that already has a parameter widget keeps it.
    if (!mParamWidget) {
        showParamWidget(nullptr);
    }
    // Children added to a parent that is already visible stay hidden until they are shown
    // explicitly.
    if (isVisible()) {
        mHelpButton->show();
        mCommentButton->show();
        mCombo->show();
    }
}

void SieveElementRow::setElementButtonsEnabled(bool help, bool comment)
{
    // Remembered as well as applied, because a row may be loaded before its buttons exist;
    // makeElementButtons reads the values later.
    mHelpEnabled = help;
    mCommentEnabled = comment;
    if (mHelpButton) {
        mHelpButton->setEnabled(help);
        mCommentButton->setEnabled(comment);
    }
}

bool SieveElementRow::extendComment(const QString &before, const QString &after)
{
    SieveCommonActionCondition *element = selectedElement();
    if (!element) {
        return false;
    }
    QStringList parts{before, element->comment(), after};
    // An empty string equals QString(), so empty parts drop out and join leaves no stray line
    // breaks. With "a" before, no own comment and "b" after, the result is "a\nb".
    parts.removeAll(QString());
    element->setComment(parts.join(QLatin1Char('\n')));
    return true;
}

SieveCommonActionCondition *SieveElementRow::selectedElement() const
{
    return mSelected >= 0 ? mElements.at(mSelected) : nullptr;
}

// Without a selection this is null or the placeholder label, so check selectedElement before
// handing it to an element.
QWidget *SieveElementRow::paramWidget() const
{
    return mParamWidget;
}

// Compares keywords exactly, including case, and returns -1 when the element is not offered.
int SieveElementRow::indexOfName(const QString &name) const
{
    for (int i = 0; i < mElements.count(); ++i) {
        if (mElements.at(i)->name() == name) {
            return i;
        }
    }
    return -1;
}

void SieveElementRow::selectIndex(int index)
{
    // Any index outside the list means no selection, and the combo then shows its last, empty
    // item.
    const int chosen = index >= 0 && index < mElements.count() ? index : -1;
    if (mCombo) {
        mCombo->setCurrentIndex(chosen >= 0 ? chosen : mCombo->count() - 1);
    }
    slotActivated(chosen);
}

void SieveElementRow::appendRequiredExtensions(QStringList &requireModules) const
{
    if (SieveCommonActionCondition *element = selectedElement()) {
        const QStringList extensions = element->requiredExtensions(mParamWidget);
        for (const QString &extension : extensions) {
            // The list is shared by all rows of a script, so an extension needed by several of
            // them is entered once, at its first use.
            if (!requireModules.contains(extension)) {
                requireModules.append(extension);
            }
        }
    }
}

void SieveElementRow::elementActivated(SieveCommonActionCondition *element)
{
    Q_UNUSED(element)
}

void SieveElementRow::reportUnsupported(const QString &kind, const QString &name, QXmlStreamReader &reader, QString &error)
{
    qCDebug(ZSIEVEUI_LOG) << kind << name << " not supported";
    // Without this the caller's next read would step into the children of the unsupported element
    // and take them for siblings.
    reader.skipCurrentElement();
    error += i18n("Script contains unsupported feature \"%1\"", name) + QLatin1Char('\n');
}

void SieveElementRow::reportGlobalNamespace(QString &error) const
{
    SieveCommonActionCondition *element = selectedElement();
    if (!element) {
        return;
    }
    // The "global" variable namespace belongs to the include extension, which no condition or
    // action requires: written as it is, the text would not compile.
    static const QRegularExpression globalName(QStringLiteral(R"(^set\s+(:\w+\s+)*"global\.|\$\{global\.)"), QRegularExpression::CaseInsensitiveOption);
    // The generated text is checked instead of single fields, so a reference is found wherever the
    // element writes it. A code starting with set "global.x" matches the first half of the
    // pattern, and ${global.x} matches the second at any position. Case is ignored, as it is for
    // Sieve variable names.
    const QString code = element->generateCode(mParamWidget);
    if (globalName.match(code).hasMatch()) {
        error += i18n("Variables of the \"global\" namespace cannot be shown as rules: %1", code) + QLatin1Char('\n');
    }
}

SieveEditorGraphicalModeWidgetAbstract *SieveElementRow::graphicalModeWidget() const
{
    return mGraphicalModeWidget;
}

void SieveElementRow::slotActivated(int index)
{
    mSelected = index >= 0 && index < mElements.count() ? index : -1;
    if (mSelected >= 0) {
        SieveCommonActionCondition *element = mElements.at(index);
        // Choosing the same item again also builds a fresh widget, so values entered before are
        // lost, while the comment stays with the element.
        showParamWidget(element->createParamWidget(this));
        setElementButtonsEnabled(!element->helpText().isEmpty(), true);
        elementActivated(element);
    } else {
        showParamWidget(nullptr);
        setElementButtonsEnabled(false, false);
        elementActivated(nullptr);
    }
    // Also sent while a script is loading, since selectIndex ends up here too.
    Q_EMIT valueChanged();
}

// Takes over the widget and deletes the one shown before, so no caller may keep a pointer to the
// old one. Null means no selection.
void SieveElementRow::showParamWidget(QWidget *widget)
{
    // Deleted at once, so that the element finds only the new widget's children by name.
    if (mParamWidget != mPlaceholderLabel) {
        delete mParamWidget;
    }
    // The placeholder is kept hidden rather than deleted: until the event loop runs, every
    // deleted widget searches all pending events, which made loading many rules quadratic.
    // A row not yet shown gets it with its buttons.
    if (!widget) {
        if (!mHelpButton) {
            mParamWidget = nullptr;
            return;
        }
        if (!mPlaceholderLabel) {
            mPlaceholderLabel = new QLabel(mPlaceholder, this);
            mLayout->addWidget(mPlaceholderLabel, 1, 3);
        }
        mPlaceholderLabel->show();
        mParamWidget = mPlaceholderLabel;
        return;
    }
    if (mPlaceholderLabel) {
        mPlaceholderLabel->hide();
    }
    mParamWidget = widget;
    mLayout->addWidget(mParamWidget, 1, 3);
    // The old fields have left the tab chain with their widget, so the new ones are linked in.
    // Before the first showing this does nothing.
    orderTabs();
}

void SieveElementRow::showHelp()
{
    if (SieveCommonActionCondition *element = selectedElement()) {
        const QString help = ScriptTextUtil::whatsThisWithLink(element->helpText(), element->helpUrl().toString());
        QWhatsThis::showText(QCursor::pos(), help, mHelpButton);
    }
}

void SieveElementRow::editComment()
{
    SieveCommonActionCondition *element = selectedElement();
    if (!element) {
        return;
    }
    // Guards against the row being deleted while the dialog's event loop runs.
    QPointer<SieveElementRow> self(this);
    QPointer<SieveScriptDescriptionDialog> dialog = new SieveScriptDescriptionDialog(mCommentDialogHasParent ? this : nullptr);
    dialog->setDescription(element->comment());
    const int result = ZModalDialog::exec(dialog);
    // The row, and with it the element, may have gone while the dialog ran.
    if (self && dialog && result == QDialog::Accepted) {
        // The pointer taken before the dialog is still valid, because elements are deleted only
        // together with their row.
        element->setComment(dialog->description());
        Q_EMIT valueChanged();
    }
    // If the dialog is already gone the QPointer is null, and deleting null does nothing.
    delete dialog;
}
}
