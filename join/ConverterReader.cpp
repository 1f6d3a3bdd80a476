/*
 * Reads a picture's pixel size and a thumbnail by running a converter program that turns the file
 * into a PNG and then reading that PNG back. The program is staged once per run from the resources
 * into a temporary folder. cachedRead puts a per-path cache in front of read, checked against the
 * file's size and modification time. install hands cachedRead to PictureProbe as its fallback
 * reader. Staging and the cache each have their own mutex, and every run writes a differently
 * numbered PNG, so reads on several threads never stage twice or share an output file.
 */
#include "ConverterReader.h"

#include "ConverterReport.h"
#include "ConverterStaging.h"
#include "platform/Environment.h"
#include "platform/PlatformError.h"
#include "platform/Resources.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <mutex>

namespace {
std::mutex stagingLock;
std::unique_ptr<QTemporaryDir> stagingFolder; // removed with everything in it when the program ends
// Each read takes the next number, giving read-0.png, read-1.png and so on in the shared folder.
std::atomic<int> nextOutput{0};

bool writeProgram(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    file.close();
    // Owner-only read, write and execute permissions let the staged file be run; failing to set
    // them counts as failing to write.
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The staged converter's path; empty, with the reason, when it cannot be staged.
QString stagedConverter(QString* reason) {
    const std::lock_guard<std::mutex> hold(stagingLock);
    // After the first success, every call returns the same path without writing again.
    if (stagingFolder) return stagingFolder->filePath(QStringLiteral("nconvert"));
    auto folder = std::make_unique<QTemporaryDir>(Environment::tempFolder() +
                                                  QStringLiteral("/corvalith-reader-XXXXXX"));
    // The folder is not kept, so a later call tries staging afresh.
    if (!folder->isValid()) {
        *reason = QCoreApplication::translate("ConverterReader", "no working folder can be made (%1)")
                      .arg(folder->errorString());
        return QString();
    }
    const QString converter = folder->filePath(QStringLiteral("nconvert"));
    try {
        if (!writeProgram(converter, ConverterStaging::LoadResource()))
            throw PlatformError(PlatformError::PathFileAccessError);
        QByteArray twin;
        try {
            twin = Resources::LoadResData(ConverterStaging::TwinResourceId,
                                          QString::fromLatin1(ConverterStaging::ResourceType));
        } catch (const PlatformError&) {
            // A converter that loads shared libraries itself has no twin.
        }
        // An empty twin is not written, and the converter is staged alone.
        if (!twin.isEmpty() && !writeProgram(converter + QStringLiteral("-shared"), twin))
            throw PlatformError(PlatformError::PathFileAccessError);
    } catch (const PlatformError& error) {
        *reason = QCoreApplication::translate("ConverterReader", "the converter cannot be made ready (%1)")
                      .arg(error.description());
        return QString();
    }
    // The folder is kept only after every write succeeded; on a failure the QTemporaryDir goes out
    // of scope and removes itself.
    stagingFolder = std::move(folder);
    return converter;
}

// The converter's reason from its record about `path`; from its first line that is no warning when it
// left none.
QString converterReason(const QByteArray& errors, const QString& path) {
    const QString text = QString::fromLocal8Bit(errors);
    if (const std::optional<ConverterReport::Record> record = ConverterReport::failure(text, path))
        return record->reason.trimmed();
    // When stderr holds no record and every line is a warning, the reason is empty and read falls
    // back to its generic reason.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!line.contains(QStringLiteral(": warning: "))) return line.trimmed();
    return QString();
}

// Reads the converter's PNG: its size, and the picture fitted into maxSide (see read()).
void readOutput(const QString& png, int maxSide, PictureProbe::Fallback& result) {
    QImageReader reader(png, "png");
    const QSize size = reader.size();
    if (!size.isValid()) {
        result.reason =
            QCoreApplication::translate("ConverterReader", "the converted picture cannot be read back");
        return;
    }
    result.size = size;
    // A size alone is wanted for maxSide 0, or when width times height exceeds PixelLimit; the
    // reason stays empty because the size is valid.
    if (maxSide == 0 || qint64(size.width()) * size.height() > ConverterReader::PixelLimit) return;
    // The pixel count was already checked against PixelLimit, so Qt's own allocation limit is
    // lifted.
    reader.setAllocationLimit(0);
    const QImage whole = reader.read();
    // A negative maxSide keeps the whole picture, and a picture that already fits is never
    // enlarged.
    if (maxSide < 0 || (size.width() <= maxSide && size.height() <= maxSide))
        result.thumbnail = whole;
    else
        result.thumbnail = whole.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    result.thumbnail = result.thumbnail.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

PictureProbe::Fallback ConverterReader::read(const QString& path, int maxSide) {
    PictureProbe::Fallback result;
    const QString converter = stagedConverter(&result.reason);
    if (converter.isEmpty()) return result;
    // An absolute path never starts with "-", so the converter never takes the file for an option.
    const QString input = QFileInfo(path).absoluteFilePath();
    const QString output =
        QFileInfo(converter).absolutePath() + QStringLiteral("/read-%1.png").arg(nextOutput.fetch_add(1));
    QProcess process;
    // With no input the converter cannot wait on stdin; its stdout is discarded because only
    // stderr carries reasons.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    // The converter runs with the setting ConverterReport names, whose records converterReason
    // looks for.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ConverterReport::variable()),
                       QString::fromLatin1(ConverterReport::value()));
    process.setProcessEnvironment(environment);
    process.start(converter, {QStringLiteral("-alpha"), QStringLiteral("-o"), output, QStringLiteral("-out"),
                              QStringLiteral("png"), input});
    // The start and the run each get TimeLimitMilliseconds on their own.
    if (!process.waitForStarted(TimeLimitMilliseconds)) {
        result.reason = QCoreApplication::translate("ConverterReader", "the converter cannot be started (%1)")
                            .arg(process.errorString());
        return result;
    }
    if (!process.waitForFinished(TimeLimitMilliseconds)) {
        process.kill();
        // Waiting for the killed process means the output is no longer being written when it is
        // removed.
        process.waitForFinished();
        QFile::remove(output);
        result.reason =
            QCoreApplication::translate("ConverterReader", "the converter took longer than a minute");
        return result;
    }
    // Only a clean exit with code 0 reads the PNG; a crash or a nonzero code takes its reason from
    // stderr.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        readOutput(output, maxSide, result);
    else
        result.reason = converterReason(process.readAllStandardError(), input);
    // For example, exit code 1 with only warning lines on stderr leaves no reason and no size, so
    // the generic reason is given.
    if (result.reason.isEmpty() && !result.size.isValid())
        result.reason = QCoreApplication::translate("ConverterReader", "the converter failed");
    QFile::remove(output);
    return result;
}

namespace {
// fileSize and modified tell whether the file changed since it was read; side is the thumbnail
// bound the answer was read with.
struct Kept {
    qint64 fileSize = 0;
    QDateTime modified;
    int side = 0;
    PictureProbe::Fallback answer;
};
std::mutex keptLock;
QHash<QString, Kept> kept;
constexpr int KeptPictures = 256;      // about 64 MB of thumbnails at most
constexpr int KeptThumbnailSide = 256; // sizes are read with a thumbnail this large, for later
} // namespace

namespace {
// The answer with its picture fitted into maxSide (none for 0), never enlarged.
PictureProbe::Fallback fitted(PictureProbe::Fallback answer, int maxSide) {
    // For maxSide 0 the thumbnail is dropped; otherwise it is only scaled down, so a kept
    // 256-pixel thumbnail asked for at 160 fits into 160.
    if (maxSide == 0) answer.thumbnail = QImage();
    if (!answer.thumbnail.isNull() &&
        (answer.thumbnail.width() > maxSide || answer.thumbnail.height() > maxSide))
        answer.thumbnail =
            answer.thumbnail.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return answer;
}
} // namespace

PictureProbe::Fallback ConverterReader::cachedRead(const QString& path, int maxSide) {
    // Full-size pictures bypass the cache, since kept thumbnails are bounded.
    if (maxSide < 0) return read(path, maxSide);
    const QFileInfo file(path);
    {
        const std::lock_guard<std::mutex> hold(keptLock);
        const auto found = kept.constFind(path);
        // A hit needs an unchanged file and a kept thumbnail at least as large as asked: side 256
        // serves 160 but not 512. A failed read, which has no valid size, is reused until the file
        // changes.
        if (found != kept.cend() && found->fileSize == file.size() &&
            found->modified == file.lastModified() &&
            (maxSide <= found->side || !found->answer.size.isValid()))
            return fitted(found->answer, maxSide);
    }
    // Reads at no less than 256, so a size-only request (maxSide 0) also fills a thumbnail for
    // later requests.
    const int side = std::max(maxSide, KeptThumbnailSide);
    // The lock is not held during the read, so two threads may read the same path, and the later
    // insert wins.
    const PictureProbe::Fallback answer = read(path, side);
    {
        const std::lock_guard<std::mutex> hold(keptLock);
        // A full cache is emptied at once rather than trimmed, which keeps it at 256 answers at
        // most.
        if (kept.size() >= KeptPictures) kept.clear();
        kept.insert(path, {file.size(), file.lastModified(), side, answer});
    }
    return fitted(answer, maxSide);
}

void ConverterReader::install() {
    PictureProbe::setFallbackReader(&ConverterReader::cachedRead);
}
