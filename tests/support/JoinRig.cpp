/*
 * Builds a test fixture around the main window. TEMP points at a private temporary folder, the
 * output text box at another folder, and two option buttons are checked before any join. Tests add
 * PNG inputs and call join, which turns the window's request into a modJoinImages::JoinImages
 * call. They then read the outputs, the temporary folder's contents and the error dialogs the
 * sandbox recorded.
 */
#include "JoinRig.h"

#include "app/FormJoinControls.h"
#include "imagelist/ImageListView.h"
#include "join/modJoinImages.h"
#include "support/PngFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

namespace {
const QString errorCaption = QStringLiteral("Application Error");
} // namespace

JoinRig::JoinRig() {
    // TEMP is set before the form exists.
    qputenv("TEMP", QFile::encodeName(QDir::toNativeSeparators(temp.path())));
    form = std::make_unique<Form1>();
    form->Text1->setText(outputFolder());
    form->Option1->setChecked(true);
    form->Option6->setChecked(true);
}

JoinRig::~JoinRig() {
    // TEMP is unset, not restored to any earlier value.
    qunsetenv("TEMP");
}

QString JoinRig::outputFolder() const {
    // E.g. "/tmp/abc" becomes "/tmp/abc/", the native path with its trailing separator.
    return QDir::toNativeSeparators(output.path()) + QDir::separator();
}

QString JoinRig::add(const QString& relative, const QImage& picture, bool alpha) {
    const QString path = inputs.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool written =
        alpha ? PngFixture::writeRgbaPng(path, picture) : PngFixture::writeRgbPng(path, picture);
    // A failed write only warns; the path is still appended to the list, so the join then meets a
    // missing file.
    if (!written) qWarning("could not write %s", qPrintable(path));
    // The list gets the path with native separators.
    form->ListView1->AppendImagePath(QDir::toNativeSeparators(path));
    return path;
}

JoinReport JoinRig::join(bool vertical) {
    // Fresh controls over the current form are made for each call.
    FormJoinControls controls(*form);
    return join(controls, vertical);
}

JoinReport JoinRig::join(JoinControls& controls, bool vertical) {
    // The request comes from the window's current state; only the direction and formatSideLimit
    // are overridden.
    JoinRequest request = form->joinRequest();
    request.vertical = vertical;
    request.formatSideLimit = formatSideLimit;
    return modJoinImages::JoinImages(controls, request);
}

QImage JoinRig::result(const QString& name) const {
    return QImage(outputFile(name)).convertToFormat(QImage::Format_RGB32);
}

QImage JoinRig::resultWithAlpha(const QString& name) const {
    return QImage(outputFile(name)).convertToFormat(QImage::Format_ARGB32);
}

QByteArray JoinRig::bytes(const QString& name) const {
    QFile file(outputFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList JoinRig::outputNames() const {
    // Hidden files too: a join leaves none of its own behind.
    return QDir(output.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList JoinRig::tempNames() const {
    return QDir(temp.path())
        .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList JoinRig::reports() const {
    QStringList result;
    for (const RecordingDialogs::Message& m : sandbox.dialogs.messages)
        if (m.caption == errorCaption) result << m.text.section(QLatin1Char('\r'), 0, 1);
    return result;
}

QList<int> JoinRig::lines(const JoinReport& report) {
    QList<int> result;
    for (const JoinFailure& failure : report.failures)
        result << failure.line;
    return result;
}
