#include "JoinRun.h"

#include "ConverterReport.h"
#include "ConverterStaging.h"
#include "JoinControls.h"
#include "JoinPaths.h"
#include "LayoutComposition.h"
#include "PictureBox.h"
#include "ResultPages.h"
#include "ResultStaging.h"
#include "ShellExe.h"
#include "core/FileHelpers.h"
#include "core/PageCuts.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Pictures.h"
#include "platform/PlatformError.h"
#include "platform/RunFolder.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>

namespace {

// Runs a pass's steps until one fails: a step that fails to give an image its own picture ends the
// pass after its report, so the image is left out and nothing stale or borrowed takes its place.
class PassSteps {
public:
    explicit PassSteps(NumberedSteps& steps) : m_steps(steps) {}
    void operator()(int line, const std::function<void()>& body) { m_ok = m_ok && m_steps(line, body); }
    bool ok() const { return m_ok; }

private:
    NumberedSteps& m_steps;
    bool m_ok = true;
};

void removeIfThere(const QString& path) {
    if (FileHelpers::FileThere(path)) FileSystem::removeFile(path);
}

// The converter's own reason for failing on `source`, from its record; how it ended, without one.
QString converterReason(const std::optional<ConverterReport::Record>& record, qint32 result) {
    if (record) return record->reason.trimmed();
    if (result == ShellExe::TimedOutResult)
        return QCoreApplication::translate("JoinRun", "the converter took longer than %1 minutes")
            .arg(ShellExe::waitBoundMilliseconds() / 60000.0);
    return QCoreApplication::translate("JoinRun", "the converter failed (result %1)").arg(result);
}

} // namespace

JoinRun::JoinRun(JoinControls& form, const JoinRequest& request)
    : m_form(form), m_request(request),
      m_steps(form.reportOwner(), QStringLiteral("modJoinImages.JoinImages")), m_canvas(form.pictFinal()) {
    m_steps.divert([this](int line, const QString& description) { record(line, description); });
    m_formatLimit =
        request.formatSideLimit > 0 ? request.formatSideLimit : request.outputOptions.format.maxSide();
    m_pageLength = PageCuts::effectiveLength(request.outputOptions.pageLength, m_formatLimit);
    // Pages are cut across the direction the result grows in: a grid that wraps into rows grows downward.
    m_growsDown = PageCuts::growsDown(request.vertical, request.layout.wrapAfter, request.stitching.on,
                                      qint64(request.items.size()));
    // Pages are cut from the finished result: how the pictures are placed does not depend on them.
    if (!request.placesByDefault())
        m_composition = std::make_unique<LayoutComposition>(request.layout, request.stitching,
                                                            request.vertical, request.items);
    m_keepAlpha = m_composition && m_composition->options().transparent;
    m_flattens = m_keepAlpha && !request.outputOptions.format.keepsTransparency();
}

JoinRun::~JoinRun() = default;

void JoinRun::about(JoinFailure::Kind kind, const QString& problem) {
    m_subject = JoinFailure();
    m_subject.kind = kind;
    m_subject.problem = problem;
}

void JoinRun::aboutPicture(int n, const QString& problem) {
    about(JoinFailure::Kind::Input, problem);
    m_subject.position = n;
    m_subject.item = m_request.items[n - 1];
}

void JoinRun::record(int line, const QString& description) {
    JoinFailure failure = m_subject;
    failure.line = line;
    failure.description = description;
    failure.detail = std::exchange(m_converterSays, QString());
    failure.converterKind = std::exchange(m_converterKind, std::nullopt);
    failure.converterResult = std::exchange(m_converterResult, 0);
    m_report.failures.push_back(failure);
    const bool told = std::any_of(m_toldBefore.begin(), m_toldBefore.end(), [&](const JoinFailure& before) {
        return before.line == failure.line && before.position == failure.position &&
               before.description == failure.description;
    });
    if (!told) m_form.failed(failure);
}

