// Measures SieveJob against the floor of a single-threaded client that speaks the raw
// protocol, both against one private Dovecot server:
//   (a) get jobs of a small script over one shared session, (b) the same requests raw, and
//   again by a second raw client, which shows how far two equal clients differ in one run,
//   each round of (a) and (b) on new connections for all clients,
//   (c) uploads and fetches of a 1 MiB script,
//   (d) what a hand-over between two threads costs on this machine.
//   bench_managesieve [--count N] [--large-count N]

#include "dovecotserver.h"
#include "sievejob.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTextStream>
#include <QTimer>
#include <QUrlQuery>

#include <sasl/sasl.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using ZManageSieve::SieveJob;

namespace
{
// CPU time of this process, all threads: on a loaded machine it does not grow with the
// time a thread waits for a core, which the wall clock does.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Measurement {
    QString name;
    int jobs = 0;
    double totalMs = 0;
    double cpuMs = 0;
    std::vector<double> latenciesMs;
    qint64 bytesPerJob = 0;
    bool ok = true;

    double perJobMs() const
    {
        return jobs ? totalMs / jobs : 0;
    }
    double cpuPerJobMs() const
    {
        return jobs ? cpuMs / jobs : 0;
    }
    double medianMs() const
    {
        if (latenciesMs.empty()) {
            return 0;
        }
        std::vector<double> sorted = latenciesMs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    // Adds a round of the same run.
    void add(const Measurement &round)
    {
        name = round.name;
        jobs += round.jobs;
        totalMs += round.totalMs;
        cpuMs += round.cpuMs;
        latenciesMs.insert(latenciesMs.end(), round.latenciesMs.begin(), round.latenciesMs.end());
        bytesPerJob = round.bytesPerJob;
        ok = ok && round.ok;
    }
};

// The job running in runJob(), for the one timer that limits the time of each. A timer of
// its own for each job would add its set-up to every job measured, which the raw client,
// waiting in poll with a time-out, does not pay.
struct RunningJob {
    QEventLoop *loop = nullptr;
    QElapsedTimer started;
};

RunningJob &runningJob()
{
    static RunningJob running;
    return running;
}

void startJobWatchdog(QTimer *watchdog)
{
    watchdog->setInterval(1000);
    QObject::connect(watchdog, &QTimer::timeout, [] {
        RunningJob &running = runningJob();
        if (running.loop && running.started.hasExpired(60000)) {
            running.loop->quit();
        }
    });
    watchdog->start();
}

// Lets the event loop run for a while, so that what the server and the session do meanwhile
// is seen.
void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs one job to its end in a real event loop; false when it failed or took too long.
bool runJob(SieveJob *job, QString *script = nullptr)
{
    bool success = false;
    QEventLoop loop;
    QObject::connect(job, &SieveJob::result, &loop, [&](SieveJob *, bool ok, const QString &text, bool) {
        success = ok;
        if (script) {
            *script = text;
        }
        loop.quit();
    });
    RunningJob &running = runningJob();
    running.loop = &loop;
    running.started.start();
    loop.exec();
    running.loop = nullptr;
    return success;
}

Measurement libraryGets(const QUrl &url, int count, const QString &name, const QString &expected)
{
    Measurement m;
    m.name = name;
    m.jobs = count;
    m.bytesPerJob = expected.toUtf8().size();
    QElapsedTimer total;
    total.start();
    const double cpuStart = processCpuMs();
    for (int i = 0; i < count; ++i) {
        QElapsedTimer one;
        one.start();
        QString text;
        m.ok = runJob(SieveJob::get(url), &text) && text == expected && m.ok;
        m.latenciesMs.push_back(one.nsecsElapsed() / 1e6);
    }
    m.totalMs = total.nsecsElapsed() / 1e6;
    m.cpuMs = processCpuMs() - cpuStart;
    return m;
}

Measurement libraryQueuedGets(const QUrl &url, int count)
{
    Measurement m;
    m.name = QStringLiteral("(a) library, all queued at once");
    m.jobs = count;
    int done = 0;
    QEventLoop loop;
    QElapsedTimer total;
    total.start();
    const double cpuStart = processCpuMs();
    for (int i = 0; i < count; ++i) {
        SieveJob *job = SieveJob::get(url);
        QObject::connect(job, &SieveJob::result, &loop, [&](SieveJob *, bool ok) {
            m.ok = m.ok && ok;
            if (++done == count) {
                loop.quit();
            }
        });
    }
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    m.totalMs = total.nsecsElapsed() / 1e6;
    m.cpuMs = processCpuMs() - cpuStart;
    m.ok = m.ok && done == count;
    return m;
}

Measurement libraryPuts(const QUrl &url, int count, const QString &script)
{
    Measurement m;
    m.name = QStringLiteral("(c) library put 1 MiB");
    m.jobs = count;
    m.bytesPerJob = script.toUtf8().size();
    QElapsedTimer total;
    total.start();
    const double cpuStart = processCpuMs();
    for (int i = 0; i < count; ++i) {
        QElapsedTimer one;
        one.start();
        m.ok = runJob(SieveJob::put(url, script, false, false)) && m.ok;
        m.latenciesMs.push_back(one.nsecsElapsed() / 1e6);
    }
    m.totalMs = total.nsecsElapsed() / 1e6;
    m.cpuMs = processCpuMs() - cpuStart;
    return m;
}

// The floor: one blocking socket in this thread, no session, no jobs, no worker.
class RawClient
{
public:
    bool connectAndLogin(const QString &host, quint16 port, const QString &user, const QString &password)
    {
        mUser = user.toUtf8();
        mPassword = password.toUtf8();
        mSocket.connectToHost(host, port);
        if (!mSocket.waitForConnected(10000) || !readUntilStatus().startsWith("OK")) {
            return false;
        }
        writeLine("STARTTLS");
        if (!readUntilStatus().startsWith("OK")) {
            return false;
        }
        mSocket.startClientEncryption();
        if (!mSocket.waitForEncrypted(10000) || !readUntilStatus().startsWith("OK")) {
            return false;
        }
        return login();
    }

