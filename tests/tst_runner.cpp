// The program runner and the staging of the converter it runs.
#include "app/Main.h"
#include "join/ConverterReport.h"
#include "join/ConverterStaging.h"
#include "join/ShellExe.h"
#include "platform/Environment.h"
#include "platform/PlatformError.h"
#include "platform/ProcessLauncher.h"
#include "platform/Resources.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <climits>
#include <functional>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each value is 0x80040000 read as a signed 32-bit number, -2147221504, plus the number in its
// comment: -2147221504 + 53 = -2147221451.
constexpr qint32 FileNotFoundResult = -2147221451;     // 53 + 0x80040000
constexpr qint32 PermissionDeniedResult = -2147221434; // 70 + 0x80040000
constexpr qint32 InvalidCallResult = -2147221499;      // 5 + 0x80040000

// Quotes with ShellExe's own rule, so the lines built here split back through
// ProcessLauncher::splitCommandLine, as the quotedArgumentsRoundTrip rows check.
QString quoted(const QString& argument) {
    return ShellExe::QuoteArgument(argument);
}

// lstat reads the entry itself, so a link reports its own mode and not its target's; the mask
// keeps the permission bits with setuid, setgid and sticky, and -1 means the entry could not be
// read.
int modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

// Signal 0 only checks the process: success, or a failure other than ESRCH such as EPERM for
// another user's process, means it exists; a zombie not yet reaped also answers success, so false
// means ended and reaped.
bool processExists(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// Expects `action` to throw PlatformError with `number`.
bool throwsPlatformError(const std::function<void()>& action, int number, int* thrown) {
    // Any other exception type passes through to the test; when nothing is thrown *thrown is 0, so
    // a failure message shows 0 for no throw and the thrown number otherwise.
    try {
        action();
    } catch (const PlatformError& error) {
        *thrown = error.number();
        return error.number() == number;
    }
    *thrown = 0;
    return false;
}

// Sets an environment variable (or unsets it with std::nullopt) for one scope.
class EnvironmentValue {
public:
    // Records whether the variable was set and its old value before changing it; std::nullopt
    // unsets it.
    EnvironmentValue(const char* name, std::optional<QByteArray> value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Puts back the old value, or unsets the variable if it had none; two instances on the same
    // variable restore correctly only when they end in reverse order, which nested scopes give.
    ~EnvironmentValue() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept, not the characters, so the name must outlive the object; only string
    // literals are passed.
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestRunner : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Runner
    void windowStyleIsSettled_data();
    void windowStyleIsSettled();
    void missingWindowStyleIsTheDefault();
    void startFailureReturnsAtOnce_data();
    void startFailureReturnsAtOnce();
    void resultIsTheExitCode_data();
    void resultIsTheExitCode();
    void programOutlivingTheBoundIsKilled_data();
    void programOutlivingTheBoundIsKilled();
    void eventsAreDeliveredDuringTheWait_data();
    void eventsAreDeliveredDuringTheWait();
    void stopAsksTheProgramToEnd_data();
    void stopAsksTheProgramToEnd();
    void commandLineSplitsByThePlatformRules_data();
    void commandLineSplitsByThePlatformRules();
    void quotedArgumentsRoundTrip_data();
    void quotedArgumentsRoundTrip();
    void launcherWaitsWithoutBound();
    void launcherEndsItsProgramWhenItGoes();
    void argumentWithNulIsRefused();

    // Staging
    void tempFolderIsTempUnchanged_data();
    void tempFolderIsTempUnchanged();
    void withoutTempAPrivateFolderIsUsed_data();
    void withoutTempAPrivateFolderIsUsed();
    void unsafePrivateFolderIsRefused_data();
    void unsafePrivateFolderIsRefused();
    void unwritableTempThrows_data();
    void unwritableTempThrows();
    void nothingLoadedIsNotStaged();
    void resourceIsTheBuiltConverter();
    void unknownResourcesAreNotFound_data();
    void unknownResourcesAreNotFound();
    void stagedFileIsAnExecutableCopy();
    void stagingReplacesAnExistingFile_data();
    void stagingReplacesAnExistingFile();
    void stagedConverterRuns();
    void converterFailureComesAsOneRecord_data();
    void converterFailureComesAsOneRecord();
    void removalDeletesTheStagedFile();

private:
    // Made in init and deleted in cleanup, so each test function gets a fresh folder.
    QTemporaryDir* m_dir = nullptr;
    // Held in optional so init can emplace them and cleanup can restore the process's own values
    // with reset.
    std::optional<EnvironmentValue> m_temp;
    std::optional<EnvironmentValue> m_tmpdir;
    // Joins with '/', so path("") is the folder itself followed by a separator.
    QString path(const QString& relative) const { return m_dir->path() + QLatin1Char('/') + relative; }
};

void TestRunner::init() {
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // temp serves as TEMP and system-temp as TMPDIR, which the staging tests show is used when
    // TEMP is unset or empty.
    QVERIFY(QDir().mkpath(path(QStringLiteral("temp"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("system-temp"))));
    // Nothing a test does reaches the real temporary folders.
    m_temp.emplace("TEMP", QFile::encodeName(path(QStringLiteral("temp"))));
    m_tmpdir.emplace("TMPDIR", QFile::encodeName(path(QStringLiteral("system-temp"))));
    // The wait bound and the way of waiting are static state; 0 selects the default bound, as
    // programOutlivingTheBoundIsKilled checks, and both are set here and in cleanup so no test
    // inherits another's.
    ShellExe::setWaitBoundMilliseconds(0);
    ProcessLauncher::setDescriptorWaiting(true);
}

void TestRunner::cleanup() {
    ShellExe::setWaitBoundMilliseconds(0);
    ProcessLauncher::setDescriptorWaiting(true);
    // A test's own EnvironmentValue has by now put back init's values; these resets put back the
    // process's.
    m_temp.reset();
    m_tmpdir.reset();
    // Folders a test made unreadable must not stop the removal.
    QProcess::execute(QStringLiteral("chmod"),
                      {QStringLiteral("-R"), QStringLiteral("u+rwx"), m_dir->path()});
    delete m_dir;
    m_dir = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Runner

void TestRunner::windowStyleIsSettled_data() {
    // Styles 0 to 6 are handed on unchanged; any other value, even INT_MIN, is handed on as 6, the
    // default checked in missingWindowStyleIsTheDefault.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("handedOn");
    for (int style = 0; style <= 6; ++style)
        QTest::addRow("%d", style) << style << style;
    QTest::newRow("7") << 7 << 6;
    QTest::newRow("-1") << -1 << 6;
    QTest::newRow("1000") << 1000 << 6;
    QTest::newRow("INT_MIN") << INT_MIN << 6;
}

void TestRunner::windowStyleIsSettled() {
    QFETCH(int, style);
    QFETCH(int, handedOn);
    // A different style first, so that the check cannot see a value left from an earlier row.
    QCOMPARE(ShellExe::RunProgramAndWait(QStringLiteral("true"), handedOn == 3 ? 4 : 3), 0);
    QCOMPARE(ShellExe::RunProgramAndWait(QStringLiteral("true"), style), 0);
    // lastWindowStyle is static and reports the style of the latest start.
    QCOMPARE(ProcessLauncher::lastWindowStyle(), handedOn);
}

void TestRunner::missingWindowStyleIsTheDefault() {
    QCOMPARE(ShellExe::RunProgramAndWait(QStringLiteral("true"), 0), 0);
    QCOMPARE(ProcessLauncher::lastWindowStyle(), 0);
    // Called without a style, the runner hands on 6, DefaultWindowStyle, and the exit code 4 of sh
    // comes back as the result.
    QCOMPARE(ShellExe::RunProgramAndWait(QStringLiteral("sh -c \"exit 4\"")), 4);
    QCOMPARE(ProcessLauncher::lastWindowStyle(), 6);
    QCOMPARE(ShellExe::DefaultWindowStyle, 6);
}

void TestRunner::startFailureReturnsAtOnce_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<int>("result");
    // Names starting with @ are replaced in the test by the quoted full path inside the test
    // folder: "@plain" is a script without execute permission, "@" the folder itself.
    QTest::newRow("missing absolute path")
        << QStringLiteral("\"/nonexistent folder/no such program\" -out bmp \"x.png\"") << FileNotFoundResult;
    QTest::newRow("missing in PATH") << QStringLiteral("corvalith-no-such-program --help")
                                     << FileNotFoundResult;
    QTest::newRow("not executable") << QStringLiteral("@plain") << PermissionDeniedResult;
    QTest::newRow("a folder") << QStringLiteral("@") << PermissionDeniedResult;
    // An empty or all-blank line names no program at all and gives the invalid-call value.
    QTest::newRow("empty command line") << QString() << InvalidCallResult;
    QTest::newRow("blank command line") << QStringLiteral("   ") << InvalidCallResult;
}

void TestRunner::startFailureReturnsAtOnce() {
    QFETCH(QString, commandLine);
    QFETCH(int, result);
    // The script would run if it were executable; with read and write for the owner only, starting
    // it fails on permissions.
    QVERIFY(writeBytes(path(QStringLiteral("plain")), "#!/bin/sh\nexit 0\n"));
    QVERIFY(QFile::setPermissions(path(QStringLiteral("plain")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (commandLine.startsWith(QLatin1Char('@'))) commandLine = quoted(path(commandLine.mid(1)));

    // A failed start waits for nothing: not even pending events get their turn.
    bool eventsProcessed = false;
    // A zero-timeout timer posts an event that only an event loop delivers; it must not run inside
    // the failed call, yet must run once QTRY_VERIFY spins the loop.
    QTimer::singleShot(0, this, [&] { eventsProcessed = true; });
    QCOMPARE(ShellExe::RunProgramAndWait(commandLine, 0), result);
    QVERIFY(!eventsProcessed);
    QTRY_VERIFY(eventsProcessed); // the event was real, just not delivered during the call
}

void TestRunner::resultIsTheExitCode_data() {
    // descriptor picks one of two ways of waiting for the program to end, so every row is run both
    // ways.
    QTest::addColumn<bool>("descriptor");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<int>("result");
    for (const bool descriptor : {true, false}) {
        const char* how = descriptor ? "descriptor" : "polling";
        QTest::addRow("%s: exit 3", how) << descriptor << QStringLiteral("sh -c \"exit 3\"") << 3;
        QTest::addRow("%s: true", how) << descriptor << QStringLiteral("true") << 0;
        QTest::addRow("%s: false", how) << descriptor << QStringLiteral("false") << 1;
        QTest::addRow("%s: exit 255", how) << descriptor << QStringLiteral("sh -c \"exit 255\"") << 255;
        // An exit status keeps only the low 8 bits: 259 mod 256 = 3.
        QTest::addRow("%s: exit 259", how) << descriptor << QStringLiteral("sh -c \"exit 259\"") << 3;
        // A program ended by a signal gives 128 plus the signal number: SIGTERM is 15, so 143.
        QTest::addRow("%s: terminated", how)
            << descriptor << QStringLiteral("sh -c \"kill -TERM $$\"") << 128 + SIGTERM;
    }
}

void TestRunner::resultIsTheExitCode() {
    QFETCH(bool, descriptor);
    QFETCH(QString, commandLine);
    QFETCH(int, result);
    ProcessLauncher::setDescriptorWaiting(descriptor);
    QCOMPARE(ShellExe::RunProgramAndWait(commandLine, 0), result);
}

void TestRunner::programOutlivingTheBoundIsKilled_data() {
    QTest::addColumn<bool>("descriptor");
    QTest::newRow("descriptor") << true;
    QTest::newRow("polling") << false;
}

void TestRunner::programOutlivingTheBoundIsKilled() {
    QFETCH(bool, descriptor);
    ProcessLauncher::setDescriptorWaiting(descriptor);
    // Before the change the bound is the default, as init's setWaitBoundMilliseconds(0) leaves it.
    QCOMPARE(ShellExe::waitBoundMilliseconds(), ShellExe::DefaultWaitBoundMilliseconds);
    ShellExe::setWaitBoundMilliseconds(300);
    QCOMPARE(ShellExe::waitBoundMilliseconds(), 300);

    const QString pidFile = path(QStringLiteral("pid"));
    // sh writes its own pid and then execs sleep, so the recorded pid is the sleeping program's,
    // which would far outlive the 300 ms bound.
    const QString commandLine = QStringLiteral("sh -c ") +
                                quoted(QStringLiteral("echo $$ > \"$1\"; exec sleep 60")) +
                                QStringLiteral(" sh ") + quoted(pidFile);
    // TimedOutResult is negative, so it cannot be mistaken for an exit code from 0 to 255 or for
    // 128 plus a signal.
    QCOMPARE(ShellExe::RunProgramAndWait(commandLine, 0), ShellExe::TimedOutResult);
    QVERIFY(ShellExe::TimedOutResult < 0);

    bool ok = false;
    // The program must have been both killed and reaped by the runner.
    const pid_t pid = static_cast<pid_t>(readAll(pidFile).trimmed().toInt(&ok));
    QVERIFY(ok && pid > 0);
    QVERIFY2(!processExists(pid), "the program must be killed and reaped, not left running or a zombie");

    // The bound goes back to the default; the join goes on with the next program.
    ShellExe::setWaitBoundMilliseconds(0);
    QCOMPARE(ShellExe::waitBoundMilliseconds(), ShellExe::DefaultWaitBoundMilliseconds);
    QCOMPARE(ShellExe::RunProgramAndWait(QStringLiteral("true"), 0), 0);
}

void TestRunner::eventsAreDeliveredDuringTheWait_data() {
    // The same two rows, descriptor and polling.
    programOutlivingTheBoundIsKilled_data();
}

// Once the caller's stop answers true (the window closed), the program is asked to end, as by
// SIGTERM, and may take away what it was writing; its result tells how it ended.
void TestRunner::stopAsksTheProgramToEnd_data() {
    programOutlivingTheBoundIsKilled_data();
}

void TestRunner::stopAsksTheProgramToEnd() {
    QFETCH(bool, descriptor);
    ProcessLauncher::setDescriptorWaiting(descriptor);
    // The bound is long so that the end comes from stop and not from the bound; the bound only
    // ends the program if stop never answers true.
    ShellExe::setWaitBoundMilliseconds(60000); // a program never asked to end is killed at last
    const QString running = path(QStringLiteral("running"));
    const QString asked = path(QStringLiteral("asked"));
    // The script marks running once started and then loops; on TERM it marks asked and exits 143,
    // the result expected.
    const QString commandLine =
        QStringLiteral("sh -c ") +
        quoted(QStringLiteral(
            "trap 'echo > \"$2\"; exit 143' TERM; echo > \"$1\"; while :; do sleep 0.05; done")) +
        QStringLiteral(" sh ") + quoted(running) + QLatin1Char(' ') + quoted(asked);
    // stop answers true only once the running file exists, so TERM cannot arrive before the trap
    // is set.
    QCOMPARE(ShellExe::RunProgramAndWait(commandLine, 0, nullptr, [&] { return QFileInfo::exists(running); }),
             143);
    QVERIFY(QFileInfo::exists(asked));
}

void TestRunner::eventsAreDeliveredDuringTheWait() {
    QFETCH(bool, descriptor);
    ProcessLauncher::setDescriptorWaiting(descriptor);
    const QString marker = path(QStringLiteral("ended"));
    // ticksWhileRunning counts ticks before the marker exists, that is, before the program ended;
    // with a 40 ms timer and a 0.5 s sleep about 12 fit, and at least one shows the wait delivers
    // events.
    int ticksWhileRunning = 0;
    int ticks = 0;
    QTimer timer;
    timer.setInterval(40);
    connect(&timer, &QTimer::timeout, this, [&] {
        ++ticks;
        if (!QFile::exists(marker)) ++ticksWhileRunning;
    });
    timer.start();
    const QString commandLine = QStringLiteral("sh -c ") + quoted(QStringLiteral("sleep 0.5; : > \"$1\"")) +
                                QStringLiteral(" sh ") + quoted(marker);
    QCOMPARE(ShellExe::RunProgramAndWait(commandLine, 0), 0);
    timer.stop();
    QVERIFY(QFile::exists(marker));
    QVERIFY2(ticksWhileRunning >= 1, qPrintable(QString::number(ticks)));
}

void TestRunner::commandLineSplitsByThePlatformRules_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("parts");
    // Blanks and tabs separate words, and runs of them give no empty parts.
    QTest::newRow("blanks") << QStringLiteral("  prog a  b\tc ") << QStringList{"prog", "a", "b", "c"};
    QTest::newRow("converter call") << QStringLiteral(
                                           "\"/tmp/my files/nconvert\" -out bmp \"/tmp/a b/x.png\"")
                                    << QStringList{"/tmp/my files/nconvert", "-out", "bmp", "/tmp/a b/x.png"};
    // Quotes only switch quoting on and off and are dropped, so a blank between them stays in the
    // word, and the word goes on after the closing quote.
    QTest::newRow("quotes inside a word")
        << QStringLiteral("pre\"fix and\"post next") << QStringList{"prefix andpost", "next"};
    QTest::newRow("three quotes are one")
        << QStringLiteral("\"say \"\"\"hi\"\"\"\" x") << QStringList{"say \"hi\"", "x"};
    // A backslash is kept as it is, even before a quote, and that quote still ends the quoted
    // part.
    QTest::newRow("backslashes stay") << QStringLiteral("\"a\\b\\\" c") << QStringList{"a\\b\\", "c"};
}

void TestRunner::commandLineSplitsByThePlatformRules() {
    QFETCH(QString, commandLine);
    QFETCH(QStringList, parts);
    QCOMPARE(ProcessLauncher::splitCommandLine(commandLine), parts);
}

void TestRunner::quotedArgumentsRoundTrip_data() {
    QTest::addColumn<QString>("argument");
    QTest::newRow("plain") << QStringLiteral("picture.png");
    QTest::newRow("blanks") << QStringLiteral("  my holiday  pictures ");
    QTest::newRow("tab and newline") << QStringLiteral("a\tb\nc");
    QTest::newRow("non-ASCII") << QStringLiteral("Ångström 日本 ü ✓ 😀");
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0b\u3000c");
    QTest::newRow("one quote") << QStringLiteral("\"");
    QTest::newRow("two quotes") << QStringLiteral("\"\"");
    QTest::newRow("quote inside") << QStringLiteral("say \"cheese\".png");
    QTest::newRow("quotes at both ends") << QStringLiteral("\"edge\"");
    QTest::newRow("many quotes") << QStringLiteral("a\"\"\"\"b\" \"c");
    QTest::newRow("shell characters") << QStringLiteral("$HOME `x` 'y' ; | & * ? \\ %PATH%");
}

void TestRunner::quotedArgumentsRoundTrip() {
    QFETCH(QString, argument);
    const QString other = QStringLiteral("next one");
    // The argument appears twice with another between, so a quoting mistake that spills into the
    // next word shows as a wrong split.
    const QString line = quoted(QStringLiteral("prog")) + QLatin1Char(' ') + quoted(argument) +
                         QLatin1Char(' ') + quoted(other) + QLatin1Char(' ') + quoted(argument);
    QCOMPARE(ProcessLauncher::splitCommandLine(line), (QStringList{"prog", argument, other, argument}));

    // Through a real process: the program receives exactly the argument...
    const QString out = path(QStringLiteral("argument"));
    // printf %s writes "$1" without a newline, so the file holds exactly the argument's UTF-8
    // bytes.
    const QString echo = QStringLiteral("sh -c ") + quoted(QStringLiteral("printf %s \"$1\" > \"$2\"")) +
                         QStringLiteral(" sh ") + quoted(argument) + QLatin1Char(' ') + quoted(out);
    QCOMPARE(ShellExe::RunProgramAndWait(echo, 0), 0);
    QCOMPARE(QString::fromUtf8(readAll(out)), argument);

    // ...and a file of that name can be made and named.
    const QString folder = path(QStringLiteral("names"));
    QVERIFY(QDir().mkpath(folder));
    // The name may hold a tab, a newline or quotes; the folder must then list exactly one file of
    // that name.
    QCOMPARE(ShellExe::RunProgramAndWait(
                 QStringLiteral("touch ") + quoted(folder + QLatin1Char('/') + argument), 0),
             0);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{argument});
}

void TestRunner::launcherWaitsWithoutBound() {
    ProcessLauncher launcher;
    // The third argument is the window style, which lastWindowStyle reports right after the start;
    // start answers 0 on success.
    QCOMPARE(
        launcher.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.2; exit 7")}, 1),
        0);
    QCOMPARE(ProcessLauncher::lastWindowStyle(), 1);
    // -1 waits with no bound, here for a program that exits 7 after 0.2 s.
    QCOMPARE(launcher.waitForEnd(-1), ProcessLauncher::Outcome::Ended);
    QCOMPARE(launcher.exitCode(), 7);
    // Started again, the same launcher reports the new program.
    QCOMPARE(launcher.start(QStringLiteral("false"), {}, 0), 0);
    QCOMPARE(launcher.waitForEnd(-1), ProcessLauncher::Outcome::Ended);
    QCOMPARE(launcher.exitCode(), 1);
}

void TestRunner::launcherEndsItsProgramWhenItGoes() {
    const QString pidFile = path(QStringLiteral("pid"));
    {
        ProcessLauncher launcher;
        // The pid goes to a .part file first and is then renamed, so once the pid file exists its
        // content is complete.
        QCOMPARE(
            launcher.start(QStringLiteral("sh"),
                           {QStringLiteral("-c"),
                            QStringLiteral("echo $$ > \"$1.part\"; mv \"$1.part\" \"$1\"; exec sleep 60"),
                            QStringLiteral("sh"), pidFile},
                           0),
            0);
        // Leaving this scope destroys the launcher while sleep 60 still runs.
        QTRY_VERIFY(QFileInfo::exists(pidFile));
    }
    bool ok = false;
    const pid_t pid = static_cast<pid_t>(readAll(pidFile).trimmed().toInt(&ok));
    QVERIFY(ok && pid > 0);
    // The launcher's destructor must have ended and reaped the program.
    QVERIFY(!processExists(pid));
}

void TestRunner::argumentWithNulIsRefused() {
    ProcessLauncher launcher;
    const QString touched = path(QStringLiteral("made"));
    // C strings end at a NUL, so such an argument cannot reach the program; start answers
    // InvalidCall instead of running touch with a cut-off name.
    QCOMPARE(launcher.start(QStringLiteral("touch"), {touched + QChar(0) + QStringLiteral("x")}, 0),
             int(PlatformError::InvalidCall));
    // After the refused start, waiting answers Ended at once, and no file named "made" appears.
    QCOMPARE(launcher.waitForEnd(1000), ProcessLauncher::Outcome::Ended);
    QVERIFY(!QFileInfo::exists(touched));
}

// ---------------------------------------------------------------------------------------------
// Staging

void TestRunner::tempFolderIsTempUnchanged_data() {
    // TEMP is used as given, even with blanks, non-ASCII or a trailing separator.
    QTest::addColumn<QString>("relative");
    QTest::newRow("plain") << QStringLiteral("temp");
    QTest::newRow("blanks and non-ASCII") << QStringLiteral("my temp ü");
    QTest::newRow("trailing separator") << QStringLiteral("temp/");
}

void TestRunner::tempFolderIsTempUnchanged() {
    QFETCH(QString, relative);
    const QString temp = path(relative);
    EnvironmentValue value("TEMP", QFile::encodeName(temp));
    QCOMPARE(Environment::tempFolder(), temp);
    // The staged path appends "/nconvert" to TEMP as given, so "temp/" gives "temp//nconvert".
    QCOMPARE(ConverterStaging::StagedPath(), temp + QStringLiteral("/nconvert"));
    // With TEMP set, no private folder is made under TMPDIR.
    QVERIFY(
        !QFileInfo::exists(path(QStringLiteral("system-temp/corvalith-")) + QString::number(::geteuid())));
}

void TestRunner::withoutTempAPrivateFolderIsUsed_data() {
    QTest::addColumn<bool>("unset");
    QTest::addColumn<int>("existingMode"); // -1: no folder yet
    // "unset" removes TEMP and "empty" sets it to an empty value; both fall back to the private
    // folder.
    QTest::newRow("unset") << true << -1;
    QTest::newRow("empty") << false << -1;
    QTest::newRow("already there") << true << 0700;
    QTest::newRow("already there, too open") << true << 0777;
}

void TestRunner::withoutTempAPrivateFolderIsUsed() {
    QFETCH(bool, unset);
    QFETCH(int, existingMode);
    // The private folder is corvalith- followed by the effective user id, inside TMPDIR.
    const QString expected = path(QStringLiteral("system-temp/corvalith-")) + QString::number(::geteuid());
    if (existingMode >= 0) {
        QVERIFY(QDir().mkpath(expected));
        QCOMPARE(::chmod(QFile::encodeName(expected).constData(), static_cast<mode_t>(existingMode)), 0);
    }
    EnvironmentValue value("TEMP", unset ? std::nullopt : std::optional<QByteArray>(QByteArray()));
    QCOMPARE(Environment::tempFolder(), expected);
    QVERIFY(QFileInfo(expected).isDir());
    // The folder ends with mode 0700, even when it was there already as 0777.
    QCOMPARE(modeOf(expected), 0700);
    QCOMPARE(ConverterStaging::StagedPath(), expected + QStringLiteral("/nconvert"));

    // Staging then writes into that private folder.
    ConverterStaging::Stage(QByteArray("converter"));
    QCOMPARE(readAll(expected + QStringLiteral("/nconvert")), QByteArray("converter"));
}

void TestRunner::unsafePrivateFolderIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to another folder") << QStringLiteral("link");
    QTest::newRow("a file") << QStringLiteral("file");
    QTest::newRow("another user's folder") << QStringLiteral("foreign");
}

void TestRunner::unsafePrivateFolderIsRefused() {
    QFETCH(QString, kind);
    // The same name as the private folder, here made unusable: a link to elsewhere, a plain file,
    // or a folder owned by another user.
    const QString name = path(QStringLiteral("system-temp/corvalith-")) + QString::number(::geteuid());
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(elsewhere, name));
    } else if (kind == QLatin1String("file")) {
        QVERIFY(writeBytes(name, "x"));
    } else {
        // Only root can give a folder away; 65534 is an id other than root's 0, which runs this
        // row.
        if (::geteuid() != 0) QSKIP("giving a folder to another user needs root");
        QVERIFY(QDir().mkpath(name));
        QCOMPARE(::chown(QFile::encodeName(name).constData(), 65534, 65534), 0);
        QCOMPARE(::chmod(QFile::encodeName(name).constData(), 0700), 0);
    }
    EnvironmentValue value("TEMP", std::nullopt);
    int thrown = 0;
    QVERIFY2(throwsPlatformError([] { Environment::tempFolder(); }, PlatformError::PermissionDenied, &thrown),
             qPrintable(QString::number(thrown)));
    // Neither tempFolder nor Stage may use such an entry; both throw PermissionDenied.
    QVERIFY2(throwsPlatformError([] { ConverterStaging::Stage(QByteArray("converter")); },
                                 PlatformError::PermissionDenied, &thrown),
             qPrintable(QString::number(thrown)));
    // elsewhere stays empty, so nothing was written through the link.
    QVERIFY(QDir(elsewhere).isEmpty());
}

void TestRunner::unwritableTempThrows_data() {
    QTest::addColumn<QString>("temp");
    QTest::addColumn<int>("number");
    // A missing folder and a plain file give PathNotFound; a folder of mode 0500 and /sys give
    // PermissionDenied.
    QTest::newRow("missing folder") << QStringLiteral("@missing") << int(PlatformError::PathNotFound);
    QTest::newRow("a file, not a folder") << QStringLiteral("@plain") << int(PlatformError::PathNotFound);
    QTest::newRow("read-only folder") << QStringLiteral("@readonly") << int(PlatformError::PermissionDenied);
    QTest::newRow("system folder") << QStringLiteral("/sys") << int(PlatformError::PermissionDenied);
}

void TestRunner::unwritableTempThrows() {
    QFETCH(QString, temp);
    QFETCH(int, number);
    // Root writes despite mode bits, so the read-only row cannot fail when run as root.
    if (temp == QLatin1String("@readonly") && ::geteuid() == 0) QSKIP("root writes into read-only folders");
    QVERIFY(writeBytes(path(QStringLiteral("plain")), "x"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("readonly"))));
    QCOMPARE(::chmod(QFile::encodeName(path(QStringLiteral("readonly"))).constData(), 0500), 0);
    if (temp.startsWith(QLatin1Char('@'))) temp = path(temp.mid(1));
    // A system folder named in a row is skipped where it does not exist.
    if (!QFileInfo(temp).exists() && temp.startsWith(QLatin1Char('/')) && !temp.startsWith(m_dir->path()))
        QSKIP("no such system folder here");

    EnvironmentValue value("TEMP", QFile::encodeName(temp));
    // The staged path is computed even for a TEMP that cannot be used; only Stage throws.
    QCOMPARE(ConverterStaging::StagedPath(), temp + QStringLiteral("/nconvert"));
    int thrown = 0;
    QVERIFY2(throwsPlatformError([] { ConverterStaging::Stage(ConverterStaging::LoadResource()); }, number,
                                 &thrown),
             qPrintable(QString::number(thrown)));
    // After the throw, nothing lies at the staged path.
    QVERIFY(!QFileInfo::exists(ConverterStaging::StagedPath()));
}

