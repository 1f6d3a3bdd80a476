#include "DesktopShell.h"

#include "PlatformError.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
// How long the desktop's opener is given to say that it found no program. Where it runs the viewer
// itself (no desktop environment), it is still running then, which means the viewer started.
constexpr int AnswerMilliseconds = 3000;

// The last line the opener wrote to its error output: its reason, as it gave it.
QString lastLine(const QByteArray& errors) {
    const QStringList lines = QString::fromLocal8Bit(errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

// Hands `target` (a file address) to xdg-open, and throws with the reason when it cannot
// be opened.
void launch(const QString& target) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(QStringLiteral("xdg-open"), {target});
    if (!process->waitForStarted(AnswerMilliseconds)) {
        const QString reason =
            QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()
                ? QCoreApplication::translate("DesktopShell",
                                              "xdg-open, which hands files to the desktop's programs, is "
                                              "not installed (package xdg-utils)")
                : QCoreApplication::translate("DesktopShell", "xdg-open cannot be started: %1")
                      .arg(process->errorString());
        delete process;
        throw PlatformError(PlatformError::FileNotFound, reason);
    }
    if (process->state() != QProcess::NotRunning) {
        QEventLoop loop;
        QTimer::singleShot(AnswerMilliseconds, &loop, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (process->state() != QProcess::NotRunning) {
        // It runs the viewer itself and goes when the viewer does.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    const int code = process->exitCode();
    const QString reason = lastLine(process->readAllStandardError());
    delete process;
    if (opened) return;
    throw PlatformError(
        PlatformError::PathFileAccessError,
        reason.isEmpty()
            ? QCoreApplication::translate("DesktopShell", "xdg-open ended with code %1").arg(code)
            : reason);
}
} // namespace

// The home page, opened now and then at start: nobody waits for it, so nobody is told.
void DesktopShell::openUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void DesktopShell::openFolder(QWidget*, const QString& folder) {
    launch(QUrl::fromLocalFile(folder).toString());
}

void DesktopShell::openFile(QWidget*, const QString& path) {
    launch(QUrl::fromLocalFile(path).toString());
}

// The desktop offers no portable way to pick out the file in its folder; the folder itself opens.
void DesktopShell::showInFolder(QWidget*, const QString& path) {
    launch(QUrl::fromLocalFile(QFileInfo(path).absolutePath()).toString());
}