    // LISTSCRIPTS and GETSCRIPT, as a get job sends them.
    bool get(const QByteArray &name, QByteArray *body)
    {
        writeLine("LISTSCRIPTS");
        if (!readUntilStatus().startsWith("OK")) {
            return false;
        }
        writeLine("GETSCRIPT \"" + name + '"');
        mLiteral.clear();
        const bool ok = readUntilStatus().startsWith("OK");
        *body = mLiteral;
        return ok;
    }

    bool put(const QByteArray &name, const QByteArray &text)
    {
        writeLine("PUTSCRIPT \"" + name + "\" {" + QByteArray::number(text.size()) + "+}");
        writeLine(text);
        return readUntilStatus().startsWith("OK");
    }

private:
    static int saslSimple(void *context, int id, const char **result, unsigned *length)
    {
        auto *self = static_cast<RawClient *>(context);
        if (id != SASL_CB_USER && id != SASL_CB_AUTHNAME) {
            return SASL_BADPARAM;
        }
        *result = self->mUser.constData();
        if (length) {
            *length = unsigned(self->mUser.size());
        }
        return SASL_OK;
    }

    static int saslSecret(sasl_conn_t *, void *context, int id, sasl_secret_t **secret)
    {
        auto *self = static_cast<RawClient *>(context);
        if (id != SASL_CB_PASS) {
            return SASL_BADPARAM;
        }
        self->mSecret.resize(sizeof(sasl_secret_t) + self->mPassword.size());
        auto *value = reinterpret_cast<sasl_secret_t *>(self->mSecret.data());
        value->len = self->mPassword.size();
        std::memcpy(value->data, self->mPassword.constData(), self->mPassword.size());
        *secret = value;
        return SASL_OK;
    }

