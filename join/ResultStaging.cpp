#include "ResultStaging.h"

#include "core/FileHelpers.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "platform/RunOwners.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QString kHiddenStart = QStringLiteral(".");

void removeQuietly(const QString& path) {
    try {
        if (FileHelpers::FileThere(path)) FileSystem::removeFile(path);
    } catch (const PlatformError&) {
        // Left over by a stopped or failed join: a file that will not go is no reason to say more.
    }
}

QString folderOf(const QString& path) {
    return path.left(path.lastIndexOf(FileSystem::separator()) + 1);
}

// The earlier join's files named after `base` and `extension`: the name itself, its parts and its
// batches with their parts, each series as far as it runs on from 1.
QStringList earlierFiles(const QString& base, const QString& extension) {
    QStringList files{base + QLatin1Char('.') + extension};
    auto series = [&](const QString& stem, int width) {
        QStringList found;
        for (int k = 1;; ++k) {
            const QString name = stem + QLatin1Char('-') +
                                 QStringLiteral("%1").arg(k, width, 10, QLatin1Char('0')) + QLatin1Char('.') +
                                 extension;
            if (!FileHelpers::FileThere(name)) break;
            found << name;
        }
        return found;
    };
    files << series(base, 1);
    const QStringList batches = series(base, 3);
    for (const QString& batch : batches)
        files << batch << series(batch.left(batch.size() - extension.size() - 1), 1);
    return files;
}

// Whether `file` is one of the join's `inputs`, by where it really is. Only inputs of the same name
// are looked up, so a join of thousands of pictures pays nothing here.
bool isInput(const QString& file, const QStringList& inputs) {
    const QString name = QFileInfo(file).fileName();
    QString real;
    for (const QString& input : inputs) {
        if (QFileInfo(input).fileName() != name) continue;
        if (real.isEmpty()) real = FileSystem::realPath(file);
        if (FileSystem::realPath(input) == real) return true;
    }
    return false;
}

} // namespace

QString ResultStaging::hidden(const QString& shownPath) {
    const QString folder = folderOf(shownPath);
    return folder + kHiddenStart + RunOwners::tag() + shownPath.mid(folder.size());
}

QString ResultStaging::shown(const QString& hiddenPath) {
    const QString folder = folderOf(hiddenPath);
    const QString start = kHiddenStart + RunOwners::tag();
    const QString name = hiddenPath.mid(folder.size());
    return name.startsWith(start) ? folder + name.mid(start.size()) : hiddenPath;
}

QStringList ResultStaging::publish(const QStringList& staged, const QString& resultPath,
                                   const QStringList& inputs,
                                   const std::function<void(bool earlier, const QString&)>& failed) {
    QStringList placed;
    for (const QString& file : staged) {
        try {
            FileSystem::moveFile(file, shown(file));
            placed << shown(file);
        } catch (const PlatformError& error) {
            failed(false, error.description());
            removeQuietly(file);
        }
    }
    if (placed.isEmpty()) return placed;
    const qsizetype dot = resultPath.lastIndexOf(QLatin1Char('.'));
    const QSet<QString> now(placed.cbegin(), placed.cend());
    for (const QString& earlier : earlierFiles(resultPath.left(dot), resultPath.mid(dot + 1))) {
        if (now.contains(earlier) || !FileHelpers::FileThere(earlier) || isInput(earlier, inputs)) continue;
        try {
            FileSystem::removeFile(earlier);
        } catch (const PlatformError& error) {
            failed(true, error.description());
        }
    }
    return placed;
}

void ResultStaging::discard(const QStringList& staged) {
    for (const QString& file : staged)
        removeQuietly(file);
}

void ResultStaging::removeLeftovers(const QString& folder) {
    QStringList names;
    try {
        names = FileSystem::list(folder, QStringLiteral("*"), FileSystem::Hidden);
    } catch (const PlatformError&) {
        return;
    }
    const QString separated =
        folder.endsWith(FileSystem::separator()) ? folder : folder + FileSystem::separator();
    // A hidden result, the whole picture of a paged one, and the converter's file in the making.
    for (const QString& name : std::as_const(names))
        if (RunOwners::leftByDeadRun(name, kHiddenStart) ||
            RunOwners::leftByDeadRun(name, kHiddenStart + kHiddenStart))
            removeQuietly(separated + name);
}
