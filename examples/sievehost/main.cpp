// zsieve-host: shows how a desktop mail program embeds the Sieve widgets.
//
//   zsieve-host [--ca-file FILE] [--password-stdin] [--list] [--screenshots FOLDER] user@server:port...
//
// Like a mail program it offers each account's IMAP resource settings on the session bus,
// registers its list of resource instances and answers the libraries' password requests.
// Without --password-stdin the provider hands out no password, and the library asks the user
// itself when it logs in. --list prints every account's scripts once the tree shows them
// and quits, for scripted runs; --screenshots saves a picture of each main step and quits,
// for a machine without a screen.

#include "examplecommon.h"

#include "hostmanagesievewidget.h"
#include "screenshottour.h"

#include "managesievescriptsdialog.h"
#include "managesievetreeview.h"
#include "sievedebugdialog.h"
#include "sieveeditor.h"
#include "sieveeditorwidget.h"
#include "sieveimapinstance.h"
#include "sieveimapinstanceinterface.h"
#include "sieveimapinstanceinterfacemanager.h"
#include "sieveimappasswordprovider.h"
#include "multiimapvacationdialog.h"
#include "vacationmanager.h"

#include "imapresourcesettingsservice.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QSslConfiguration>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <list>
#include <memory>

namespace
{
using Example::err;
using Example::out;

// One account from the command line. The identifier stays empty until main() assigns it; it is
// then the key that joins the account's settings service, password, resource instance and tree
// item.
struct Account {
    QString user;
    QString server;
    int port = 4190;
    QString password;
    QString identifier;
};

// The host's resource instances, in the order the accounts were given.
class HostInstances : public ZSieveCore::SieveImapInstanceInterface
{
public:
    QList<ZSieveCore::SieveImapInstance> sieveImapInstances() override
    {
        return mInstances;
    }
    static QString name(const Account &account)
    {
        // The port is left out, so accounts that differ only in their port share a name and are
        // told apart by their identifiers.
        return QStringLiteral("%1@%2").arg(account.user, account.server);
    }
    void add(const Account &account)
    {
        ZSieveCore::SieveImapInstance instance;
        instance.setName(name(account));
        instance.setIdentifier(account.identifier);
        instance.setMimeTypes({QStringLiteral("message/rfc822")});
        instance.setCapabilities({QStringLiteral("Resource")});
        mInstances << instance;
    }

private:
    QList<ZSieveCore::SieveImapInstance> mInstances;
};

// The host's password store: what standard input gave, or nothing, so that the library asks.
class HostPasswords : public ZSieveCore::SieveImapPasswordProvider
{
public:
    // Keyed by Account::identifier and filled by main() only with --password-stdin.
    QHash<QString, QString> passwords;
    void requestPasswords(const QString &identifier) override
    {
        // The answer is emitted inside the call, so the requester must be connected before it
        // asks. An unknown identifier gives a null string, and the second argument is empty in
        // every case.
        Q_EMIT passwordsRequested(passwords.value(identifier), QString());
    }
};

// The main window: the server tree, the buttons that open the dialogs and a status line for
// out-of-office replies. It keeps a plain pointer to the provider, which must therefore outlive
// it.
class HostWindow : public QWidget
{
public:
    HostWindow(const QList<HostManageSieveWidget::Account> &accounts, ZSieveCore::SieveImapPasswordProvider *provider)
        : mProvider(provider)
        , mTree(new HostManageSieveWidget(accounts, provider, this))
        , mVacation(new ZSieveUi::VacationManager(provider, this))
        , mVacationStatus(new QLabel(this))
    {
        setWindowTitle(QStringLiteral("Sieve host"));
        auto layout = new QVBoxLayout(this);
        layout->addWidget(mTree);
        auto buttons = new QHBoxLayout;
        auto scripts = new QPushButton(QStringLiteral("Scripts…"), this);
        scripts->setObjectName(QStringLiteral("scripts"));
        connect(scripts, &QPushButton::clicked, this, &HostWindow::showScripts);
        buttons->addWidget(scripts);
        auto vacation = new QPushButton(QStringLiteral("Out of Office…"), this);
        vacation->setObjectName(QStringLiteral("vacation"));
        // The tour presses this button by its object name, so renaming it breaks the host-vacation
        // step.
        connect(vacation, &QPushButton::clicked, this, [this] {
            mVacation->slotEditVacation();
        });
        buttons->addWidget(vacation);
        auto diagnostics = new QPushButton(QStringLiteral("Diagnostics…"), this);
        diagnostics->setObjectName(QStringLiteral("diagnostics"));
        connect(diagnostics, &QPushButton::clicked, this, &HostWindow::showDiagnostics);
        buttons->addWidget(diagnostics);
        auto refresh = new QPushButton(QStringLiteral("Refresh"), this);
        connect(refresh, &QPushButton::clicked, mTree, &ZSieveUi::ManageSieveWidget::slotRefresh);
        buttons->addWidget(refresh);
        buttons->addStretch();
        auto quit = new QPushButton(QStringLiteral("Quit"), this);
        // Goes through close() and not straight to the application's exit, so that closeEvent()
        // can still keep the window open.
        connect(quit, &QPushButton::clicked, this, &QWidget::close);
        buttons->addWidget(quit);
        layout->addLayout(buttons);
        // What the out-of-office manager last heard of each account, as a mail program shows it.
        mVacationStatus->setObjectName(QStringLiteral("vacationStatus"));
        mVacationStatus->setTextFormat(Qt::PlainText);
        layout->addWidget(mVacationStatus);
        connect(mVacation, &ZSieveUi::VacationManager::updateVacationScriptStatus, this, [this](bool active, const QString &serverName) {
            // Keyed by server name, so a new report replaces the earlier one. Reports of a on, b
            // off and then a off leave two lines, both off, sorted by name.
            mVacationStates.insert(serverName, active);
            QStringList lines;
            for (auto it = mVacationStates.cbegin(); it != mVacationStates.cend(); ++it) {
                lines << QStringLiteral("%1: out-of-office reply %2").arg(it.key(), it.value() ? QStringLiteral("on") : QStringLiteral("off"));
            }
            mVacationStatus->setText(lines.join(QLatin1Char('\n')));
        });
        // The start-up check; a reply still in force is offered for editing.
        mVacation->checkVacation();
        resize(480, 360);
    }