void TestRunner::nothingLoadedIsNotStaged() {
    int thrown = 0;
    // Empty bytes are refused with InvalidCall before any file is made.
    QVERIFY(throwsPlatformError([] { ConverterStaging::Stage(QByteArray()); }, PlatformError::InvalidCall,
                                &thrown));
    QVERIFY(!QFileInfo::exists(ConverterStaging::StagedPath()));
    QVERIFY(!ConverterStaging::StagedFileExists());
}

void TestRunner::resourceIsTheBuiltConverter() {
#ifndef CORVALITH_NCONVERT_BUILT
    QFAIL("the build has no converter to carry");
#else
    // CORVALITH_NCONVERT_BUILT is the path of the converter the build made; the resource the
    // program carries must be that file byte for byte.
    const QByteArray built = readAll(QStringLiteral(CORVALITH_NCONVERT_BUILT));
    QVERIFY(built.size() > 1000);
    QVERIFY(built.startsWith("\x7f"
                             "ELF"));
    const QByteArray resource = ConverterStaging::LoadResource();
    QCOMPARE(resource.size(), built.size());
    QVERIFY(resource == built);
    // LoadResource gives the same bytes as resource 101 of type "CUSTOM".
    QVERIFY(Resources::LoadResData(101, QStringLiteral("CUSTOM")) == built);
#endif
#ifdef CORVALITH_NCONVERT_TWIN_BUILT
    // With a twin built, resource TwinResourceId of type "CUSTOM" holds the twin's bytes.
    QVERIFY(Resources::LoadResData(ConverterStaging::TwinResourceId, QStringLiteral("CUSTOM")) ==
            readAll(QStringLiteral(CORVALITH_NCONVERT_TWIN_BUILT)));
#endif
}

