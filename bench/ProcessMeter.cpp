/*
 * Runs a command under the bench_meter helper from this program's folder and reads back the
 * figures the helper writes to a temporary file.
 */
#include "ProcessMeter.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>

ProcessMeter::Result ProcessMeter::run(const QStringList& command, const QStringList& environment,
                                       const QString& folder) {
    Result result;
    QTemporaryFile numbers;
    // The temporary file is closed but kept, so bench_meter can write to it by name. It is removed
    // when numbers goes out of scope at return.
    if (command.isEmpty() || !numbers.open()) return result;
    numbers.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Splits at the first '=' only, so "A=b=c" sets A to "b=c".
    for (const QString& pair : environment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_meter"),
                  QStringList{numbers.fileName()} + command);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) return result;
    result.stdoutText = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.stderrText = QString::fromLocal8Bit(process.readAllStandardError());
    // A non-zero exit of bench_meter itself leaves started false but keeps the captured output.
    if (process.exitCode() != 0) return result;

    QFile file(numbers.fileName());
    if (!file.open(QIODevice::ReadOnly)) return result;
    // The file holds space-separated name=value fields, such as "exit=0 wall=1.25". Unknown names
    // are ignored, and missing ones keep their defaults.
    for (const QByteArray& field : file.readAll().trimmed().split(' ')) {
        const QByteArray name = field.left(field.indexOf('='));
        const QByteArray value = field.mid(field.indexOf('=') + 1);
        if (name == "exit") result.exitCode = value.toInt();
        if (name == "wall") result.wallSeconds = value.toDouble();
        if (name == "cpu") result.cpuSeconds = value.toDouble();
        if (name == "largest") result.largestProcessBytes = value.toLongLong();
        if (name == "tree") result.sampledTreeBytes = value.toLongLong();
    }
    result.started = true;
    return result;
}
