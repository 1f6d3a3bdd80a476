#include "JoinRun.h"

#include "ConverterStaging.h"
#include "JoinControls.h"
#include "LayoutComposition.h"
#include "PictureBox.h"
#include "ShellExe.h"
#include "core/FileHelpers.h"
#include "modJoinImages.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Pictures.h"
#include "platform/PlatformError.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int kHidden = 0;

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

} // namespace

JoinRun::JoinRun(JoinControls& form, const QString& intermediateBitmapPath, bool vertical)
    : m_form(form), m_steps(form.reportOwner(), QStringLiteral("modJoinImages.JoinImages")),
      m_canvas(form.pictFinal()), m_intermediateBitmapPath(intermediateBitmapPath), m_vertical(vertical) {
    // Read once: a join keeps the layout it started with.
    if (const LayoutOptions layout = form.layoutOptions(); !layout.isDefault())
        m_composition = std::make_unique<LayoutComposition>(layout, vertical);
    m_keepAlpha = m_composition && m_composition->options().transparent;
}

JoinRun::~JoinRun() = default;

void JoinRun::run() {
    stageConverter();
    removeEarlierResult();
    prepareCanvas();
    int count = 0;
    m_steps(138, [&] { count = m_form.itemCount(); });
    for (int n = 1; n <= count && !stopped(); ++n)
        joinPicture(n);
    if (!stopped())
        writeResult();
    else
        discardResult();
    cleanUp();
}

void JoinRun::convert(const QString& source, const char* format, bool mustSucceed, bool alpha) {
    const QString commandLine = ShellExe::QuoteArgument(ConverterStaging::StagedPath()) +
                                (alpha ? QStringLiteral(" -alpha -out ") : QStringLiteral(" -out ")) +
                                QLatin1String(format) + QLatin1Char(' ') + ShellExe::QuoteArgument(source);
    const qint32 result = ShellExe::RunProgramAndWait(commandLine, kHidden);
    if (mustSucceed && result != 0)
        throw PlatformError(PlatformError::PathFileAccessError,
                            QStringLiteral("the converter could not write a %1 file from %2 (result %3); "
                                           "the joined picture is kept as %2")
                                .arg(QLatin1String(format), source)
                                .arg(result));
}

void JoinRun::stageConverter() {
    QByteArray converter;
    m_steps(100, [&] { converter = ConverterStaging::LoadResource(); });
    m_converterStaged = m_steps(102, [&] { ConverterStaging::Stage(converter); });
}

void JoinRun::removeEarlierResult() {
    auto earlier = [&] { return m_form.outputFolderText() + QStringLiteral("joined.png"); };
    if (m_steps.test(104, [&] { return FileHelpers::OrdinaryFileThere(earlier()); }))
        m_steps(106, [&] { removeIfThere(earlier()); });
}

void JoinRun::prepareCanvas() {
    // The extension comes from splitting the path at 120; the canvas always works in pixels and has
    // no border, so lines 110, 122 and 126 have nothing left to do.
    m_steps(120, [&] { modJoinImages::SplitOutputPath(m_intermediateBitmapPath, &m_base, &m_extension); });
    m_steps(124, [&] { m_canvas.setAutoRedraw(true); });
    // The canvas grows on disk beside its saves, so that a join's memory does not grow with it.
    m_canvas.keepBeside(m_intermediateBitmapPath);
    m_steps(128, [&] { m_canvas.Cls(); });
    m_steps(130, [&] { m_canvas.resize(33, m_canvas.ScaleHeight()); });
    m_steps(132, [&] { m_canvas.resize(m_canvas.ScaleWidth(), 33); });
    m_steps(134, [&] { m_partCounter = 0; });
    if (m_composition) m_steps(136, [&] { m_composition->open(Environment::tempFolder()); });
}

