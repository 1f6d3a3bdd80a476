#include "modJoinImages.h"

#include "ConverterStaging.h"
#include "JoinControls.h"
#include "LayoutComposition.h"
#include "PictureBox.h"
#include "ShellExe.h"
#include "core/FileHelpers.h"
#include "core/LayoutPlan.h"
#include "core/NumberedSteps.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Pictures.h"
#include "platform/PlatformError.h"

#include <QImage>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr int kHidden = 0;

// Has the converter turn `source` into a file of `format` next to it. The result of a conversion to
// bitmap is judged by the load that follows; a result the user keeps is checked here.
// `alpha` keeps transparency through the conversion, for joins on a transparent background only.
void convert(const QString& source, const char* format, bool mustSucceed, bool alpha = false) {
    const QString commandLine = ShellExe::QuoteArgument(ConverterStaging::StagedPath()) +
                                (alpha ? QStringLiteral(" -alpha -out ") : QStringLiteral(" -out ")) +
                                QLatin1String(format) + QLatin1Char(' ') + ShellExe::QuoteArgument(source);
    const qint32 result = ShellExe::RunProgramAndWait(commandLine, kHidden);
    if (mustSucceed && result != 0)
        throw PlatformError(PlatformError::PathFileAccessError,
                            QStringLiteral("the converter could not write a %1 file from %2 (result %3)")
                                .arg(QLatin1String(format), source)
                                .arg(result));
}

} // namespace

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

void modJoinImages::SplitOutputPath(const QString& path, QString* base, QString* extension) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) throw PlatformError(PlatformError::InvalidCall, path);
    *base = path.left(dot);
    *extension = path.mid(dot + 1);
}

QString modJoinImages::PartBitmapPath(const QString& base, int k, const QString& extension) {
    return base + QLatin1Char('-') + QString::number(k) + QLatin1Char('.') + extension;
}