JoinReport JoinRun::run() {
    const JoinReport report = attempt();
    // A picture's colour space differs from the others': nothing of this attempt is kept, and the
    // join is made again in sRGB, telling nothing twice. A join the user ended is not.
    if (!m_colourMismatch || m_form.stopRequested()) return report;
    JoinRequest srgb = m_request;
    srgb.outputOptions.colourSpace = OutputOptions::ColourSpace::Srgb;
    JoinRun again(m_form, srgb);
    again.m_toldBefore = report.failures;
    again.m_toldFirstOnly = m_toldFirstOnly;
    return again.run();
}

JoinReport JoinRun::attempt() {
    openWorkFolder();
    stageConverter();
    nameResult();
    makeOutputFolder();
    prepareCanvas();
    m_workers = m_request.workers > 0 ? m_request.workers : ConverterQueue::defaultWorkers();
    m_colour = std::make_unique<KeptColour>(m_request.outputOptions.colourSpace, m_request.items,
                                            Environment::tempFolder());
    m_queue = std::make_unique<ConverterQueue>(
        int(m_request.items.size()), m_workers, [this](ConverterQueue::Job& job) { prepareConversion(job); },
        [this](const ConverterQueue::Job& job) { return converterCommand(job.sourcePath, job.bitmapPath); },
        [this] { return m_form.stopRequested(); });
    // Without a place for the result there is nothing to join for.
    const int count = m_noPlaceForResult ? 0 : int(m_request.items.size());
    for (int n = 1; n <= count && !stopped(); ++n)
        joinPicture(n);
    if (!stopped()) writeResult();
    // A join ended early leaves no result, not even the parts it wrote before the end came; nor does
    // one that could not write all of its result: a result in pieces is no result.
    const bool whole = !stopped() && !m_resultIncomplete;
    if (whole) noticeFlattened();
    cleanUp();
    // An output folder this join made goes again with what it wrote, or when it wrote nothing.
    if (!whole || m_report.written.isEmpty())
        JoinPaths::TakeBack(&m_report.written, JoinPaths::OutputPrefix(m_request.output), m_madeFolder);
    // The working folder goes with everything in it, however the join ended.
    m_workFolder.reset();
    return m_report;
}

void JoinRun::openWorkFolder() {
    about(JoinFailure::Kind::Converter);
    // The converter and every working file go into a folder of the join's own, which goes with them
    // at the end. Without it the join works in the temporary folder itself.
    m_steps(100, [&] { m_workFolder = std::make_unique<RunFolder>(); });
}

QStringList JoinRun::converterCommand(const QString& source, const QString& bitmap) const {
    QStringList command{ConverterStaging::StagedPath()};
    command << m_colour->converterOptions(bitmap);
    if (m_keepAlpha) command << QStringLiteral("-alpha");
    // The picture is read where it is; its bitmap goes into the join's working folder, never beside
    // the user's file.
    return command << QStringLiteral("-o") << bitmap << QStringLiteral("-out") << QStringLiteral("bmp")
                   << source;
}

QStringList JoinRun::resultCommand(const QString& bitmap, const QString& result) const {
    const OutputFormat format = m_request.outputOptions.format;
    QStringList command{ConverterStaging::StagedPath()};
    if (m_flattens)
        command << QStringLiteral("-flatten")
                << LayoutOptions::backgroundText(false, m_colour->painted(m_request.layout.background));
    else if (m_keepAlpha)
        command << QStringLiteral("-alpha");
    // The join keeps as many cores busy as it has workers, the result's encoding included.
    command << QStringLiteral("-threads") << QString::number(std::min(m_workers, 256));
    if (format.takesQuality() && m_request.outputOptions.quality > 0)
        command << QStringLiteral("-quality") << QString::number(m_request.outputOptions.quality);
    command << m_colour->resultOptions();
    // The converter names its result with the format's own extension; any other is given.
    if (m_resultExtension != format.extension()) command << QStringLiteral("-o") << result;
    return command << QStringLiteral("-out") << format.text() << bitmap;
}