    HostManageSieveWidget *tree() const
    {
        return mTree;
    }

    // Null before the first showDiagnostics() and again once the dialog has been deleted, so
    // callers must check it.
    ZSieveUi::SieveDebugDialog *diagnostics() const
    {
        return mDiagnostics;
    }

    // Null until showScripts() has run and again after the dialog has deleted itself.
    ZSieveUi::ManageSieveScriptsDialog *scripts() const
    {
        return mScripts;
    }

    void showScripts()
    {
        // One dialog at a time; it deletes itself when closed.
        if (!mScripts) {
            mScripts = new ZSieveUi::ManageSieveScriptsDialog(mProvider, this);
        }
        mScripts->show();
        // An open dialog may lie behind other windows, where show() alone would leave it.
        mScripts->raise();
    }

    // Deleting through a null QPointer does nothing, so the first call needs no check of its own.
    void showDiagnostics()
    {
        // A fresh report each time; the old one stops with its dialog.
        delete mDiagnostics;
        mDiagnostics = new ZSieveUi::SieveDebugDialog(mProvider, this);
        mDiagnostics->show();
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The scripts dialog first: it waits for an upload and asks before an edit is lost.
        if (mScripts && !mScripts->close()) {
            // close() returned false, so the dialog stays open; ignoring the event keeps this
            // window, its parent, open as well.
            event->ignore();
            return;
        }
        QWidget::closeEvent(event);
    }

private:
    ZSieveCore::SieveImapPasswordProvider *const mProvider;
    HostManageSieveWidget *const mTree;
    ZSieveUi::VacationManager *const mVacation;
    QLabel *const mVacationStatus;
    // The last reported state for each server name; the status label is rebuilt from the whole map
    // on every report.
    QMap<QString, bool> mVacationStates;
    // QPointer, because the dialogs can be deleted while the window lives. The pointer then turns
    // null by itself, which is how showScripts() knows to make a new dialog.
    QPointer<ZSieveUi::SieveDebugDialog> mDiagnostics;
    QPointer<ZSieveUi::ManageSieveScriptsDialog> mScripts;
};

// Whether every account's item shows the end of its lookup and listing.
bool treeSettled(const QTreeWidget *tree, int accounts)
{
    // While the tree is cleared or only partly filled the count differs, and the items present say
    // nothing about the missing ones.
    if (tree->topLevelItemCount() != accounts) {
        return false;
    }
    for (int i = 0; i < accounts; ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        // An item is settled in one of three ways: its server failed, its only child is a disabled
        // message, or its script list has arrived.
        const bool failed = item->data(0, ZSieveUi::ManageSieveWidget::ServerErrorRole).toBool();
        const bool message = item->childCount() == 1 && !(item->child(0)->flags() & Qt::ItemIsEnabled);
        // The list role alone is not enough: every child must also be checkable, so a leftover
        // placeholder row keeps the item unsettled. A valid list with no children passes, which
        // covers an account without scripts.
        bool listed = item->data(0, ZSieveUi::ManageSieveWidget::ScriptListRole).isValid();
        for (int j = 0; listed && j < item->childCount(); ++j) {
            listed = item->child(j)->flags() & Qt::ItemIsUserCheckable;
        }
        if (!failed && !message && !listed) {
            return false;
        }
    }
    return true;
}

// The script editor the scripts dialog opened; null while none is shown.
ZSieveUi::SieveEditor *shownEditor()
{
    // The window keeps no pointer to the editor, so it is looked for among the application's
    // top-level widgets. A hidden editor is passed over.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto editor = qobject_cast<ZSieveUi::SieveEditor *>(widget); editor && editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

// The out-of-office dialog once every account's page has its server's answer; null before.
ZSieveUi::MultiImapVacationDialog *settledVacationDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto dialog = qobject_cast<ZSieveUi::MultiImapVacationDialog *>(widget);
        if (!dialog || !dialog->isVisible()) {
            continue;
        }
        auto tabs = dialog->findChild<QTabWidget *>();
        // Without any page the loop below would find nothing unsettled and report the dialog as
        // ready too early.
        if (!tabs || tabs->count() == 0) {
            return nullptr;
        }
        for (int i = 0; i < tabs->count(); ++i) {
            const QWidget *page = tabs->widget(i);
            auto form = page->findChild<QWidget *>(QStringLiteral("mVacationEditWidget"));
            auto stack = page->findChild<QStackedWidget *>(QStringLiteral("mStackWidget"));
            // A page counts as answered when its edit form is enabled or its stack shows page 1.
            // One page with neither is enough to keep the whole dialog waiting.
            if (!(form && form->isEnabled()) && !(stack && stack->currentIndex() == 1)) {
                return nullptr;
            }
        }
        return dialog;
    }
    return nullptr;
}