void TestRunner::unknownResourcesAreNotFound_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("type");
    // Another id, another type, or the same type in other case each give ResourceNotFound: the
    // type is matched with its case.
    QTest::newRow("other number") << 103 << QStringLiteral("CUSTOM");
    QTest::newRow("other type") << 101 << QStringLiteral("RCDATA");
    QTest::newRow("type in other case") << 101 << QStringLiteral("custom");
}

void TestRunner::unknownResourcesAreNotFound() {
    QFETCH(int, id);
    QFETCH(QString, type);
    int thrown = 0;
    QVERIFY(throwsPlatformError([&] { Resources::LoadResData(id, type); }, PlatformError::ResourceNotFound,
                                &thrown));
}

void TestRunner::stagedFileIsAnExecutableCopy() {
    const QByteArray resource = ConverterStaging::LoadResource();
    ConverterStaging::Stage(resource);
    const QString staged = ConverterStaging::StagedPath();
    // With init's TEMP, the staged converter is temp/nconvert.
    QCOMPARE(staged, path(QStringLiteral("temp/nconvert")));
    QVERIFY(readAll(staged) == resource);
    // Mode 0700: readable, writable and runnable by the owner only.
    QCOMPARE(modeOf(staged), 0700);
    QVERIFY(QFileInfo(staged).isExecutable());
    QStringList expected{QStringLiteral("nconvert")};
#ifdef CORVALITH_NCONVERT_TWIN_BUILT
    // The twin for pictures that need shared libraries lies beside it, where the converter looks.
    const QString twin = ConverterStaging::StagedTwinPath();
    QCOMPARE(twin, staged + QStringLiteral("-shared"));
    QVERIFY(readAll(twin) == readAll(QStringLiteral(CORVALITH_NCONVERT_TWIN_BUILT)));
    QCOMPARE(modeOf(twin), 0700);
    expected << QStringLiteral("nconvert-shared");
#endif
    // Only the converter itself lands in the folder: no leftover of the write.
    QCOMPARE(
        QDir(path(QStringLiteral("temp"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        expected);
}

void TestRunner::stagingReplacesAnExistingFile_data() {
    QTest::addColumn<QString>("kind");
    // Rows: a file left from an earlier join, a read-only one, and a staged file that is running
    // as a program.
    QTest::newRow("left from an earlier join") << QStringLiteral("plain");
    QTest::newRow("read-only") << QStringLiteral("readonly");
    QTest::newRow("still running") << QStringLiteral("running");
}

void TestRunner::stagingReplacesAnExistingFile() {
    QFETCH(QString, kind);
    const QString staged = ConverterStaging::StagedPath();
    QProcess running;
    if (kind == QLatin1String("running")) {
        // sleep is copied to the staged path and started from there with 60, so the file is in use
        // as a running program while Stage replaces it.
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        QVERIFY(!sleep.isEmpty());
        QVERIFY(QFile::copy(sleep, staged));
        QVERIFY(QFile::setPermissions(staged, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
        running.start(staged, {QStringLiteral("60")});
        QVERIFY(running.waitForStarted());
    } else {
        QVERIFY(writeBytes(staged, "an old converter"));
        if (kind == QLatin1String("readonly")) QVERIFY(QFile::setPermissions(staged, QFileDevice::ReadOwner));
    }

    const QByteArray resource = ConverterStaging::LoadResource();
    ConverterStaging::Stage(resource);
    // In every row the content and mode are those of the new converter.
    QVERIFY(readAll(staged) == resource);
    QCOMPARE(modeOf(staged), 0700);
    if (kind == QLatin1String("running")) {
        QCOMPARE(running.state(), QProcess::Running); // left alone: it ends with its own join
        running.kill();
        QVERIFY(running.waitForFinished());
    }
}

void TestRunner::stagedConverterRuns() {
    ConverterStaging::Stage(ConverterStaging::LoadResource());
    const QString converter = quoted(ConverterStaging::StagedPath());
    // An unknown option must make the converter exit with a positive code.
    QVERIFY(ShellExe::RunProgramAndWait(converter + QStringLiteral(" -bogus"), 0) > 0);

    // A picture in a folder whose name needs quoting, converted as the join converts.
    const QString folder = path(QStringLiteral("my \"pictures\" ü"));
    QVERIFY(QDir().mkpath(folder));
    // A 7 by 5 picture: red x*36 up to 216, green y*60 up to 240, blue (x*y*7) mod 256, for
    // example 168 at x 6, y 4.
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 36, y * 60, (x * y * 7) % 256));
    const QString png = folder + QStringLiteral("/holiday 1.png");
    QVERIFY(picture.save(png, "PNG"));
    // The converter writes holiday 1.bmp beside the PNG; converted back to RGB32 it must equal the
    // picture pixel for pixel.
    QCOMPARE(ShellExe::RunProgramAndWait(converter + QStringLiteral(" -out bmp ") + quoted(png), 0), 0);

    const QImage bitmap(folder + QStringLiteral("/holiday 1.bmp"), "BMP");
    QVERIFY(!bitmap.isNull());
    QCOMPARE(bitmap.size(), picture.size());
    QCOMPARE(bitmap.convertToFormat(QImage::Format_RGB32), picture);
}

void TestRunner::converterFailureComesAsOneRecord_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty: no such file
    // Rows: a file that is not a picture, a file never made, and names holding a tab and percent
    // signs or a line feed and carriage return.
    QTest::newRow("no picture") << QStringLiteral("plain.png") << QByteArray("not a picture");
    QTest::newRow("missing") << QStringLiteral("gone.png") << QByteArray();
    QTest::newRow("tab and percent in the name")
        << QStringLiteral("a\tb %25 100%.png") << QByteArray("GIF89a");
    QTest::newRow("line break in the name") << QStringLiteral("two\nlines\r.png") << QByteArray("\x89PNG");
}

// Started by the join, the converter tells its failure as one record, read by its fields whatever
// the file is called: its kind, the file it was given and the reason it gives in words when run by hand.
void TestRunner::converterFailureComesAsOneRecord() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString file = path(name);
    if (!bytes.isEmpty()) QVERIFY(writeBytes(file, bytes));
    ConverterStaging::Stage(ConverterStaging::LoadResource());
    QString errors;
    const QStringList command{ConverterStaging::StagedPath(), QStringLiteral("-out"), QStringLiteral("bmp"),
                              file};
    // The third argument gathers the converter's error output; the exit code is 1 and the output
    // one line, even when the file name holds a line break.
    QCOMPARE(ShellExe::RunProgramAndWait(command, 0, &errors), 1);
    QCOMPARE(errors.count(QLatin1Char('\n')), 1);
    // failure reads the record for the given file; for any other name it answers nullopt, so a
    // record is tied to its file.
    const std::optional<ConverterReport::Record> record = ConverterReport::failure(errors, file);
    QVERIFY2(record, qPrintable(errors));
    QCOMPARE(record->kind, ConverterReport::Kind::Picture);
    QCOMPARE(record->file, file);
    QVERIFY(ConverterReport::failure(errors, file + QStringLiteral("x")) == std::nullopt);

    // Run by hand, it says the same in words.
    QProcess byHand;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With the variable named by ConverterReport::variable removed, the converter writes
    // "nconvert: ", the file, ": ", the record's reason and a line feed.
    environment.remove(QString::fromLatin1(ConverterReport::variable()));
    byHand.setProcessEnvironment(environment);
    byHand.start(ConverterStaging::StagedPath(), command.mid(1));
    QVERIFY(byHand.waitForFinished());
    QCOMPARE(byHand.exitCode(), 1);
    const QString words = QString::fromLocal8Bit(byHand.readAllStandardError());
    QCOMPARE(words,
             QStringLiteral("nconvert: ") + file + QStringLiteral(": ") + record->reason + QLatin1Char('\n'));
}

void TestRunner::removalDeletesTheStagedFile() {
    // Each test starts with a fresh temp folder, so nothing is staged yet.
    QVERIFY(!ConverterStaging::StagedFileExists());
    ConverterStaging::Stage(ConverterStaging::LoadResource());
    QVERIFY(ConverterStaging::StagedFileExists());
    ConverterStaging::RemoveStaged();
    QVERIFY(!ConverterStaging::StagedFileExists());
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("temp/nconvert"))));
    // Removal takes away the twin path as well.
    QVERIFY(!QFileInfo::exists(ConverterStaging::StagedTwinPath()));
    int thrown = 0;
    // A second removal, with nothing left to remove, throws FileNotFound.
    QVERIFY(
        throwsPlatformError([] { ConverterStaging::RemoveStaged(); }, PlatformError::FileNotFound, &thrown));
}

QTEST_MAIN(TestRunner)
#include "tst_runner.moc"