void JoinRun::joinPicture(int n) {
    m_steps(144, [&] {
        const int now = m_form.itemCount();
        if (now == 0) throw PlatformError(PlatformError::DivisionByZero);
        m_form.setProgress(double(n) / double(now) * 100.0);
    });
    m_steps(146, [&] { m_form.processEvents(); });
    if (stopped()) return;

    QString fullBitmap;
    QImage picture = loadPicture(n, &fullBitmap);
    if (!picture.isNull()) m_vertical ? placeDown(picture) : placeAcross(picture);
    picture = QImage();

    if (m_steps.test(242, [&] { return !fullBitmap.isEmpty() && FileHelpers::FileThere(fullBitmap); }))
        m_steps(244, [&] { removeIfThere(fullBitmap); });
}

QImage JoinRun::loadPicture(int n, QString* fullBitmap) {
    PassSteps step(m_steps);
    const QChar separator = FileSystem::separator();
    QString itemPath;
    QString copyPath;
    step(148, [&] { itemPath = m_form.itemText(n); });
    step(154, [&] {
        copyPath = Environment::tempFolder() + separator + itemPath.mid(itemPath.lastIndexOf(separator) + 1);
    });
    step(156, [&] {
        try {
            FileSystem::copyFile(itemPath, copyPath);
        } catch (...) {
            removeIfThere(copyPath);
            throw;
        }
    });
    step(158, [&] { *fullBitmap = modJoinImages::FullSizeBitmapPath(copyPath); });
    // A bitmap left by an earlier join must not pass for this image's conversion. A bitmap item's
    // copy has the bitmap's own name: it is the picture to convert, not a stale one.
    step(168, [&] {
        if (*fullBitmap != copyPath) removeIfThere(*fullBitmap);
    });
    step(170, [&] {
        if (m_converterStaged) convert(copyPath, "bmp", false, m_keepAlpha);
    });

    float factor = 0;
    m_steps(172, [&] { factor = modJoinImages::ReductionFactor(m_form.sliderValue()); });
    QImage picture;
    if (m_composition) {
        // Placed once every picture is known: the pass only loads the picture and keeps it for then.
        std::optional<float> reduction;
        if (step.ok() && m_steps.test(174, [&] { return m_form.reducedSizeSelected(); })) reduction = factor;
        step(198, [&] { picture = Pictures::load(*fullBitmap); });
        step(200, [&] { m_composition->keep(n, *fullBitmap, picture.size(), reduction); });
        return QImage();
    }
    if (step.ok() && m_steps.test(174, [&] { return m_form.reducedSizeSelected(); })) {
        bool ok = true;
        picture = loadReduced(n, *fullBitmap, factor, &ok);
        if (!ok) return QImage();
    } else {
        step(198, [&] { picture = Pictures::load(*fullBitmap); });
    }
    return step.ok() ? picture : QImage();
}

QImage JoinRun::loadReduced(int n, const QString& fullBitmap, float factor, bool* ok) {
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
         [&] { reducedBitmap = modJoinImages::ReducedBitmapPath(Environment::tempFolder(), n, fullBitmap); });
    step(182, [&] { creator.LoadPicture(fullBitmap); });
    step(184, [&] { w = modJoinImages::ReducedSide(creator.ScaleWidth(), factor); });
    step(186, [&] { h = modJoinImages::ReducedSide(creator.ScaleHeight(), factor); });
    step(188, [&] { newpic.resize(w, newpic.ScaleHeight()); });
    step(190, [&] { newpic.resize(newpic.ScaleWidth(), h); });
    step(192, [&] { newpic.PaintPicture(creator.Picture(), 0, 0, w, h); });
    step(194, [&] { newpic.SavePicture(reducedBitmap); });
    step(196, [&] { picture = Pictures::load(reducedBitmap); });
    *ok = step.ok();
    return picture;
}

void JoinRun::placeDown(const QImage& picture) {
    PassSteps step(m_steps);
    int height = 0;
    step(206, [&] { height = modJoinImages::AddToRunningSize(m_runningHeight, picture.height()); });
    const int width = std::max(m_runningWidth, picture.width());
    step(210, [&] { m_canvas.resize(width, height); });
    if (!step.ok()) return;
    m_runningWidth = width;
    m_runningHeight = height;
    m_steps(212, [&] { m_canvas.PaintPicture(picture, 0, m_runningHeight - picture.height()); });
    m_stripHoldsPictures = true;
}