// Every script name the servers listed, hidden ones too.
int listedScriptCount(const QTreeWidget *tree)
{
    int count = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        // An item without a list yields an invalid value, which converts to an empty list and adds
        // 0. Lists of 3 and 2 names beside one failed account give 5.
        count += int(tree->topLevelItem(i)->data(0, ZSieveUi::ManageSieveWidget::ScriptListRole).toStringList().size());
    }
    return count;
}

// Whether the report has come to its end: every listed script shown and the last piece ended.
bool reportComplete(const QString &report, int scripts)
{
    // The headings alone would match as soon as the last script begins, so the closing blank line
    // is required too. With 5 scripts, four headings or a fifth without that ending both give
    // false; with 0 scripts only the ending counts.
    return report.count(QStringLiteral("Contents of script '")) == scripts && report.endsWith(QLatin1String("\n\n"));
}

// Builds the tour as steps of a name, an action that begins the step and a check that returns the
// widget to picture, or null to be asked again. The order matters: diagnostics counts the scripts
// of the tree settled in the first step, and the editor steps need the dialog, selection and
// editor left by the steps before them. The lambdas copy the window pointer, so the window must
// outlive the tour.
QList<ScreenshotTour::Step> tourSteps(HostWindow *window, int accounts)
{
    QTreeWidget *tree = window->tree()->treeView();
    return {
        {QStringLiteral("host-tree"), {}, [=]() -> QWidget * {
             // This step has no action: the window's constructor has already made the tree, and
             // only its end is awaited.
             return treeSettled(tree, accounts) ? window : nullptr;
         }},
        {QStringLiteral("host-diagnostics"), [=] {
             window->showDiagnostics();
         }, [=]() -> QWidget * {
             ZSieveUi::SieveDebugDialog *dialog = window->diagnostics();
             // The expected number comes from the main tree, not from the report, so a report that
             // is still growing cannot pass for a whole one.
             if (!dialog || !reportComplete(dialog->reportText(), listedScriptCount(tree))) {
                 return nullptr;
             }
             // The view follows the report to its end; its beginning tells more.
             if (auto view = dialog->findChild<QPlainTextEdit *>()) {
                 view->verticalScrollBar()->setValue(0);
             }
             return dialog;
         }},
        {QStringLiteral("host-vacation"), [=] {
             window->findChild<QPushButton *>(QStringLiteral("vacation"))->click();
         }, []() -> QWidget * {
             return settledVacationDialog();
         }},
        {QStringLiteral("host-scripts"), [=] {
             window->showScripts();
         }, [=]() -> QWidget * {
             ZSieveUi::ManageSieveScriptsDialog *dialog = window->scripts();
             auto scriptsTree = dialog ? dialog->findChild<ZSieveUi::ManageSieveWidget *>() : nullptr;
             // The dialog has a server tree of its own, filled separately from the main window's,
             // so it is awaited by the same test.
             if (!scriptsTree || !treeSettled(scriptsTree->treeView(), accounts)) {
                 return nullptr;
             }
             // The first account's active script chosen, the buttons for it enabled.
             QTreeWidgetItem *server = scriptsTree->treeView()->topLevelItem(0);
             // The first script stands in when none is checked.
             QTreeWidgetItem *script = server->child(0);
             for (int i = 0; i < server->childCount(); ++i) {
                 if (server->child(i)->checkState(0) == Qt::Checked) {
                     script = server->child(i);
                 }
             }
             // The next step clicks the edit button, which acts on this selection.
             scriptsTree->treeView()->setCurrentItem(script);
             return dialog;
         }},
        {QStringLiteral("host-editor-text"), [=] {
             window->scripts()->findChild<QPushButton *>(QStringLiteral("editscript"))->click();
         }, []() -> QWidget * {
             ZSieveUi::SieveEditor *editor = shownEditor();
             // The editor can be visible before its script has arrived; an empty text means keep
             // waiting, so that the picture shows the script.
             return editor && !editor->script().isEmpty() ? editor : nullptr;
         }},
        {QStringLiteral("host-editor-graphical"), [] {
             // The editor's mode switch, as the user finds it in the toolbar.
             for (QAction *action : shownEditor()->findChildren<QAction *>()) {
                 // Found by its visible text, so a changed label leaves the mode as it is. The
                 // loop stops at the first match, since a second trigger could switch back.
                 if (action->text() == QLatin1String("Simple Mode")) {
                     action->trigger();
                     break;
                 }
             }
         }, []() -> QWidget * {
             ZSieveUi::SieveEditor *editor = shownEditor();
             auto editorWidget = editor ? editor->findChild<ZSieveUi::SieveEditorWidget *>() : nullptr;
             // The mode is read back and not assumed. If the switch does not happen, this stays
             // null until the tour gives up on the step.
             return editorWidget && editorWidget->mode() == ZSieveUi::SieveEditorWidget::GraphicalMode ? editor : nullptr;
         }},
    };
}

