/*
 * Looks up sieve-test once and switches a stacked widget between the debugging front end and a
 * notice. The lookup runs after construction, from a zero timer; until then the front end is the
 * current page and haveSieveTest() is false. Signals pass through in both directions: text and
 * button changes go up to the owner, the click on Debug goes down. Text access depends on the page
 * shown, while canAccept() and the splitter calls go to the front end regardless.
 */
#include "sievescriptdebuggerwidget.h"
#include "sievescriptdebuggerfrontendwidget.h"

#include <zlocalizedstring.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTimer>

namespace ZSieveUi
{
class SieveScriptDebuggerWidgetPrivate
{
public:
    QStackedWidget *mStackedWidget = nullptr;
    SieveScriptDebuggerFrontEndWidget *mFrontEnd = nullptr;
    QLabel *mNoSieveTest = nullptr;
    // Stays false until checkSieveTest() has run, so false can also mean not looked up yet.
    bool mHaveSieveTest = false;
};

SieveScriptDebuggerWidget::SieveScriptDebuggerWidget(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<SieveScriptDebuggerWidgetPrivate>())
{
    auto mainLayout = new QHBoxLayout(this);
    mainLayout->setContentsMargins({});
    d->mStackedWidget = new QStackedWidget(this);
    d->mStackedWidget->setObjectName(QStringLiteral("stackedwidget"));
    mainLayout->addWidget(d->mStackedWidget);

    d->mFrontEnd = new SieveScriptDebuggerFrontEndWidget(this);
    d->mFrontEnd->setObjectName(QStringLiteral("sievescriptfrontend"));
    d->mStackedWidget->addWidget(d->mFrontEnd);

    d->mNoSieveTest = new QLabel(i18n("\"sieve-test\" was not found on system. Please install it. (See in Dovecot package)"), this);
    d->mNoSieveTest->setAlignment(Qt::AlignHCenter);
    QFont font = d->mNoSieveTest->font();
    font.setWeight(QFont::Bold);
    d->mNoSieveTest->setFont(font);
    d->mNoSieveTest->setObjectName(QStringLiteral("sievenoexistingfrontend"));
    d->mStackedWidget->addWidget(d->mNoSieveTest);

    connect(d->mFrontEnd, &SieveScriptDebuggerFrontEndWidget::scriptTextChanged, this, &SieveScriptDebuggerWidget::scriptTextChanged);
    connect(d->mFrontEnd, &SieveScriptDebuggerFrontEndWidget::debugButtonEnabled, this, &SieveScriptDebuggerWidget::debugButtonEnabled);
    connect(this, &SieveScriptDebuggerWidget::debugScriptButtonClicked, d->mFrontEnd, &SieveScriptDebuggerFrontEndWidget::debugScriptButtonClicked);
    // setScript() acts only while the front end is current, so a script set right after
    // construction depends on this choice.
    d->mStackedWidget->setCurrentWidget(d->mFrontEnd);
    // Waits for the event loop so that the owner can connect to sieveTestNotFound first; with this
    // as context, the call is dropped if the widget is destroyed before.
    QTimer::singleShot(0, this, [this] {
        checkSieveTest();
    });
}

SieveScriptDebuggerWidget::~SieveScriptDebuggerWidget() = default;

void SieveScriptDebuggerWidget::checkSieveTest()
{
    // The path found here is the one each run starts, not the name looked up again.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sieve-test"));
    d->mHaveSieveTest = !program.isEmpty();
    d->mFrontEnd->setSieveTestProgram(program);
    if (d->mHaveSieveTest) {
        d->mStackedWidget->setCurrentWidget(d->mFrontEnd);
    } else {
        // A script set earlier stays in the front end, but script() no longer returns it once the
        // notice is current.
        d->mStackedWidget->setCurrentWidget(d->mNoSieveTest);
        Q_EMIT sieveTestNotFound();
    }
}

// Ignored while the notice is shown; nothing is kept for later.
void SieveScriptDebuggerWidget::setScript(const QString &script)
{
    if (d->mStackedWidget->currentWidget() == d->mFrontEnd) {
        d->mFrontEnd->setScript(script);
    }
}

QString SieveScriptDebuggerWidget::script() const
{
    if (d->mStackedWidget->currentWidget() == d->mFrontEnd) {
        return d->mFrontEnd->script();
    }
    return {};
}

bool SieveScriptDebuggerWidget::haveSieveTest() const
{
    return d->mHaveSieveTest;
}

bool SieveScriptDebuggerWidget::canAccept() const
{
    return d->mFrontEnd->canAccept();
}

QList<int> SieveScriptDebuggerWidget::splitterSizes() const
{
    return d->mFrontEnd->splitterSizes();
}

void SieveScriptDebuggerWidget::setSplitterSizes(const QList<int> &sizes)
{
    d->mFrontEnd->setSplitterSizes(sizes);
}

SieveScriptDebuggerFrontEndWidget *SieveScriptDebuggerWidget::frontEnd() const
{
    return d->mFrontEnd;
}
}
