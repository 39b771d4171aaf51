#include "jobwatcher.h"

#include <QLoggingCategory>
#include <QSslConfiguration>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace ZSieveTest
{
int JobWatcher::sFinishCounter = 0;

JobWatcher::JobWatcher(ZManageSieve::SieveJob *job, QObject *parent)
    : QObject(parent)
{
    using ZManageSieve::SieveJob;
    connect(job, &SieveJob::item, this, [this](SieveJob *, const QString &name, bool isActive) {
        signalOrder << QStringLiteral("item");
        items << name;
        itemActive << isActive;
    });
    connect(job, &SieveJob::result, this, [this](SieveJob *, bool ok, const QString &text, bool isActive) {
        signalOrder << QStringLiteral("result");
        ++resultCount;
        success = ok;
        script = text;
        active = isActive;
    });
    connect(job, &SieveJob::gotScript, this, [this](SieveJob *emitter, bool ok, const QString &text, bool isActive) {
        signalOrder << QStringLiteral("gotScript");
        script = text;
        active = isActive;
        end(emitter, ok);
    });
    connect(job, &SieveJob::gotList, this, [this](SieveJob *emitter, bool ok, const QStringList &list, const QString &activeName) {
        signalOrder << QStringLiteral("gotList");
        scriptList = list;
        activeScript = activeName;
        end(emitter, ok);
    });
}

void JobWatcher::end(ZManageSieve::SieveJob *job, bool ok)
{
    ++finalCount;
    finished = true;
    success = ok;
    errorString = job->errorString();
    fileExists = job->fileExists();
    capabilities = job->sieveCapabilities();
    finishOrder = sFinishCounter++;
    Q_EMIT ended();
}

bool JobWatcher::wait(int timeoutMs)
{
    return waitAll({this}, timeoutMs);
}

bool JobWatcher::waitAll(const QList<JobWatcher *> &watchers, int timeoutMs)
{
    // A real event loop that ends with the last job, not a polling wait.
    const auto done = [&watchers] {
        return std::all_of(watchers.cbegin(), watchers.cend(), [](const JobWatcher *watcher) {
            return watcher->finished;
        });
    };
    if (done()) {
        return true;
    }
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (JobWatcher *watcher : watchers) {
        QObject::connect(watcher, &JobWatcher::ended, &loop, [&loop, &done] {
            if (done()) {
                loop.quit();
            }
        });
    }
    timeout.start(timeoutMs);
    loop.exec();
    return done();
}

std::unique_ptr<JobWatcher> runJob(ZManageSieve::SieveJob *job, int timeoutMs)
{
    auto watcher = std::make_unique<JobWatcher>(job);
    if (!watcher->wait(timeoutMs)) {
        qWarning("job did not finish in time");
    }
    return watcher;
}

void trustCertificates(const QString &path)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(path));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

QUrl withQuery(QUrl url, const QString &query)
{
    url.setQuery(query);
    return url;
}

QVariant typedCredentials(const QString &user, const QString &password)
{
    QVariantMap typed;
    typed.insert(QStringLiteral("username"), user);
    typed.insert(QStringLiteral("password"), password);
    typed.insert(QStringLiteral("keep"), false);
    return typed;
}

QuestionRecorder::QuestionRecorder()
{
    ZModalAnswerer::install([this](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        questions << question;
        for (qsizetype i = 0; i < mAnswers.size(); ++i) {
            if (mAnswers.at(i).first == question.kind) {
                return mAnswers.takeAt(i).second;
            }
        }
        return QVariant();
    });
}

QuestionRecorder::~QuestionRecorder()
{
    // Back to the test main's refusing answerer.
    ZModalAnswerer::install([](const ZModalAnswerer::Question &question) -> std::optional<QVariant> {
        qWarning("unexpected modal question refused: %s / %s", qPrintable(question.title), qPrintable(question.text));
        return QVariant();
    });
}

void QuestionRecorder::answer(ZModalAnswerer::Kind kind, const std::optional<QVariant> &answer)
{
    mAnswers.append({kind, answer});
}

int QuestionRecorder::count(ZModalAnswerer::Kind kind) const
{
    return int(std::count_if(questions.cbegin(), questions.cend(), [kind](const ZModalAnswerer::Question &question) {
        return question.kind == kind;
    }));
}

}