void printTree(const QTreeWidget *tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        out() << item->text(0) << ":" << Qt::endl;
        for (int j = 0; j < item->childCount(); ++j) {
            const QTreeWidgetItem *script = item->child(j);
            // Only checkable children are scripts; a message row has no check state to ask for and
            // is printed without a mark.
            const bool active = (script->flags() & Qt::ItemIsUserCheckable) && script->checkState(0) == Qt::Checked;
            out() << "  " << script->text(0) << (active ? " (active)" : "") << Qt::endl;
        }
    }
}
}

// Sets everything up before the window is made, because the window's constructor already starts
// the out-of-office check, which needs the account settings, instances and passwords. Wrong
// arguments end with 2, a settings service that does not start with 1.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zsieve-host"));
    // Icons a desktop without that theme lacks.
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the Sieve scripts of mail accounts as a mail program would."));
    parser.addHelpOption();
    QCommandLineOption caFile(QStringLiteral("ca-file"), QStringLiteral("Trust the server certificates in <file>."), QStringLiteral("file"));
    QCommandLineOption passwordStdin(QStringLiteral("password-stdin"), QStringLiteral("Read one password per account, a line each, from standard input."));
    QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Print every account's scripts once they are listed, then quit."));
    QCommandLineOption screenshots(QStringLiteral("screenshots"), QStringLiteral("Walk through the main steps, save a picture of each into <folder>, then quit."), QStringLiteral("folder"));
    parser.addOptions({caFile, passwordStdin, list, screenshots});
    parser.addPositionalArgument(QStringLiteral("accounts"), QStringLiteral("user@server:port, one or more"), QStringLiteral("account..."));
    parser.process(app);

    // Captures user, server and an optional port. The five digits allow up to 99999, so the range
    // is checked separately: user@server gives 4190, user@server:2000 gives 2000, and
    // user@server:70000 matches but is refused below.
    static const QRegularExpression accountPattern(QStringLiteral("^([^@\\s]+)@([^:@\\s]+)(?::(\\d{1,5}))?$"));
    QList<Account> accounts;
    for (const QString &argument : parser.positionalArguments()) {
        const QRegularExpressionMatch match = accountPattern.match(argument);
        const int port = match.captured(3).isEmpty() ? 4190 : match.captured(3).toInt();
        // Without a match the captures are empty and port is 4190, a valid number, so the match
        // itself must be tested as well.
        if (!match.hasMatch() || port < 1 || port > 65535) {
            err() << "not an account (user@server:port): " << argument << Qt::endl;
            return 2;
        }
        accounts.append({match.captured(1), match.captured(2), port, {}, {}});
    }
    if (accounts.isEmpty()) {
        // Ends the program, so the code below can count on at least one account.
        parser.showHelp(2);
    }
    if (parser.isSet(caFile) && !Example::trustCertificateFile(parser.value(caFile))) {
        return 2;
    }

    // Declared before the window so that it is destroyed after it; the window and its dialogs hold
    // plain pointers to it.
    HostPasswords passwords;
    auto instances = new HostInstances;
    // A list, because its elements stay in place as it grows; a vector would have to move services
    // that are already started. They live until main() returns, as long as the window can ask for
    // settings.
    std::list<MoskCommon::ImapResourceSettingsService> services;
    QList<HostManageSieveWidget::Account> treeAccounts;
    // One stream for all accounts: it reads ahead into its buffer, so a new stream per account
    // could lose the lines already taken.
    QTextStream in(stdin);
    for (int i = 0; i < accounts.size(); ++i) {
        // A reference, so that the identifier and password are stored in the list and not in a
        // copy.
        Account &account = accounts[i];
        // The process number keeps hosts running side by side apart, the index the accounts of one
        // host: in process 1200 the second account becomes storra_imap_resource_1200_1.
        account.identifier = QStringLiteral("storra_imap_resource_%1_%2").arg(QCoreApplication::applicationPid()).arg(i);
        if (parser.isSet(passwordStdin)) {
            // Lines belong to accounts by position. When the input ends early, readLine() returns
            // a null string, and the remaining accounts are left without a password.
            account.password = in.readLine();
            passwords.passwords.insert(account.identifier, account.password);
        }
        MoskCommon::ImapResourceSettingsService &service = services.emplace_back(account.identifier);
        // The values are set before start(), so the service has them from the moment it runs.
        service.setValues({
            {QStringLiteral("sieveSupport"), true},
            {QStringLiteral("sieveReuseConfig"), true},
            {QStringLiteral("imapServer"), account.server},
            {QStringLiteral("userName"), account.user},
            {QStringLiteral("sievePort"), account.port},
            {QStringLiteral("safety"), QStringLiteral("STARTTLS")},
        });
        if (!service.start()) {
            err() << service.errorString() << Qt::endl;
            return 1;
        }
        // The instance and the tree entry get the same name and identifier, so both lead to the
        // same settings and password.
        instances->add(account);
        treeAccounts.append({HostInstances::name(account), account.identifier});
    }
    // The manager owns the list from now on.
    ZSieveCore::SieveImapInstanceInterfaceManager::self()->setSieveImapInstanceInterface(instances);

    HostWindow window(treeAccounts, &passwords);
    window.show();
    if (parser.isSet(list)) {
        QTreeWidget *tree = window.tree()->treeView();
        const int count = int(accounts.size());
        // The lambda is copied into each connection, so the flag is shared through a pointer; a
        // plain bool would be separate in each copy, and the tree could be printed twice.
        auto check = [tree, count, printed = std::make_shared<bool>(false)] {
            if (!*printed && treeSettled(tree, count)) {
                *printed = true;
                printTree(tree);
                QCoreApplication::exit(0);
            }
        };
        // Queued, so that check() runs after the change that raised the signal is complete; a row
        // is inserted before its text, flags and data are all set. Both signals are needed, as a
        // listing adds rows and an item's end can show in its data alone.
        QObject::connect(tree->model(), &QAbstractItemModel::dataChanged, &window, check, Qt::QueuedConnection);
        QObject::connect(tree->model(), &QAbstractItemModel::rowsInserted, &window, check, Qt::QueuedConnection);
        // A server that never answers must not keep a scripted run waiting.
        QTimer::singleShot(60000, &window, [] {
            err() << "the accounts were not listed in time" << Qt::endl;
            // Takes effect only while the event loop still runs, so a listing printed earlier
            // keeps its exit code of 0.
            QCoreApplication::exit(1);
        });
    }
    if (parser.isSet(screenshots)) {
        // Owned by the window, which outlives the event loop, so the pointers in the steps stay
        // valid while the tour runs.
        auto tour = new ScreenshotTour(parser.value(screenshots), tourSteps(&window, int(accounts.size())), &window);
        tour->start();
    }
    // The timers, queued checks and server answers set up above are handled from here on. The
    // result is the code passed to exit(), by the listing or by the tour.
    return app.exec();
}
