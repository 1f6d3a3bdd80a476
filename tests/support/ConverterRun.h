#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// One run of the console converter as its own process, as the program runs it: the exit code (-1
// when it crashed or did not end within a minute) and what it wrote to standard error.
struct RunResult {
    int exitCode = -1;
    QByteArray stdErr;
};

inline RunResult runProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    RunResult r;
    if (!p.waitForFinished(60000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.stdErr = p.readAllStandardError();
    return r;
}
