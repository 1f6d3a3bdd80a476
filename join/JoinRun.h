#pragma once

#include "ConverterQueue.h"
#include "ConverterReport.h"
#include "JoinReport.h"
#include "JoinRequest.h"
#include "KeptColour.h"
#include "core/NumberedSteps.h"

#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class JoinControls;
class LayoutComposition;
class PictureBox;
class ResultPages;
class RunFolder;

// One join from start to end, a method per stage. Every stage runs as numbered steps of the error
// report "modJoinImages.JoinImages": a failing step becomes a JoinFailure, told at once through the
// controls and kept in the report, and the join goes on.
class JoinRun {
public:
    JoinRun(JoinControls& form, const JoinRequest& request);
    ~JoinRun();
    JoinReport run();

private:
    JoinReport attempt();
    // What the steps that follow work on, for the failures they meet.
    void about(JoinFailure::Kind kind, const QString& problem = QString());
    // What the steps that follow work on is the picture of list position n.
    void aboutPicture(int n, const QString& problem);
    void record(int line, const QString& description);

    void openWorkFolder();   // a folder of the join's own inside the temporary folder
    void stageConverter();   // the converter, ready to run
    void nameResult();       // the result's name, and the hidden names it is written under
    void makeOutputFolder(); // a missing output folder named with its separator
    void checkOutputFolder(const QString& folder); // a result can be written in it
    void checkResultName();                        // its hidden names are not too long
    void prepareCanvas();                          // the canvas, empty
    void joinPicture(int n);                       // one picture of the list, from its copy to its place
    // The picture of list position `n`, through the converter, reduced when asked. A null picture
    // when a step failed; the image is then left out.
    QImage loadPicture(int n, QString* fullBitmap);
    QImage loadReduced(int n, const QString& fullBitmap, bool* ok);
    void placeDown(const QImage& picture);
    void placeAcross(const QImage& picture);
    void startNextStrip(); // the strip so far becomes a part file
    void writeResult();
    // Writes the canvas as `bitmap`, converts it to the result's format and deletes the bitmap (steps line ..
    // line+6); a canvas longer than a page goes out as pages instead.
    void writeOutput(int line, const QString& bitmap);
    // Writes the canvas as `bitmap` (steps line, line+2); false when there is no such file now.
    bool saveCanvas(int line, const QString& bitmap);
    // Converts `bitmap` to the result's format, then deletes it (steps line+4, line+6).
    void convertToResult(int line, const QString& bitmap);
    // The canvas as numbered pages, each no longer than the page length (steps 280 to 286).
    void writePages(int line, const QString& bitmap);
    // Throws when the pages of `pages` cannot be numbered.
    void checkPages(const ResultPages& pages) const;
    // A canvas wider across the direction than the format takes is neither cut nor cropped: the
    // report says why, and nothing of the result is kept (step 280).
    void refuseTooWide();
    // Tells once that a transparent result was filled with its background colour, when it was.
    void noticeFlattened();
    void cleanUp();
    // Compares the colour space the converter of `bitmap` handed over with the join's; false when the
    // join cannot keep one space and must start again in sRGB.
    bool learnColour(const QString& bitmap);
    // True once the user closed the window or interrupted the run; from then on nothing is reported.
    bool stopped();

    // The converter and its arguments to turn `source` into the working `bitmap`; transparency is kept
    // through the conversion for joins on a transparent background only.
    QStringList converterCommand(const QString& source, const QString& bitmap) const;
    // The converter and its arguments to turn the canvas `bitmap` into the result file `result`.
    QStringList resultCommand(const QString& bitmap, const QString& result) const;
    // Throws PlatformError with the converter's own reason, naming `shownAs`, when the converter's
    // `result` for `source` says it failed.
    void checkConverted(qint32 result, const QString& errors, const QString& source, const QString& shownAs);
    // Tells the user when the converter used only the first of the frames or pages of `shownAs`.
    void noticeFirstOnly(const QString& errors, const QString& source, const QString& shownAs);
    // A picture's work up to its converter, done ahead of its turn.
    void prepareConversion(ConverterQueue::Job& job);

    JoinControls& m_form;
    const JoinRequest m_request;
    NumberedSteps m_steps;
    PictureBox& m_canvas;
    QString m_intermediateBitmapPath;
    JoinReport m_report;
    JoinFailure m_subject;
    QString m_converterSays; // the converter's reason for the failure being reported
    // The kind of the converter's record and its result, for the failure being reported.
    std::optional<ConverterReport::Kind> m_converterKind;
    qint32 m_converterResult = 0;

    std::unique_ptr<RunFolder> m_workFolder;
    std::unique_ptr<ConverterQueue> m_queue;
    int m_workers = 1;
    QString m_madeFolder; // the outermost folder this join made for its output
    bool m_noPlaceForResult = false;
    // Without our own converter in place, nothing is run: a file at the staged path is not ours.
    bool m_converterStaged = false;
    QString m_base;
    QString m_extension;
    int m_partCounter = 0;
    // The longest page along the direction (0: none), and the number of the last page written.
    int m_pageLength = 0;
    int m_pageNumber = 0;
    int m_formatLimit = 0;    // the longest side the result's format takes; 0: any
    bool m_growsDown = false; // the result grows downward, and is cut into pages by rows
    int m_runningWidth = 0;
    int m_runningHeight = 0;
    // Each picture of the current strip, from its first line to its end along the direction.
    QList<std::pair<int, int>> m_spans;
    // The current strip (or the whole canvas) holds at least one picture.
    bool m_stripHoldsPictures = false;
    // A left-to-right join whose strips passed the width limit ends in numbered parts.
    bool m_inParts = false;
    // The default layout places each picture as its pass loads it. Any other layout may place a
    // picture by those after it, so its pictures are kept and placed after the last pass; only it
    // carries transparency, when its background is transparent.
    std::unique_ptr<LayoutComposition> m_composition;
    bool m_keepAlpha = false;
    // The result's extension as named ("png", or what the result's given name ends in), and whether
    // its transparency is filled with the background colour because its format keeps none.
    QString m_resultExtension;
    bool m_flattens = false;
    QSet<QString> m_toldFirstOnly; // the files told of their first frame or page being used
    bool m_toldFormatCuts = false; // the format's own limit cut the result, and the user was told
    // A file of the result (a part, a page) could not be written: the rest is not kept either.
    bool m_resultIncomplete = false;
    // The result's colour space, and whether a picture in another one ended this attempt.
    std::unique_ptr<KeptColour> m_colour;
    bool m_colourMismatch = false;
    // Failures told already by an attempt that ended for the colours: not told again.
    std::vector<JoinFailure> m_toldBefore;
};