void JoinRun::checkConverted(qint32 result, const QString& errors, const QString& source,
                             const QString& shownAs) {
    if (result == 0) return;
    // A converter ended because the join was: nothing is reported any more.
    if (stopped()) throw PlatformError(PlatformError::InvalidPicture, shownAs);
    const std::optional<ConverterReport::Record> record = ConverterReport::failure(errors, source);
    m_converterSays = converterReason(record, result);
    m_converterKind = record ? std::optional(record->kind) : std::nullopt;
    m_converterResult = result;
    throw PlatformError(PlatformError::InvalidPicture, shownAs + QStringLiteral(": ") + m_converterSays);
}

void JoinRun::noticeFirstOnly(const QString& errors, const QString& source, const QString& shownAs) {
    // Once for each file: an animation or a document of pages gives the join its first picture.
    for (const ConverterReport::Record& record : ConverterReport::about(errors, source))
        if (record.kind == ConverterReport::Kind::Note && !m_toldFirstOnly.contains(shownAs)) {
            m_toldFirstOnly.insert(shownAs);
            m_form.notice(shownAs + QLatin1Char(' ') + record.reason.trimmed() + QLatin1Char('.'));
        }
}

void JoinRun::prepareConversion(ConverterQueue::Job& job) {
    const QChar separator = FileSystem::separator();
    const QString itemPath = m_request.items[job.n - 1];
    const QString slot = ConverterQueue::slotFolder(Environment::tempFolder(), job.n, m_workers);
    // Each slot is made once, for its first picture; where it cannot be made, the converter says why.
    if (job.n <= ConverterQueue::slotCount(m_workers)) QDir().mkpath(slot);
    // An absolute path never starts with "-", so the converter never takes the file for an option.
    job.sourcePath = QDir::isAbsolutePath(itemPath) ? itemPath : QDir::current().absoluteFilePath(itemPath);
    // One bitmap file per slot, spent after each picture and written again by the next one's
    // converter: no file is made and removed for every picture.
    job.bitmapPath = slot + separator + QStringLiteral("picture.bmp");
    // A bitmap in the working folder itself listed as a picture: its bitmap gets a name of its own,
    // so that neither overwrites nor removes the other.
    if (job.bitmapPath == job.sourcePath) job.bitmapPath += QStringLiteral(".bmp");
    job.convert = m_converterStaged;
    auto attempt = [&job](int line, const std::function<void()>& body) {
        if (job.failure) return;
        try {
            body();
        } catch (...) {
            job.failure = std::current_exception();
            job.failureLine = line;
        }
    };
    // The converter reads the user's file where it is and only reads it, so no working copy is made:
    // what a copy refused (nothing there, a folder, a pipe or device the converter would wait on) is
    // refused here, at the same step.
    attempt(156, [&] { FileSystem::checkReadableFile(job.sourcePath); });
    // A bitmap left by an earlier picture must not pass for this one's conversion: spent, it is no
    // picture, and the converter writes this one's into it.
    attempt(168, [&] { FileSystem::spendFile(job.bitmapPath); });
}

void JoinRun::stageConverter() {
    about(JoinFailure::Kind::Converter);
    QByteArray converter;
    m_steps(100, [&] { converter = ConverterStaging::LoadResource(); });
    m_converterStaged = m_steps(102, [&] { ConverterStaging::Stage(converter); });
}

void JoinRun::nameResult() {
    const QString name = m_request.resultFile();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    m_resultExtension = name.mid(dot + 1);
    // Every file of the result, the canvas's bitmap included, is written under a hidden name and put in
    // place only once the join is over (modJoinImages::JoinImages): an earlier result of the same name
    // stays until then, and an input of that name is read before it is replaced.
    m_intermediateBitmapPath = ResultStaging::hidden(JoinPaths::OutputPrefix(m_request.output) +
                                                     name.left(dot + 1) + QStringLiteral("bmp"));
}

void JoinRun::makeOutputFolder() {
    about(JoinFailure::Kind::OutputFolder);
    const QString prefix = JoinPaths::OutputPrefix(m_request.output);
    // The outermost folder that is missing is the one to take away again should nothing be written.
    const QString outermost = JoinPaths::OutermostMissingFolder(prefix);
    if (!outermost.isEmpty()) {
        if (!m_steps(108, [&] { FileSystem::createFolders(prefix); })) {
            m_noPlaceForResult = true;
            return;
        }
        m_madeFolder = outermost;
    }
    const QString folder = prefix.left(prefix.lastIndexOf(FileSystem::separator()) + 1);
    // What a run killed mid-way left beside its results goes now.
    ResultStaging::removeLeftovers(folder);
    checkOutputFolder(folder);
    checkResultName();
}

