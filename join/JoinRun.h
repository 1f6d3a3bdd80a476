#pragma once

#include "core/NumberedSteps.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class JoinControls;
class LayoutComposition;
class PictureBox;

// One join from start to end, a method per stage. Every stage runs as numbered steps of the error
// report "modJoinImages.JoinImages": a failing step is reported at its line and the join goes on.
class JoinRun {
public:
    JoinRun(JoinControls& form, const QString& intermediateBitmapPath, bool vertical);
    ~JoinRun();
    void run();

private:
    void stageConverter();      // lines 100-102
    void removeEarlierResult(); // lines 104-106
    void prepareCanvas();       // lines 120-134
    void joinPicture(int n);    // lines 144-244: one pass of the list
    // Lines 148-198: the picture of list position `n`, through the converter, reduced when asked.
    // A null picture when a step failed; the image is then left out.
    QImage loadPicture(int n, QString* fullBitmap);
    QImage loadReduced(int n, const QString& fullBitmap, float factor, bool* ok); // lines 176-196
    void placeDown(const QImage& picture);                                        // lines 206-212
    void placeAcross(const QImage& picture);                                      // lines 214-240
    void startNextStrip();                                                        // lines 216-232
    void writeResult();                                                           // lines 250-258
    // Writes the canvas as `bitmap`, converts it to PNG and deletes the bitmap (lines line .. line+6).
    void writeOutput(int line, const QString& bitmap);
    void cleanUp(); // lines 266-272
    // True once the user closed the window; from then on nothing is reported.
    bool stopped();
    // A stopped join leaves no result: the part files it wrote are removed.
    void discardResult();

    // Has the converter turn `source` into a file of `format` next to it. The result of a conversion
    // to bitmap is judged by the load that follows; a result the user keeps is checked here.
    // `alpha` keeps transparency through the conversion, for joins on a transparent background only.
    static void convert(const QString& source, const char* format, bool mustSucceed, bool alpha);

    JoinControls& m_form;
    NumberedSteps m_steps;
    PictureBox& m_canvas;
    const QString m_intermediateBitmapPath;
    const bool m_vertical;

    // Without our own converter in place, nothing is run: a file at the staged path is not ours.
    bool m_converterStaged = false;
    QString m_base;
    QString m_extension;
    int m_partCounter = 0;
    int m_runningWidth = 0;
    int m_runningHeight = 0;
    // The current strip (or the whole canvas) holds at least one picture.
    bool m_stripHoldsPictures = false;
    // A left-to-right join whose strips passed the width limit ends in numbered parts.
    bool m_inParts = false;
    // The designed layout places each picture as its pass loads it. Any other layout may place a
    // picture by those after it, so its pictures are kept and placed after the last pass; only it
    // carries transparency, when its background is transparent.
    std::unique_ptr<LayoutComposition> m_composition;
    bool m_keepAlpha = false;
    QStringList m_written; // the result files this join wrote
};