    bool login()
    {
        sasl_callback_t callbacks[] = {
            {SASL_CB_USER, reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(&RawClient::saslSimple)), this},
            {SASL_CB_AUTHNAME, reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(&RawClient::saslSimple)), this},
            {SASL_CB_PASS, reinterpret_cast<int (*)()>(reinterpret_cast<void (*)()>(&RawClient::saslSecret)), this},
            {SASL_CB_LIST_END, nullptr, nullptr},
        };
        sasl_client_init(nullptr);
        sasl_conn_t *connection = nullptr;
        if (sasl_client_new("sieve", "127.0.0.1", nullptr, nullptr, callbacks, 0, &connection) != SASL_OK) {
            return false;
        }
        const char *output = nullptr;
        unsigned length = 0;
        const char *mechanism = nullptr;
        const int result = sasl_client_start(connection, "PLAIN", nullptr, &output, &length, &mechanism);
        const QByteArray initial(output, int(length));
        sasl_dispose(&connection);
        if (result != SASL_OK && result != SASL_CONTINUE) {
            return false;
        }
        writeLine("AUTHENTICATE \"PLAIN\" \"" + initial.toBase64() + '"');
        return readUntilStatus().startsWith("OK");
    }

    void writeLine(const QByteArray &line)
    {
        mSocket.write(line);
        mSocket.write("\r\n");
    }

    QByteArray readLine()
    {
        while (!mSocket.canReadLine()) {
            if (!mSocket.waitForReadyRead(30000)) {
                return {};
            }
        }
        return mSocket.readLine();
    }

    // Reads lines and literals up to the next OK, NO or BYE line.
    QByteArray readUntilStatus()
    {
        for (int guard = 0; guard < 100000; ++guard) {
            QByteArray line = readLine();
            if (line.isEmpty()) {
                return {};
            }
            line.chop(2);
            if (line.endsWith('}')) {
                const qsizetype brace = line.lastIndexOf('{');
                qint64 size = line.mid(brace + 1, line.size() - brace - 2).toLongLong();
                QByteArray literal;
                while (size > 0) {
                    if (mSocket.bytesAvailable() == 0 && !mSocket.waitForReadyRead(30000)) {
                        return {};
                    }
                    const QByteArray chunk = mSocket.read(size);
                    literal += chunk;
                    size -= chunk.size();
                }
                mLiteral = literal;
                continue;
            }
            if (line.startsWith("OK") || line.startsWith("NO") || line.startsWith("BYE")) {
                return line;
            }
        }
        return {};
    }

    QSslSocket mSocket;
    QByteArray mUser;
    QByteArray mPassword;
    QByteArray mSecret;
    QByteArray mLiteral;
};

Measurement rawGets(RawClient &client, const QByteArray &name, int count, const QString &label, const QByteArray &expected)
{
    Measurement m;
    m.name = label;
    m.jobs = count;
    m.bytesPerJob = expected.size();
    QElapsedTimer total;
    total.start();
    const double cpuStart = processCpuMs();
    for (int i = 0; i < count; ++i) {
        QElapsedTimer one;
        one.start();
        QByteArray body;
        m.ok = client.get(name, &body) && body == expected && m.ok;
        m.latenciesMs.push_back(one.nsecsElapsed() / 1e6);
    }
    m.totalMs = total.nsecsElapsed() / 1e6;
    m.cpuMs = processCpuMs() - cpuStart;
    return m;
}

Measurement rawPuts(RawClient &client, const QByteArray &name, int count, const QByteArray &text)
{
    Measurement m;
    m.name = QStringLiteral("(c) raw client put 1 MiB");
    m.jobs = count;
    m.bytesPerJob = text.size();
    QElapsedTimer total;
    total.start();
    const double cpuStart = processCpuMs();
    for (int i = 0; i < count; ++i) {
        QElapsedTimer one;
        one.start();
        m.ok = client.put(name, text) && m.ok;
        m.latenciesMs.push_back(one.nsecsElapsed() / 1e6);
    }
    m.totalMs = total.nsecsElapsed() / 1e6;
    m.cpuMs = processCpuMs() - cpuStart;
    return m;
}