void JoinRun::checkResultName() {
    if (m_noPlaceForResult) return;
    // The result is written under a longer hidden name (and its canvas as a bitmap of that name, parts
    // with a number more): a name the folder takes but that one not would fail only at the end.
    constexpr qsizetype PartRoom = 8; // "-001-99" and more
    const qsizetype hiddenBytes = QFile::encodeName(QFileInfo(m_intermediateBitmapPath).fileName()).size();
    if (hiddenBytes + PartRoom <= NAME_MAX) return;
    const QString name = m_request.resultFile();
    about(JoinFailure::Kind::OutputFolder, QCoreApplication::translate("JoinRun", "cannot be written in"));
    m_noPlaceForResult = !m_steps(110, [&] {
        m_converterSays =
            QCoreApplication::translate("JoinRun", "the result's name %1 is too long: at most %2 bytes")
                .arg(name)
                .arg(QFile::encodeName(name).size() - (hiddenBytes + PartRoom - NAME_MAX));
        throw PlatformError(PlatformError::PathFileAccessError, m_converterSays);
    });
}

void JoinRun::checkOutputFolder(const QString& folder) {
    // A folder no result can be written in is found now, before any picture is converted for nothing.
    const QString probe = QFileInfo(ResultStaging::hidden(folder + QStringLiteral("probe"))).fileName();
    const int error = FileSystem::probeWriting(folder.isEmpty() ? QStringLiteral(".") : folder, probe);
    if (error == 0) return;
    about(JoinFailure::Kind::OutputFolder, QCoreApplication::translate("JoinRun", "cannot be written in"));
    const QString shown =
        folder.isEmpty() ? QDir::currentPath() : QDir::toNativeSeparators(QDir::cleanPath(folder));
    // Nothing can be made in /proc either (ENOENT): only a folder that is not there is missing.
    const bool missing = error == ENOENT && !FileSystem::attributesIfPresent(shown);
    const bool readOnly =
        error == EACCES || error == EPERM || error == EROFS || (error == ENOENT && !missing);
    m_noPlaceForResult = !m_steps(110, [&] {
        // Missing: typed without its final separator, a folder is not made (the text is a prefix).
        if (missing) {
            m_converterSays =
                QCoreApplication::translate("JoinRun", "the output folder %1 does not exist; typed "
                                                       "with a final %2 it is made")
                    .arg(shown, FileSystem::separator());
            throw PlatformError(PlatformError::PathNotFound, m_converterSays);
        }
        m_converterSays =
            readOnly ? QCoreApplication::translate("JoinRun", "the output folder %1 is read-only").arg(shown)
                     : QCoreApplication::translate("JoinRun", "the output folder %1 cannot be written in: %2")
                           .arg(shown, QString::fromLocal8Bit(std::strerror(error)));
        throw PlatformError(readOnly ? PlatformError::PermissionDenied : PlatformError::PathFileAccessError,
                            m_converterSays);
    });
}

void JoinRun::prepareCanvas() {
    about(JoinFailure::Kind::Result);
    m_steps(120, [&] { JoinPaths::SplitOutputPath(m_intermediateBitmapPath, &m_base, &m_extension); });
    m_steps(124, [&] { m_canvas.setAutoRedraw(true); });
    // The canvas grows on disk beside its saves, so that a join's memory does not grow with it.
    m_canvas.keepBeside(m_intermediateBitmapPath);
    m_steps(128, [&] { m_canvas.Cls(); });
    m_steps(130, [&] { m_canvas.resize(33, m_canvas.ScaleHeight()); });
    m_steps(132, [&] { m_canvas.resize(m_canvas.ScaleWidth(), 33); });
    m_steps(134, [&] { m_partCounter = 0; });
    about(JoinFailure::Kind::WorkingFile);
    if (m_composition) m_steps(136, [&] { m_composition->open(Environment::tempFolder()); });
}

