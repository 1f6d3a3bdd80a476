// The main window on Qt's Wayland platform, in a compositor that tests/wayland_program_test.sh starts:
// it is shown and exposed by the compositor, takes a drop of files and a paste, delivered through Qt
// in this Wayland process, and joins through its Start Joining button. Run elsewhere it fails, so that it
// never passes without Wayland.
#include "app/Form1.h"
#include "imagelist/ClipboardPaste.h"
#include "imagelist/ImageListView.h"
#include "support/JoinRig.h"
#include "support/PngFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {
QImage pattern(int w, int h, int seed) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed * 40) & 255, (y * 5 + seed) & 255, seed * 60));
    return image;
}

QString writePicture(const QTemporaryDir& folder, const QString& name, const QImage& image) {
    const QString path = folder.filePath(name);
    if (!PngFixture::writeRgbPng(path, image)) qWarning("cannot write %s", qPrintable(path));
    return path;
}

// A drop of `paths` on the list, delivered through Qt's event dispatch in this Wayland process.
bool dropOnList(Form1& form, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    QWidget* viewport = form.ListView1->viewport();
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    return enter.isAccepted() && drop.isAccepted();
}
} // namespace

class TestWayland : public QObject {
    Q_OBJECT
private slots:
    void runsOnTheWaylandPlatform();
    void windowTakesADropAndAPasteAndJoins();
};

void TestWayland::runsOnTheWaylandPlatform() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void TestWayland::windowTakesADropAndAPasteAndJoins() {
    JoinRig rig;
    QTemporaryDir inputs;
    const QImage first = pattern(40, 30, 1), second = pattern(25, 30, 2), pasted = pattern(15, 30, 3);
    const QString a = writePicture(inputs, QStringLiteral("a.png"), first);
    const QString b = writePicture(inputs, QStringLiteral("b.png"), second);
    Form1& form = *rig.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QVERIFY(dropOnList(form, {a, b}));
    QCOMPARE(form.ListView1->count(), 2);

    // A paste of a list of files. A headless weston has no seat, and Wayland gives a clipboard only
    // through a seat, so the files go to the window's paste as the clipboard would hand them over.
    const QString c = writePicture(inputs, QStringLiteral("c.png"), pasted);
    QMimeData offered;
    offered.setUrls({QUrl::fromLocalFile(c)});
    QVERIFY(ClipboardPaste::Paste(form, &offered, false));
    QCOMPARE(form.ListView1->count(), 3);

    QTest::mouseClick(form.PushButton2, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.sandbox.dialogs.messages.isEmpty(), 60000);
    QVERIFY2(rig.sandbox.dialogs.messages.first().text.startsWith(QStringLiteral("Done.")),
             qPrintable(rig.sandbox.dialogs.messages.first().text));
    QImage expected(80, 30, QImage::Format_RGB32);
    QPainter painter(&expected);
    painter.drawImage(0, 0, first);
    painter.drawImage(40, 0, second);
    painter.drawImage(65, 0, pasted);
    painter.end();
    QCOMPARE(rig.result(), expected);
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