// The median time for one thread to wake another through an event descriptor and be woken
// back, both having slept for idleUs before: what every hand-over between the caller's thread
// and the session's worker costs on this machine, beside what the raw client never pays.
// Negative when it could not be measured.
double wakeRoundTripUs(int idleUs, int count)
{
    const int there = eventfd(0, EFD_CLOEXEC);
    const int back = eventfd(0, EFD_CLOEXEC);
    if (there < 0 || back < 0) {
        for (const int fd : {there, back}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        return -1;
    }
    const auto waitOn = [](int fd) {
        pollfd entry{fd, POLLIN, 0};
        quint64 value = 0;
        return poll(&entry, 1, 10000) == 1 && read(fd, &value, sizeof value) == sizeof value;
    };
    const auto signal = [](int fd) {
        const quint64 one = 1;
        return write(fd, &one, sizeof one) == sizeof one;
    };
    std::thread other([&] {
        for (int i = 0; i < count && waitOn(there) && signal(back); ++i) {
        }
    });
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const timespec idle{0, idleUs * 1000L};
        nanosleep(&idle, nullptr);
        QElapsedTimer one;
        one.start();
        if (!signal(there) || !waitOn(back)) {
            break;
        }
        times.push_back(one.nsecsElapsed() / 1e3);
    }
    other.join();
    close(there);
    close(back);
    if (int(times.size()) < count) {
        return -1;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void print(QTextStream &out, const Measurement &m, const Measurement *floor)
{
    QString throughput;
    if (m.bytesPerJob > 100000) {
        throughput = QStringLiteral("%1 MiB/s").arg(m.bytesPerJob * m.jobs / (1024.0 * 1024.0) / (m.totalMs / 1000.0), 0, 'f', 1);
    } else {
        throughput = QStringLiteral("%1 jobs/s").arg(m.jobs / (m.totalMs / 1000.0), 0, 'f', 0);
    }
    const auto ratio = [floor](double value, double floorValue) {
        return floor ? QStringLiteral("%1x").arg(value / floorValue, 0, 'f', 2) : QStringLiteral("floor");
    };
    const bool hasMedian = !m.latenciesMs.empty() && (!floor || !floor->latenciesMs.empty());
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10\n")
               .arg(m.name, -36)
               .arg(m.jobs, 6)
               .arg(QString::number(m.totalMs, 'f', 1), 10)
               .arg(QString::number(m.perJobMs(), 'f', 3), 10)
               .arg(m.latenciesMs.empty() ? QStringLiteral("-") : QString::number(m.medianMs(), 'f', 3), 10)
               .arg(throughput, 14)
               .arg(ratio(m.totalMs, floor ? floor->totalMs : 0), 8)
               .arg(hasMedian ? ratio(m.medianMs(), floor ? floor->medianMs() : 0) : QStringLiteral("-"), 8)
               .arg(QString::number(m.cpuPerJobMs(), 'f', 3), 10)
               .arg(ratio(m.cpuMs, floor ? floor->cpuMs : 0), 8)
        << (m.ok ? "" : "   (FAILED)\n");
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption countOption(QStringLiteral("count"), QStringLiteral("Number of small get jobs."), QStringLiteral("n"), QStringLiteral("500"));
    QCommandLineOption largeOption(QStringLiteral("large-count"), QStringLiteral("Number of 1 MiB puts and gets."), QStringLiteral("n"), QStringLiteral("10"));
    parser.addOption(countOption);
    parser.addOption(largeOption);
    parser.process(app);
    const int count = qMax(1, parser.value(countOption).toInt());
    const int largeCount = qMax(1, parser.value(largeOption).toInt());

    QTextStream out(stdout);
    const QString reason = ZSieveTest::DovecotServer::unavailableReason();
    if (!reason.isEmpty()) {
        out << "cannot run: " << reason << '\n';
        return 1;
    }
    ZSieveTest::DovecotServer server;
    if (!server.start()) {
        out << server.errorString() << '\n';
        return 1;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(QSslCertificate::fromPath(server.certificatePath()));
    QSslConfiguration::setDefaultConfiguration(configuration);

    const QByteArray small = "require \"fileinto\";\r\nif header :contains \"subject\" \"bench\" { fileinto \"bench\"; }\r\n";
    QByteArray large;
    for (int line = 0; large.size() < 1040000; ++line) {
        large += "# " + QByteArray::number(line).rightJustified(7, '0') + " a long script line to make up one mebibyte of text\r\n";
    }
    large += "keep;\r\n";
    server.putScript(QStringLiteral("alice"), QStringLiteral("small"), small);

    QTimer watchdog;
    startJobWatchdog(&watchdog);

    QUrl base = server.url(QStringLiteral("alice"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("x-mech"), QStringLiteral("PLAIN"));
    base.setQuery(query);
    QUrl smallUrl = base;
    smallUrl.setPath(QStringLiteral("/small"));
    QUrl largeUrl = base;
    largeUrl.setPath(QStringLiteral("/large"));

    // The session is logged in before anything is measured, as the raw clients are.
    if (!runJob(SieveJob::list(base))) {
        out << "the library could not log in\n";
        return 1;
    }
    std::unique_ptr<RawClient> raw;
    std::unique_ptr<RawClient> secondRaw;
    const auto connectRawClients = [&] {
        for (std::unique_ptr<RawClient> *client : {&raw, &secondRaw}) {
            client->reset(new RawClient);
            if (!(*client)->connectAndLogin(server.host(), server.port(), QStringLiteral("alice"), server.password(QStringLiteral("alice")))) {
                return false;
            }
        }
        return true;
    };
    if (!connectRawClients()) {
        out << "the raw client could not log in\n";
        return 1;
    }
    // Each connection has server processes of its own, and where the machine runs them, next
    // to which client thread, moves a client's time by up to a third. Every round therefore
    // starts on new connections for all clients, so that a run averages over many such
    // placements rather than keeping the one its first connection drew.
    const auto reconnectAll = [&] {
        if (!server.runDoveadm({QStringLiteral("kick"), QStringLiteral("alice")})) {
            return false;
        }
        // The kick only signals the server processes. One that has not ended yet could still
        // answer the list below, and the round would start on a connection about to close, so
        // the server's own count of the user's connections is waited down to none first.
        bool closed = false;
        for (int check = 0; check < 100 && !closed; ++check) {
            QByteArray who;
            if (!server.runDoveadm({QStringLiteral("who"), QStringLiteral("-1"), QStringLiteral("alice")}, {}, &who)) {
                return false;
            }
            closed = true;
            for (const QByteArray &line : who.split('\n')) {
                closed = closed && !line.startsWith("alice ");
            }
            if (!closed) {
                runEventsFor(50);
            }
        }
        if (!closed) {
            return false;
        }
        // The session learns of the closing from its socket; a job sent before that fails,
        // and the next one connects anew.
        bool listed = false;
        for (int attempt = 0; attempt < 20 && !listed; ++attempt) {
            runEventsFor(50);
            listed = runJob(SieveJob::list(base));
        }
        return listed && connectRawClients();
    };
    // One get by each client on its new connection warms up caches on both ends.
    const auto warmUp = [&] {
        QByteArray ignored;
        return runJob(SieveJob::get(smallUrl)) && raw->get("small", &ignored) && secondRaw->get("small", &ignored);
    };

    // The load of a shared machine comes and goes: the runs take turns in rounds, each in a
    // different order, so that all of them meet the same conditions.
    Measurement rawSmall;
    Measurement secondRawSmall;
    Measurement libSmall;
    Measurement libQueued;
    const int rounds = qMin(count, 12);
    for (int round = 0; round < rounds; ++round) {
        const int jobs = count / rounds + (round < count % rounds ? 1 : 0);
        if (round > 0 && !reconnectAll()) {
            out << "new connections could not be made for round " << round + 1 << '\n';
            return 1;
        }
        // A failing warm-up says the connections are unusable; the round would only fail.
        if (!warmUp()) {
            out << "the warm-up gets failed in round " << round + 1 << '\n';
            return 1;
        }
        const std::function<void()> runs[] = {
            [&] {
                rawSmall.add(rawGets(*raw, "small", jobs, QStringLiteral("(b) raw client, small gets"), small));
            },
            [&] {
                libSmall.add(libraryGets(smallUrl, jobs, QStringLiteral("(a) library, small gets in turn"), QString::fromUtf8(small)));
            },
            [&] {
                secondRawSmall.add(rawGets(*secondRaw, "small", jobs, QStringLiteral("(b) second raw client, same gets"), small));
            },
            [&] {
                libQueued.add(libraryQueuedGets(smallUrl, jobs));
            },
        };
        const int runCount = int(std::size(runs));
        for (int i = 0; i < runCount; ++i) {
            runs[(round + i) % runCount]();
        }
    }

    const QString largeText = QString::fromUtf8(large);
    const Measurement rawPut = rawPuts(*raw, "large", largeCount, large);
    const Measurement libPut = libraryPuts(largeUrl, largeCount, largeText);
    const Measurement rawGet = rawGets(*raw, "large", largeCount, QStringLiteral("(c) raw client get 1 MiB"), large);
    const Measurement libGet = libraryGets(largeUrl, largeCount, QStringLiteral("(c) library get 1 MiB"), largeText);

    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10\n")
               .arg(QStringLiteral("run"), -36)
               .arg(QStringLiteral("jobs"), 6)
               .arg(QStringLiteral("total ms"), 10)
               .arg(QStringLiteral("ms/job"), 10)
               .arg(QStringLiteral("median"), 10)
               .arg(QStringLiteral("throughput"), 14)
               .arg(QStringLiteral("vs raw"), 8)
               .arg(QStringLiteral("median"), 8)
               .arg(QStringLiteral("cpu ms/job"), 10)
               .arg(QStringLiteral("cpu"), 8);
    print(out, rawSmall, nullptr);
    print(out, secondRawSmall, &rawSmall);
    print(out, libSmall, &rawSmall);
    print(out, libQueued, &rawSmall);
    print(out, rawPut, nullptr);
    print(out, libPut, &rawPut);
    print(out, rawGet, nullptr);
    print(out, libGet, &rawGet);
    const double shortWake = wakeRoundTripUs(50, 500);
    const double longWake = wakeRoundTripUs(400, 500);
    const bool wakeOk = shortWake >= 0 && longWake >= 0;
    out << QStringLiteral("(d) waking a thread and being woken back: %1 us after 0.05 ms asleep, %2 us after 0.4 ms\n")
               .arg(shortWake, 0, 'f', 1)
               .arg(longWake, 0, 'f', 1)
        << (wakeOk ? "" : "   (FAILED)\n");
    out << "The gets of (a) and (c) are get jobs: each lists the scripts and fetches one, as the raw client does.\n"
           "vs raw compares total times, median the median job, cpu this process's CPU time (all threads).\n"
           "The second raw client shows how far two equal clients differ in this run.\n";
    out.flush();
    const bool ok = rawSmall.ok && secondRawSmall.ok && libSmall.ok && libQueued.ok && rawPut.ok && libPut.ok && rawGet.ok && libGet.ok && wakeOk;
    return ok ? 0 : 1;
}
