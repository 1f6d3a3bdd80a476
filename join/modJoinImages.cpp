#include "modJoinImages.h"

#include "BatchJoin.h"
#include "JoinControls.h"
#include "JoinRun.h"
#include "ResultStaging.h"
#include "core/LayoutPlan.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <limits>

int modJoinImages::AddToRunningSize(int running, int side) {
    int sum = 0;
    if (__builtin_add_overflow(running, side, &sum)) throw PlatformError(PlatformError::Overflow);
    return sum;
}

int modJoinImages::NextPartNumber(int partCounter) {
    if (partCounter >= MaxPartCounter) throw PlatformError(PlatformError::Overflow);
    return partCounter + 1;
}

float modJoinImages::ReductionFactor(int sliderValue) {
    return static_cast<float>(sliderValue / 100.0);
}

int modJoinImages::ReducedSide(int side, float factor) {
    // One rounding rule for the default join and for every laid-out join.
    return LayoutPlan::ReducedSide(side, factor);
}

QString modJoinImages::FullSizeBitmapPath(const QString& copyPath) {
    const qsizetype nameStart = copyPath.lastIndexOf(FileSystem::separator()) + 1;
    const qsizetype dot = copyPath.lastIndexOf(QLatin1Char('.'));
    if (dot < nameStart) return copyPath + QStringLiteral(".bmp");
    return copyPath.left(dot + 1) + QStringLiteral("bmp");
}

QString modJoinImages::ReducedBitmapPath(const QString& tempFolder, int n,
                                         const QString& fullSizeBitmapPath) {
    return tempFolder + FileSystem::separator() + (QStringLiteral("00") + QString::number(n)).right(3) +
           QLatin1Char('.') + fullSizeBitmapPath.right(3);
}

QString modJoinImages::OutputPrefix(const QString& text) {
    if (text.isEmpty() || text.endsWith(FileSystem::separator())) return text;
    const std::optional<int> attributes = FileSystem::attributesIfPresent(text);
    return attributes && (*attributes & FileSystem::Directory) ? text + FileSystem::separator() : text;
}

QString modJoinImages::OutermostMissingFolder(const QString& prefix) {
    if (!prefix.endsWith(FileSystem::separator()) || QDir(prefix).exists()) return QString();
    QString outermost = QDir::cleanPath(prefix);
    while (!QDir(QFileInfo(outermost).path()).exists() && QFileInfo(outermost).path() != outermost)
        outermost = QFileInfo(outermost).path();
    return outermost;
}

void modJoinImages::RemoveMadeFolders(const QString& prefix, const QString& outermost) {
    if (outermost.isEmpty()) return;
    for (QString folder = QDir::cleanPath(prefix); folder.startsWith(outermost);
         folder = QFileInfo(folder).path())
        if (!QDir().rmdir(folder) || folder == outermost) break;
}

void modJoinImages::SplitOutputPath(const QString& path, QString* base, QString* extension) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) throw PlatformError(PlatformError::InvalidCall, path);
    *base = path.left(dot);
    *extension = path.mid(dot + 1);
}

QString modJoinImages::PartBitmapPath(const QString& base, int k, const QString& extension) {
    return base + QLatin1Char('-') + QString::number(k) + QLatin1Char('.') + extension;
}

JoinReport modJoinImages::JoinImages(JoinControls& form, const JoinRequest& request) {
    JoinReport report =
        request.outputOptions.batchSize > 0 ? BatchJoin::Run(form, request) : JoinRun(form, request).run();
    // The result was written under hidden names: now that it is whole, it takes the place of the
    // earlier one. A join ended early has taken its hidden files away already.
    if (form.stopRequested()) {
        ResultStaging::discard(report.written);
        report.written.clear();
        return report;
    }
    const QString result = OutputPrefix(request.output) + request.resultFile();
    report.written = ResultStaging::publish(report.written, result, [&](bool earlier, const QString& why) {
        JoinFailure failure;
        failure.kind = earlier ? JoinFailure::Kind::EarlierResult : JoinFailure::Kind::Result;
        failure.line = earlier ? 106 : 260;
        failure.description = why;
        report.failures.push_back(failure);
        form.failed(failure);
    });
    return report;
}