void JoinRun::joinPicture(int n) {
    about(JoinFailure::Kind::Result);
    m_steps(144, [&] { m_form.setProgress(double(n) / double(m_request.items.size()) * 100.0); });
    m_steps(146, [&] { m_form.processEvents(); });
    if (stopped()) return;

    QString fullBitmap;
    QImage picture = loadPicture(n, &fullBitmap);
    aboutPicture(n, QCoreApplication::translate("JoinRun", "cannot be placed"));
    if (!picture.isNull()) m_request.vertical ? placeDown(picture) : placeAcross(picture);
    picture = QImage();

    about(JoinFailure::Kind::WorkingFile);
    // Spent rather than removed: the slot's next picture is written into the same file.
    if (m_steps.test(242, [&] { return !fullBitmap.isEmpty() && FileHelpers::FileThere(fullBitmap); }))
        m_steps(244, [&] { FileSystem::spendFile(fullBitmap); });
}

QImage JoinRun::loadPicture(int n, QString* fullBitmap) {
    PassSteps step(m_steps);
    const QString itemPath = m_request.items[n - 1];
    aboutPicture(n, QCoreApplication::translate("JoinRun", "cannot be read"));
    ConverterQueue::Job* job = nullptr;
    QString sourcePath;
    // Its checks and its conversion may have been made ahead: what failed there is told now, at its step.
    auto replay = [&](int line) {
        if (job && job->failureLine == line) std::rethrow_exception(job->failure);
    };
    step(154, [&] {
        job = &m_queue->take(n);
        sourcePath = job->sourcePath;
    });
    step(156, [&] { replay(156); });
    aboutPicture(n, QCoreApplication::translate("JoinRun", "cannot be converted"));
    step(158, [&] { *fullBitmap = job->bitmapPath; });
    step(168, [&] { replay(168); });
    step(170, [&] {
        QString errors;
        const qint32 result = m_queue->finish(*job, &errors);
        checkConverted(result, errors, sourcePath, itemPath);
        noticeFirstOnly(errors, sourcePath, itemPath);
    });
    if (step.ok() && m_colour->trying() && !learnColour(*fullBitmap)) return QImage();

    aboutPicture(n, QCoreApplication::translate("JoinRun", "cannot be read as a picture"));
    const float factor = JoinPaths::ReductionFactor(m_request.reducePercent);
    const bool reduced = m_request.reducePercent > 0;
    QImage picture;
    if (m_composition) {
        // Placed once every picture is known: the pass only loads the picture and keeps it for then.
        std::optional<float> reduction;
        if (reduced) reduction = factor;
        step(198, [&] { picture = Pictures::load(*fullBitmap); });
        step(200, [&] { m_composition->keep(n, *fullBitmap, picture.size(), reduction); });
        if (step.ok()) m_composition->compareKept(picture);
        return QImage();
    }
    if (step.ok() && reduced) {
        bool ok = true;
        picture = loadReduced(n, *fullBitmap, &ok);
        if (!ok) return QImage();
    } else {
        step(198, [&] { picture = Pictures::load(*fullBitmap); });
    }
    return step.ok() ? picture : QImage();
}

