/*
 * Shows a script in the debugger widget and lets the user take over the changed copy. setScript()
 * stores the given text as the baseline and passes it to the widget; later edits come back through
 * scriptTextChanged to updateButtons(), which compares the two. The Debug button only relays: the
 * widget tells it when to be enabled and receives its clicks. OK goes through slotAccepted(), so
 * the widget can refuse. The splitter sizes are read in the constructor and written in the
 * destructor.
 */
#include "sievescriptdebuggerdialog.h"
#include "zwindowstatesaver.h"
#include "sievescriptdebuggerwidget.h"

#include <zlocalizedstring.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace ZSieveUi
{
namespace
{
const char splitterGroup[] = "SieveScriptDebuggerDialog";
}

class SieveScriptDebuggerDialogPrivate
{
public:
    // Text last given to setScript(); edits do not change it, so updateButtons() can tell whether
    // there is something to apply.
    QString mOriginalScript;
    SieveScriptDebuggerWidget *mSieveScriptDebuggerWidget = nullptr;
    QPushButton *mOkButton = nullptr;
    QPushButton *mDebugScriptButton = nullptr;
};

SieveScriptDebuggerDialog::SieveScriptDebuggerDialog(QWidget *parent)
    : QDialog(parent)
    , d(std::make_unique<SieveScriptDebuggerDialogPrivate>())
{
    setWindowTitle(i18nc("@title:window", "Debug Sieve Script"));
    auto mainLayout = new QVBoxLayout(this);
    d->mSieveScriptDebuggerWidget = new SieveScriptDebuggerWidget(this);
    d->mSieveScriptDebuggerWidget->setObjectName(QStringLiteral("sievescriptdebuggerwidget"));
    mainLayout->addWidget(d->mSieveScriptDebuggerWidget);

    auto buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonbox"));
    d->mOkButton = buttonBox->button(QDialogButtonBox::Ok);
    d->mOkButton->setObjectName(QStringLiteral("okbutton"));
    d->mOkButton->setText(i18nc("@action:button", "Apply Changes"));
    d->mOkButton->setDefault(true);
    d->mOkButton->setShortcut(Qt::CTRL | Qt::Key_Return);
    d->mOkButton->setEnabled(false);
    d->mDebugScriptButton = new QPushButton(QIcon::fromTheme(QStringLiteral("debug-run")), i18nc("@action:button", "Debug"), this);
    d->mDebugScriptButton->setObjectName(QStringLiteral("debug_button"));
    d->mDebugScriptButton->setEnabled(false);
    // ActionRole keeps a click on Debug from accepting or rejecting the dialog.
    buttonBox->addButton(d->mDebugScriptButton, QDialogButtonBox::ActionRole);
    mainLayout->addWidget(buttonBox);

    connect(d->mSieveScriptDebuggerWidget, &SieveScriptDebuggerWidget::sieveTestNotFound, d->mOkButton, [this] {
        d->mOkButton->setEnabled(false);
    });
    connect(buttonBox, &QDialogButtonBox::accepted, this, &SieveScriptDebuggerDialog::slotAccepted);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &SieveScriptDebuggerDialog::reject);
    connect(d->mSieveScriptDebuggerWidget, &SieveScriptDebuggerWidget::scriptTextChanged, this, &SieveScriptDebuggerDialog::updateButtons);
    connect(d->mSieveScriptDebuggerWidget, &SieveScriptDebuggerWidget::debugButtonEnabled, d->mDebugScriptButton, &QPushButton::setEnabled);
    connect(d->mDebugScriptButton, &QPushButton::clicked, d->mSieveScriptDebuggerWidget, &SieveScriptDebuggerWidget::debugScriptButtonClicked);

    new ZWindowStateSaver(this, QString::fromLatin1(splitterGroup), QSize(800, 600));
    QSettings state(ZWindowStateSaver::stateConfigFile(), QSettings::IniFormat);
    const QList<QVariant> stored = state.value(QLatin1String(splitterGroup) + QStringLiteral("/Splitter")).toList();
    QList<int> sizes;
    for (const QVariant &size : stored) {
        sizes << size.toInt();
    }
    // The list is empty when nothing was stored, and a count other than two falls back to {100,
    // 400}, which gives the editor one part and the result four.
    d->mSieveScriptDebuggerWidget->setSplitterSizes(sizes.size() == 2 ? sizes : QList<int>{100, 400});
}

SieveScriptDebuggerDialog::~SieveScriptDebuggerDialog()
{
    // d is destroyed before QWidget deletes the child widgets, so a text change signalled during
    // their teardown must not reach updateButtons(), which uses d.
    disconnect(d->mSieveScriptDebuggerWidget, &SieveScriptDebuggerWidget::scriptTextChanged, this, &SieveScriptDebuggerDialog::updateButtons);
    QSettings state(ZWindowStateSaver::stateConfigFile(), QSettings::IniFormat);
    QList<QVariant> sizes;
    for (int size : d->mSieveScriptDebuggerWidget->splitterSizes()) {
        sizes << size;
    }
    state.setValue(QLatin1String(splitterGroup) + QStringLiteral("/Splitter"), sizes);
    state.sync();
}

SieveScriptDebuggerWidget *SieveScriptDebuggerDialog::debuggerWidget() const
{
    return d->mSieveScriptDebuggerWidget;
}

void SieveScriptDebuggerDialog::setScript(const QString &script)
{
    d->mOriginalScript = script;
    d->mSieveScriptDebuggerWidget->setScript(script);
    // updateButtons() leaves the button alone until sieve-test has been found, so the disabled
    // state for a fresh script is set here directly.
    d->mOkButton->setEnabled(false);
}

QString SieveScriptDebuggerDialog::script() const
{
    return d->mSieveScriptDebuggerWidget->script();
}

// Typing a character enables OK and deleting it again disables it, because the whole text is
// compared and not a modified flag.
void SieveScriptDebuggerDialog::updateButtons()
{
    if (d->mSieveScriptDebuggerWidget->haveSieveTest()) {
        d->mOkButton->setEnabled(d->mOriginalScript != d->mSieveScriptDebuggerWidget->script());
    }
}

void SieveScriptDebuggerDialog::slotAccepted()
{
    if (d->mSieveScriptDebuggerWidget->canAccept()) {
        accept();
    }
}
}