void JoinRun::placeAcross(const QImage& picture) {
    PassSteps step(m_steps);
    if (m_steps.test(214,
                     [&] { return qint64(m_runningWidth) + picture.width() > modJoinImages::WidthLimit; })) {
        m_inParts = true;
        // The strip so far becomes part k; this picture starts the next strip at x = 0.
        if (m_stripHoldsPictures) {
            step(216, [&] { m_partCounter = modJoinImages::NextPartNumber(m_partCounter); });
            if (step.ok()) startNextStrip();
        }
    }
    int width = 0;
    step(234, [&] { width = modJoinImages::AddToRunningSize(m_runningWidth, picture.width()); });
    const int height = std::max(m_runningHeight, picture.height());
    step(238, [&] { m_canvas.resize(width, height); });
    if (!step.ok()) return;
    m_runningWidth = width;
    m_runningHeight = height;
    m_steps(240, [&] { m_canvas.PaintPicture(picture, m_runningWidth - picture.width(), 0); });
    m_stripHoldsPictures = true;
}

void JoinRun::startNextStrip() {
    writeOutput(218, modJoinImages::PartBitmapPath(m_base, m_partCounter, m_extension));
    m_steps(226, [&] { m_canvas.setAutoRedraw(false); });
    m_steps(228, [&] { m_canvas.Cls(); });
    m_steps(230, [&] { m_canvas.resize(33, 33); });
    m_steps(232, [&] { m_canvas.setAutoRedraw(true); });
    m_runningWidth = 0;
    m_runningHeight = 0;
    m_stripHoldsPictures = false;
}

bool JoinRun::stopped() {
    if (!m_form.stopRequested()) return false;
    m_steps.silence();
    return true;
}

void JoinRun::discardResult() {
    for (const QString& file : std::as_const(m_written))
        m_steps(0, [&] { removeIfThere(file); });
}

void JoinRun::writeOutput(int line, const QString& bitmap) {
    if (stopped()) return;
    // A bitmap that was not written now must not be converted in its place.
    const bool saved = m_steps(line, [&] { m_canvas.SavePicture(bitmap); });
    if (!saved || !m_steps.test(line + 2, [&] { return FileHelpers::FileThere(bitmap); })) return;
    const bool converted = m_steps(line + 4, [&] {
        if (!m_converterStaged) throw PlatformError(PlatformError::FileNotFound, QStringLiteral("converter"));
        convert(bitmap, "png", true, m_keepAlpha);
    });
    // The bitmap holds the whole composed picture: without its PNG it is the user's only copy of
    // the work, and the report has named it.
    if (converted) {
        m_written << modJoinImages::FullSizeBitmapPath(bitmap).chopped(3) + QStringLiteral("png");
        m_steps(line + 6, [&] { removeIfThere(bitmap); });
    }
}

void JoinRun::writeResult() {
    if (m_composition) {
        m_composition->compose(
            m_steps, m_canvas, m_intermediateBitmapPath, m_base, m_extension,
            [this](int line, const QString& bitmap) { writeOutput(line, bitmap); },
            [this] { return stopped(); });
        return;
    }
    // A canvas that received no picture is no result.
    if (!m_stripHoldsPictures) return;
    if (!m_inParts) {
        writeOutput(250, m_intermediateBitmapPath);
        return;
    }
    int last = 0;
    if (m_steps(258, [&] { last = modJoinImages::NextPartNumber(m_partCounter); }))
        writeOutput(258, modJoinImages::PartBitmapPath(m_base, last, m_extension));
}

void JoinRun::cleanUp() {
    // A join that ended early still takes its kept pictures away.
    if (m_composition) m_composition->removeKept(m_steps);
    m_steps(266, [&] { m_canvas.setAutoRedraw(false); });
    m_steps(268, [&] { m_canvas.Cls(); });
    if (m_steps.test(270, [&] { return ConverterStaging::StagedFileExists(); }))
        m_steps(272, [&] { ConverterStaging::RemoveStaged(); });
}