QImage JoinRun::loadReduced(int n, const QString& fullBitmap, bool* ok) {
    const float factor = JoinPaths::ReductionFactor(m_request.reducePercent);
    PictureBox& newpic = m_form.newpic();
    PictureBox& creator = m_form.Creator();
    PassSteps step(m_steps);
    m_steps(176, [&] { newpic.Cls(); });
    m_steps(178, [&] { newpic.setAutoRedraw(true); });
    QString reducedBitmap;
    int w = 0;
    int h = 0;
    QImage picture;
    step(180,
         [&] { reducedBitmap = JoinPaths::ReducedBitmapPath(Environment::tempFolder(), n, fullBitmap); });
    step(182, [&] { creator.LoadPicture(fullBitmap); });
    step(184, [&] { w = JoinPaths::ReducedSide(creator.ScaleWidth(), factor); });
    step(186, [&] { h = JoinPaths::ReducedSide(creator.ScaleHeight(), factor); });
    step(188, [&] { newpic.resize(w, newpic.ScaleHeight()); });
    step(190, [&] { newpic.resize(newpic.ScaleWidth(), h); });
    step(192, [&] { newpic.PaintPicture(creator.Picture(), 0, 0, w, h); });
    step(194, [&] { newpic.SavePicture(reducedBitmap); });
    step(196, [&] { picture = Pictures::load(reducedBitmap); });
    *ok = step.ok();
    if (!reducedBitmap.isEmpty()) m_steps(196, [&] { removeIfThere(reducedBitmap); });
    return picture;
}

void JoinRun::placeDown(const QImage& picture) {
    PassSteps step(m_steps);
    int height = 0;
    step(206, [&] { height = JoinPaths::AddToRunningSize(m_runningHeight, picture.height()); });
    const int width = std::max(m_runningWidth, picture.width());
    step(210, [&] { m_canvas.resize(width, height); });
    if (!step.ok()) return;
    m_runningWidth = width;
    m_runningHeight = height;
    m_steps(212, [&] { m_canvas.PaintPicture(picture, 0, m_runningHeight - picture.height()); });
    m_spans.append({m_runningHeight - picture.height(), m_runningHeight});
    m_stripHoldsPictures = true;
}

void JoinRun::placeAcross(const QImage& picture) {
    PassSteps step(m_steps);
    if (m_steps.test(214, [&] { return qint64(m_runningWidth) + picture.width() > JoinPaths::WidthLimit; })) {
        m_inParts = true;
        // The strip so far becomes part k; this picture starts the next strip at x = 0.
        if (m_stripHoldsPictures) {
            const JoinFailure subject = m_subject;
            about(JoinFailure::Kind::Result);
            step(216, [&] { m_partCounter = JoinPaths::NextPartNumber(m_partCounter); });
            if (step.ok()) startNextStrip();
            m_subject = subject;
        }
    }
    int width = 0;
    step(234, [&] { width = JoinPaths::AddToRunningSize(m_runningWidth, picture.width()); });
    const int height = std::max(m_runningHeight, picture.height());
    step(238, [&] { m_canvas.resize(width, height); });
    if (!step.ok()) return;
    m_runningWidth = width;
    m_runningHeight = height;
    m_steps(240, [&] { m_canvas.PaintPicture(picture, m_runningWidth - picture.width(), 0); });
    m_spans.append({m_runningWidth - picture.width(), m_runningWidth});
    m_stripHoldsPictures = true;
}

void JoinRun::startNextStrip() {
    writeOutput(218, JoinPaths::PartBitmapPath(m_base, m_partCounter, m_extension));
    m_steps(226, [&] { m_canvas.setAutoRedraw(false); });
    m_steps(228, [&] { m_canvas.Cls(); });
    m_steps(230, [&] { m_canvas.resize(33, 33); });
    m_steps(232, [&] { m_canvas.setAutoRedraw(true); });
    m_runningWidth = 0;
    m_runningHeight = 0;
    m_spans.clear();
    m_stripHoldsPictures = false;
}

bool JoinRun::learnColour(const QString& bitmap) {
    const KeptColour::Outcome outcome = m_colour->learn(bitmap);
    if (outcome == KeptColour::Outcome::Mismatch) {
        m_colourMismatch = true;
        return false;
    }
    if (outcome != KeptColour::Outcome::Chosen || !m_colour->kept()) return true;
    // Nothing is placed yet: the colours the join paints itself are taken into the kept space now.
    const auto painted = [this](QRgb srgb) { return m_colour->painted(srgb); };
    if (m_composition)
        m_composition->paintColours(painted);
    else
        m_steps(128, [&] {
            m_canvas.setBackground(painted(PictureBox::BackColor), false);
            m_canvas.Cls();
        });
    return true;
}

bool JoinRun::stopped() {
    if (!m_form.stopRequested() && !m_colourMismatch) return false;
    m_steps.silence();
    return true;
}

