#pragma once

#include "TestSandbox.h"
#include "app/Form1.h"
#include "join/JoinReport.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class JoinControls;

// The main window set up for a join of its own: answered dialogs, a temporary folder (TEMP), an
// input folder and an output folder, left to right at full size into the output folder.
class JoinRig {
public:
    JoinRig();
    ~JoinRig();

    TestSandbox sandbox;
    QTemporaryDir temp;
    QTemporaryDir inputs;
    QTemporaryDir output;
    std::unique_ptr<Form1> form;
    // The output format's longest side, passed with each join (0: none).
    int formatSideLimit = 0;

    // The output folder as the window's text box holds it: native, with a trailing separator.
    QString outputFolder() const;
    QString tempFile(const QString& name) const { return temp.filePath(name); }
    QString outputFile(const QString& name) const { return output.filePath(name); }

    // Writes `picture` as a PNG (with its alpha when asked) under the input folder, and lists it.
    QString add(const QString& relative, const QImage& picture, bool alpha = false);

    // Joins the list through the engine's front door as Start Joining asks for it, with the window's
    // controls or others; answers the engine's report.
    JoinReport join(bool vertical);
    JoinReport join(JoinControls& controls, bool vertical);

    // A result as 24-bit pixels, or with its alpha; its bytes; the output folder's and the temporary
    // folder's names.
    QImage result(const QString& name = QStringLiteral("joined.png")) const;
    QImage resultWithAlpha(const QString& name = QStringLiteral("joined.png")) const;
    QByteArray bytes(const QString& name) const;
    QStringList outputNames() const;
    QStringList tempNames() const;

    // The error reports shown, each cut to its first line and location line.
    QStringList reports() const;
    // The engine's step (JoinFailure::line) of each failure of `report`, in the order met.
    static QList<int> lines(const JoinReport& report);
};
