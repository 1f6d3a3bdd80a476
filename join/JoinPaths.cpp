/*
 * Computes the join's paths and sizes with checks. Sums and part numbers throw an overflow
 * PlatformError instead of wrapping, and names are derived from the last separator and the last
 * dot. Folders made for an output prefix are removed from the innermost outward.
 */
#include "JoinPaths.h"

#include "ResultStaging.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"

#include <QDir>
#include <QFileInfo>

int JoinPaths::AddToRunningSize(int running, int side) {
    int sum = 0;
    // __builtin_add_overflow reports the wrap instead of leaving a negative or wrapped width.
    if (__builtin_add_overflow(running, side, &sum)) throw PlatformError(PlatformError::Overflow);
    return sum;
}

int JoinPaths::NextPartNumber(int partCounter) {
    if (partCounter >= MaxPartCounter) throw PlatformError(PlatformError::Overflow);
    return partCounter + 1;
}

float JoinPaths::ReductionFactor(int sliderValue) {
    return static_cast<float>(sliderValue / 100.0);
}

int JoinPaths::ReducedSide(int side, float factor) {
    // One rounding rule for the default join and for every laid-out join.
    return LayoutPlan::ReducedSide(side, factor);
}

QString JoinPaths::FullSizeBitmapPath(const QString& copyPath) {
    const qsizetype nameStart = copyPath.lastIndexOf(FileSystem::separator()) + 1;
    const qsizetype dot = copyPath.lastIndexOf(QLatin1Char('.'));
    // A dot before the name's start belongs to a folder, so "/a.b/c" becomes "/a.b/c.bmp".
    if (dot < nameStart) return copyPath + QStringLiteral(".bmp");
    return copyPath.left(dot + 1) + QStringLiteral("bmp");
}

QString JoinPaths::ReducedBitmapPath(const QString& tempFolder, int n, const QString& fullSizeBitmapPath) {
    // "00" is put in front and the last three characters are kept: n = 7 gives "007" and n = 1000
    // gives "000". The extension is the last three characters of the full-size path.
    return tempFolder + FileSystem::separator() + (QStringLiteral("00") + QString::number(n)).right(3) +
           QLatin1Char('.') + fullSizeBitmapPath.right(3);
}

QString JoinPaths::OutputPrefix(const QString& text) {
    if (text.isEmpty() || text.endsWith(FileSystem::separator())) return text;
    const std::optional<int> attributes = FileSystem::attributesIfPresent(text);
    return attributes && (*attributes & FileSystem::Directory) ? text + FileSystem::separator() : text;
}

QString JoinPaths::OutermostMissingFolder(const QString& prefix) {
    if (!prefix.endsWith(FileSystem::separator()) || QDir(prefix).exists()) return QString();
    QString outermost = QDir::cleanPath(prefix);
    // Climbs while the parent is missing; the root, which is its own parent, ends the climb.
    while (!QDir(QFileInfo(outermost).path()).exists() && QFileInfo(outermost).path() != outermost)
        outermost = QFileInfo(outermost).path();
    return outermost;
}

void JoinPaths::RemoveMadeFolders(const QString& prefix, const QString& outermost) {
    if (outermost.isEmpty()) return;
    for (QString folder = QDir::cleanPath(prefix); folder.startsWith(outermost);
         folder = QFileInfo(folder).path())
        if (!QDir().rmdir(folder) || folder == outermost) break;
}

void JoinPaths::SplitOutputPath(const QString& path, QString* base, QString* extension) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) throw PlatformError(PlatformError::InvalidCall, path);
    *base = path.left(dot);
    *extension = path.mid(dot + 1);
}

QString JoinPaths::PartBitmapPath(const QString& base, int k, const QString& extension) {
    return base + QLatin1Char('-') + QString::number(k) + QLatin1Char('.') + extension;
}

void JoinPaths::TakeBack(QStringList* written, const QString& prefix, const QString& outermost) {
    ResultStaging::discard(*written);
    written->clear();
    RemoveMadeFolders(prefix, outermost);
}