void JoinRun::writeOutput(int line, const QString& bitmap) {
    if (stopped()) return;
    about(JoinFailure::Kind::Result);
    const int length = m_growsDown ? m_canvas.ScaleHeight() : m_canvas.ScaleWidth();
    const int across = m_growsDown ? m_canvas.ScaleWidth() : m_canvas.ScaleHeight();
    if (m_formatLimit > 0 && across > m_formatLimit) return refuseTooWide();
    if (m_pageLength > 0 && length > m_pageLength) return writePages(line, bitmap);
    QString name = bitmap;
    // With pages about, every numbered file takes the next page number: a part that needs no cutting
    // is a page of its own.
    if (m_pageLength > 0 && bitmap != m_intermediateBitmapPath) {
        if (!m_steps(line, [&] { m_pageNumber = JoinPaths::NextPartNumber(m_pageNumber); })) return;
        name = JoinPaths::PartBitmapPath(m_base, m_pageNumber, m_extension);
    }
    if (saveCanvas(line, name)) convertToResult(line, name);
}

bool JoinRun::saveCanvas(int line, const QString& bitmap) {
    // A bitmap that was not written now must not be converted in its place.
    const bool saved = m_steps(line, [&] { m_canvas.SavePicture(bitmap); }) &&
                       m_steps.test(line + 2, [&] { return FileHelpers::FileThere(bitmap); });
    // A file of the result that could not be saved leaves it in pieces.
    if (!saved) m_resultIncomplete = true;
    return saved;
}

void JoinRun::convertToResult(int line, const QString& bitmap) {
    const QString result = JoinPaths::FullSizeBitmapPath(bitmap).chopped(3) + m_resultExtension;
    const bool converted = m_steps(line + 4, [&] {
        if (!m_converterStaged) throw PlatformError(PlatformError::FileNotFound, QStringLiteral("converter"));
        try {
            QString errors;
            const qint32 status =
                ShellExe::RunProgramAndWait(resultCommand(bitmap, result), ShellExe::HiddenWindowStyle,
                                            &errors, [this] { return m_form.stopRequested(); });
            checkConverted(status, errors, bitmap, result);
        } catch (const PlatformError&) {
            // Ended early (Ctrl+C, the window closed) or failed, the converter took away what it was
            // writing; the composed picture goes too, and no earlier file of the result's name is touched.
            // A converter that had just put its result in place when the signal came leaves it under
            // its hidden name: that goes as well.
            removeIfThere(bitmap);
            removeIfThere(result);
            if (stopped()) throw;
            m_resultIncomplete = true;
            throw PlatformError(
                PlatformError::PathFileAccessError,
                QCoreApplication::translate("JoinRun", "the converter could not write %1: %2")
                    .arg(ResultStaging::shown(result), std::exchange(m_converterSays, QString())));
        }
    });
    if (converted) {
        m_report.written << result;
        m_steps(line + 6, [&] { removeIfThere(bitmap); });
    }
}

void JoinRun::noticeFlattened() {
    if (!m_flattens || m_report.written.isEmpty()) return;
    m_report.resultNotices << QCoreApplication::translate(
                                  "JoinRun", "%1 keeps no transparency: the transparent background of %2 was "
                                             "filled with the background colour %3.")
                                  .arg(m_request.outputOptions.format.displayName(),
                                       QFileInfo(ResultStaging::shown(m_report.written.first())).fileName(),
                                       LayoutOptions::backgroundText(false, m_request.layout.background));
}