void modJoinImages::JoinImages(JoinControls& form, const QString& intermediateBitmapPath, bool vertical) {
    NumberedSteps steps(form.reportOwner(), QStringLiteral("modJoinImages.JoinImages"));
    PictureBox& canvas = form.pictFinal();
    PictureBox& newpic = form.newpic();
    PictureBox& creator = form.Creator();
    const QChar separator = FileSystem::separator();
    // The designed layout places each picture as its pass loads it. Any other layout may place a
    // picture by those after it, so its pictures are kept and placed after the last pass; only it
    // carries transparency, when its background is transparent.
    std::unique_ptr<LayoutComposition> composition;
    if (const LayoutOptions layout = form.layoutOptions(); !layout.isDesign())
        composition = std::make_unique<LayoutComposition>(layout, vertical);
    const bool keepAlpha = composition && composition->options().transparent;

    QByteArray converter;
    steps(100, [&] { converter = ConverterStaging::LoadResource(); });
    // Without our own converter in place, nothing is run: a file at the staged path is not ours.
    const bool converterStaged = steps(102, [&] { ConverterStaging::Stage(converter); });
    converter = QByteArray();

    if (steps.test(104, [&] {
            return FileHelpers::OrdinaryFileThere(form.outputFolderText() + QStringLiteral("joined.png"));
        }))
        steps(106, [&] {
            const QString earlier = form.outputFolderText() + QStringLiteral("joined.png");
            if (FileHelpers::FileThere(earlier)) FileSystem::removeFile(earlier);
        });

    QString base;
    QString extension;
    steps(110, [&] {
        extension = intermediateBitmapPath.mid(intermediateBitmapPath.lastIndexOf(QLatin1Char('.')) + 1);
    });
    steps(120, [&] { SplitOutputPath(intermediateBitmapPath, &base, &extension); });

    steps(122, [&] { canvas.setScaleModePixels(); });
    steps(124, [&] { canvas.setAutoRedraw(true); });
    steps(126, [&] { canvas.setBorderStyle(0); });
    steps(128, [&] { canvas.Cls(); });
    steps(130, [&] { canvas.resize(33, canvas.ScaleHeight()); });
    steps(132, [&] { canvas.resize(canvas.ScaleWidth(), 33); });

    int partCounter = 0;
    int runningWidth = 0;
    int runningHeight = 0;
    // The current strip (or the whole canvas) holds at least one picture.
    bool stripHoldsPictures = false;
    // A left-to-right join whose strips passed the width limit ends in numbered parts.
    bool inParts = false;
    steps(134, [&] { partCounter = 0; });
    if (composition) steps(136, [&] { composition->open(Environment::tempFolder()); });

    // Writes the canvas as `bitmap`, converts it to PNG and deletes the bitmap (lines line .. line+6).
    auto writeOutput = [&](int line, const QString& bitmap) {
        // A bitmap that was not written now must not be converted in its place.
        const bool saved = steps(line, [&] { canvas.SavePicture(bitmap); });
        if (saved && steps.test(line + 2, [&] { return FileHelpers::FileThere(bitmap); })) {
            steps(line + 4, [&] {
                if (!converterStaged)
                    throw PlatformError(PlatformError::FileNotFound, QStringLiteral("converter"));
                convert(bitmap, "png", true, keepAlpha);
            });
            steps(line + 6, [&] {
                if (FileHelpers::FileThere(bitmap)) FileSystem::removeFile(bitmap);
            });
        }
    };

    int count = 0;
    steps(138, [&] { count = form.itemCount(); });
    for (int n = 1; n <= count; ++n) {
        steps(144, [&] {
            const int now = form.itemCount();
            if (now == 0) throw PlatformError(PlatformError::DivisionByZero);
            form.setProgress(double(n) / double(now) * 100.0);
        });
        steps(146, [&] { form.processEvents(); });

        // A step that fails to give this image its own picture ends the pass after its report: the
        // image is left out, and nothing stale or borrowed from another image takes its place.
        bool ok = true;
        auto step = [&](int line, const std::function<void()>& body) { ok = ok && steps(line, body); };

        QString itemPath;
        QString copyPath;
        QString fullBitmap;
        QImage picture;
        step(148, [&] { itemPath = form.itemText(n); });
        step(154, [&] {
            copyPath =
                Environment::tempFolder() + separator + itemPath.mid(itemPath.lastIndexOf(separator) + 1);
        });
        step(156, [&] {
            try {
                FileSystem::copyFile(itemPath, copyPath);
            } catch (...) {
                if (FileHelpers::FileThere(copyPath)) FileSystem::removeFile(copyPath);
                throw;
            }
        });
        step(158, [&] { fullBitmap = FullSizeBitmapPath(copyPath); });
        // A bitmap left by an earlier join must not pass for this image's conversion.
        step(168, [&] {
            if (FileHelpers::FileThere(fullBitmap)) FileSystem::removeFile(fullBitmap);
        });
        step(170, [&] {
            if (converterStaged) convert(copyPath, "bmp", false, keepAlpha);
        });

        float factor = 0;
        steps(172, [&] { factor = ReductionFactor(form.sliderValue()); });
        if (composition) {
            // Placed once every picture is known; the pass only loads it, and keeps it for then.
            std::optional<float> reduction;
            if (ok && steps.test(174, [&] { return form.reducedSizeSelected(); })) reduction = factor;
            step(198, [&] { picture = Pictures::load(fullBitmap); });
            step(200, [&] { composition->keep(n, fullBitmap, picture.size(), reduction); });
        } else if (ok && steps.test(174, [&] { return form.reducedSizeSelected(); })) {
            steps(176, [&] { newpic.Cls(); });
            steps(178, [&] { newpic.setAutoRedraw(true); });
            QString reducedBitmap;
            int w = 0;
            int h = 0;
            step(180, [&] { reducedBitmap = ReducedBitmapPath(Environment::tempFolder(), n, fullBitmap); });
            step(182, [&] { creator.LoadPicture(fullBitmap); });
            step(184, [&] { w = ReducedSide(creator.ScaleWidth(), factor); });
            step(186, [&] { h = ReducedSide(creator.ScaleHeight(), factor); });
            step(188, [&] { newpic.resize(w, newpic.ScaleHeight()); });
            step(190, [&] { newpic.resize(newpic.ScaleWidth(), h); });
            step(192, [&] { newpic.PaintPicture(creator.Picture(), 0, 0, w, h); });
            step(194, [&] { newpic.SavePicture(reducedBitmap); });
            step(196, [&] { picture = Pictures::load(reducedBitmap); });
        } else {
            step(198, [&] { picture = Pictures::load(fullBitmap); });
        }

        const int pictureWidth = picture.width();
        const int pictureHeight = picture.height();
        int width = 0;
        int height = 0;
        if (composition) {
            // Placed after the last pass.
        } else if (vertical) {
            step(206, [&] { height = AddToRunningSize(runningHeight, pictureHeight); });
            width = std::max(runningWidth, pictureWidth);
            step(210, [&] { canvas.resize(width, height); });
            if (ok) {
                runningWidth = width;
                runningHeight = height;
                steps(212, [&] { canvas.PaintPicture(picture, 0, runningHeight - pictureHeight); });
                stripHoldsPictures = true;
            }
        } else {
            if (ok && steps.test(214, [&] { return qint64(runningWidth) + pictureWidth > WidthLimit; })) {
                inParts = true;
                if (stripHoldsPictures) {
                    // The strip so far becomes part k; this picture starts the next strip at x = 0.
                    step(216, [&] { partCounter = NextPartNumber(partCounter); });
                    if (ok) {
                        writeOutput(218, PartBitmapPath(base, partCounter, extension));
                        steps(226, [&] { canvas.setAutoRedraw(false); });
                        steps(228, [&] { canvas.Cls(); });
                        steps(230, [&] { canvas.resize(33, 33); });
                        steps(232, [&] { canvas.setAutoRedraw(true); });
                        runningWidth = 0;
                        runningHeight = 0;
                        stripHoldsPictures = false;
                    }
                }
            }
            step(234, [&] { width = AddToRunningSize(runningWidth, pictureWidth); });
            height = std::max(runningHeight, pictureHeight);
            step(238, [&] { canvas.resize(width, height); });
            if (ok) {
                runningWidth = width;
                runningHeight = height;
                steps(240, [&] { canvas.PaintPicture(picture, runningWidth - pictureWidth, 0); });
                stripHoldsPictures = true;
            }
        }
        picture = QImage();

        if (steps.test(242, [&] { return !fullBitmap.isEmpty() && FileHelpers::FileThere(fullBitmap); }))
            steps(244, [&] {
                if (FileHelpers::FileThere(fullBitmap)) FileSystem::removeFile(fullBitmap);
            });
    }

    if (composition) {
        composition->compose(steps, canvas, intermediateBitmapPath, base, extension, writeOutput);
        composition->removeKept(steps);
    } else if (stripHoldsPictures) { // a canvas that received no picture is no result
        if (!inParts) {
            writeOutput(250, intermediateBitmapPath);
        } else {
            int last = 0;
            const bool numbered = steps(258, [&] { last = NextPartNumber(partCounter); });
            if (numbered) writeOutput(258, PartBitmapPath(base, last, extension));
        }
    }

    steps(266, [&] { canvas.setAutoRedraw(false); });
    steps(268, [&] { canvas.Cls(); });

    if (steps.test(270, [&] { return ConverterStaging::StagedFileExists(); }))
        steps(272, [&] { ConverterStaging::RemoveStaged(); });
}