void JoinRun::writePages(int line, const QString& bitmap) {
    // The whole result waits under a hidden name beside its pages, whose names it must not take.
    const QFileInfo shown(bitmap);
    const QString whole = shown.path() + FileSystem::separator() + QLatin1Char('.') + shown.fileName();
    if (!saveCanvas(line, whole)) return;
    std::unique_ptr<ResultPages> pages;
    const bool cut = m_steps(280, [&] {
        try {
            // A cut is best made where one picture ends and the next begins.
            const QList<int> boundaries =
                m_composition ? m_composition->boundaries(m_growsDown) : PageCuts::boundaries(m_spans);
            pages = std::make_unique<ResultPages>(whole, m_growsDown, m_pageLength, boundaries);
            checkPages(*pages);
        } catch (const PlatformError&) {
            pages.reset();
            removeIfThere(whole);
            m_resultIncomplete = true;
            throw;
        }
    });
    if (!cut) return;
    const bool formatCuts = m_formatLimit > 0 && m_pageLength == m_formatLimit;
    if (formatCuts && !std::exchange(m_toldFormatCuts, true))
        m_form.notice(QCoreApplication::translate(
                          "JoinRun", "The result is longer than its format takes (%1 px a side): it is "
                                     "cut into pages.")
                          .arg(m_formatLimit));
    for (int index = 0; index < pages->count() && !stopped() && !m_resultIncomplete; ++index) {
        QString page;
        const bool written = m_steps(282, [&] {
            m_pageNumber = JoinPaths::NextPartNumber(m_pageNumber);
            page = JoinPaths::PartBitmapPath(m_base, m_pageNumber, m_extension);
            pages->write(index, page);
        });
        if (written && FileHelpers::FileThere(page)) {
            convertToResult(line, page);
        } else {
            // A page missing makes the result no whole one: nothing of it is kept.
            if (!page.isEmpty()) removeIfThere(page);
            m_resultIncomplete = true;
        }
    }
    pages.reset();
    m_steps(286, [&] { removeIfThere(whole); });
}

void JoinRun::refuseTooWide() {
    const int across = m_growsDown ? m_canvas.ScaleWidth() : m_canvas.ScaleHeight();
    m_resultIncomplete = true;
    m_steps(280, [&] {
        throw PlatformError(PlatformError::InvalidPicture,
                            QCoreApplication::translate(
                                "JoinRun", "the result is %1 px across, more than %2 takes (%3 px): choose "
                                           "another format, a smaller size or wrapping")
                                .arg(across)
                                .arg(m_request.outputOptions.format.displayName())
                                .arg(m_formatLimit));
    });
}

void JoinRun::checkPages(const ResultPages& pages) const {
    if (pages.count() > JoinPaths::MaxPartCounter - m_pageNumber)
        throw PlatformError(PlatformError::Overflow,
                            QCoreApplication::translate("JoinRun", "%1 pages are more than can be numbered")
                                .arg(pages.count()));
}

void JoinRun::writeResult() {
    if (m_composition) {
        m_composition->compose(
            m_steps, m_canvas, m_intermediateBitmapPath, m_base, m_extension,
            [this](int line, const QString& bitmap) { writeOutput(line, bitmap); },
            [this] { return stopped(); },
            [this](int n) {
                if (n == 0) return about(JoinFailure::Kind::Result);
                aboutPicture(n, QCoreApplication::translate("JoinRun", "cannot be placed"));
            });
        m_report.seams = m_composition->seams();
        return;
    }
    // A canvas that received no picture is no result.
    if (!m_stripHoldsPictures) return;
    if (!m_inParts) {
        writeOutput(250, m_intermediateBitmapPath);
        return;
    }
    int last = 0;
    about(JoinFailure::Kind::Result);
    if (m_steps(258, [&] { last = JoinPaths::NextPartNumber(m_partCounter); }))
        writeOutput(258, JoinPaths::PartBitmapPath(m_base, last, m_extension));
}

void JoinRun::cleanUp() {
    // Converters still running for pictures that will not be placed are ended.
    m_queue.reset();
    about(JoinFailure::Kind::WorkingFile);
    // A join that ended early still takes its kept pictures away.
    if (m_composition) m_composition->removeKept(m_steps);
    m_canvas.setBackground(PictureBox::BackColor, false); // a kept space's background, for this join only
    m_steps(266, [&] { m_canvas.setAutoRedraw(false); });
    m_steps(268, [&] { m_canvas.Cls(); });
    if (m_steps.test(270, [&] { return ConverterStaging::StagedFileExists(); }))
        m_steps(272, [&] { ConverterStaging::RemoveStaged(); });
}
