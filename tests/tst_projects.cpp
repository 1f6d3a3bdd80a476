// Saved lists (.corvalith): the document read back as it was written, its pictures relative to it
// after its folder moved, a picture gone since, damaged and newer documents, the window's Save List
// and Open List, and the command line's --project with options that override it.
#include "app/CommandLine.h"
#include "app/Form1.h"
#include "app/FormListCommands.h"
#include "app/FormProjects.h"
#include "app/ProjectDocument.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListHistory.h"
#include "imagelist/RowTooltips.h"
#include "support/PngFixture.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

namespace {
// Makes the parent folders, writes the bytes and gives back the path with native separators; a
// failed write only warns, so a test using the path fails later on what it reads.
QString write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qWarning("cannot write %s", qPrintable(path));
    return QDir::toNativeSeparators(path);
}

// Writes an 8 by 6 RGB32 PNG whose pattern depends on the seed, so pictures given different seeds
// differ; like write, it warns on failure and still returns the native path.
QString picture(const QString& path, uint32_t seed) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!PngFixture::writeRgbPng(path, PngFixture::pattern(8, 6, seed).convertToFormat(QImage::Format_RGB32)))
        qWarning("cannot write %s", qPrintable(path));
    return QDir::toNativeSeparators(path);
}

// Options far from the defaults, each a value the document must carry.
JoinRequest unusualRequest(const QStringList& items, const QString& output) {
    JoinRequest request;
    request.items = items;
    request.vertical = true;
    request.reducePercent = 37;
    request.output = output;
    LayoutOptions& layout = request.layout;
    layout.align = LayoutOptions::Align::End;
    layout.gap = 12;
    layout.margin = 9;
    layout.transparent = true;
    layout.commonSize = LayoutOptions::CommonSize::Pixels;
    layout.commonSizePixels = 321;
    layout.caption = LayoutOptions::Caption::Pattern;
    // The pattern holds double quotes, which the document has to escape in its JSON and give back
    // unchanged.
    layout.captionPattern = QStringLiteral("%i: %f \"quoted\"");
    layout.captionColour = 0xFF123456;
    layout.border = 3;
    layout.shadow = 4;
    request.outputOptions.batchSize = 2;
    request.outputOptions.format = OutputFormat::Webp;
    request.outputOptions.quality = 80;
    request.outputOptions.pageLength = 5000;
    request.stitching.on = true;
    // The seam settings need two pictures; the overlap's key reverses the pair to (b, a), so
    // reading the document back checks that a pair keeps its order.
    if (items.size() >= 2) {
        request.stitching.seamsOff = {{items.at(0), items.at(1)}};
        request.stitching.seamOverlaps.insert({items.at(1), items.at(0)}, 140);
    }
    return request;
}

// Seams are compared on their own first so that a mismatch is reported with its values; layout,
// output options and stitching are compared whole with ==, which only reports that they differ.
void compareRequests(const JoinRequest& got, const JoinRequest& want) {
    QCOMPARE(got.items, want.items);
    QCOMPARE(got.vertical, want.vertical);
    QCOMPARE(got.reducePercent, want.reducePercent);
    QCOMPARE(got.output, want.output);
    QCOMPARE(got.stitching.seamsOff, want.stitching.seamsOff);
    QVERIFY(got.layout == want.layout);
    QVERIFY(got.outputOptions == want.outputOptions);
    QVERIFY(got.stitching == want.stitching);
}
} // namespace

class ProjectsTest : public QObject {
    Q_OBJECT
private slots:
    void documentRoundTrip_data();
    void documentRoundTrip();
    void picturesFollowTheMovedFolder();
    void damagedDocumentIsRefused_data();
    void damagedDocumentIsRefused();
    void newerDocumentOpensWithWhatItDidNotUnderstand();
    void windowSavesAndOpensTheList();
    void windowKeepsItsListWhenTheDocumentIsDamaged();
    void droppedDocumentOpens();
    void commandLineOverridesTheDocument();
};

void ProjectsTest::documentRoundTrip_data() {
    QTest::addColumn<bool>("unusual");
    QTest::addColumn<bool>("inside"); // pictures below the document's folder
    QTest::newRow("defaults, pictures beside") << false << true;
    QTest::newRow("every option, pictures beside") << true << true;
    QTest::newRow("every option, pictures elsewhere") << true << false;
}

void ProjectsTest::documentRoundTrip() {
    QFETCH(bool, unusual);
    QFETCH(bool, inside);
    // Each row gets its own temporary folder, removed when the row ends.
    QTemporaryDir dir;
    // With inside, the pictures lie in work/shots and work/, below the document's folder work/;
    // otherwise they lie in elsewhere/, which is not below it.
    const QString base =
        inside ? dir.filePath(QStringLiteral("work")) : dir.filePath(QStringLiteral("elsewhere"));
    const QStringList items{picture(base + QStringLiteral("/shots/a.png"), 1),
                            picture(base + QStringLiteral("/b & c.png"), 2)};
    JoinRequest request;
    request.items = items;
    request.output = dir.filePath(QStringLiteral("out/"));
    // unusualRequest keeps the same items and output, so between rows only the options change.
    if (unusual) request = unusualRequest(items, request.output);
    const QString document = dir.filePath(QStringLiteral("work/list.corvalith"));
    // In the "elsewhere" row no picture was written under work/, so the folder is made before the
    // save.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("work"))));
    ProjectDocument::save(request, document);

    QFile file(document);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // The saved JSON is read directly: its version must be ProjectDocument::Version, and the first
    // picture is stored relative ("shots/a.png") when it lies below the document's folder, or as
    // the absolute native path otherwise.
    QCOMPARE(root.value(QStringLiteral("version")).toInt(), ProjectDocument::Version);
    const QString first = root.value(QStringLiteral("pictures")).toArray().at(0).toString();
    QCOMPARE(first, inside ? QStringLiteral("shots/a.png") : items.first());

    QString error;
    // Opening must give back the same request, with no missing pictures and nothing not
    // understood, and so an empty warning.
    const std::optional<ProjectDocument::Opened> opened = ProjectDocument::open(document, &error);
    QVERIFY2(opened, qPrintable(error));
    compareRequests(opened->request, request);
    QVERIFY(opened->missing.isEmpty());
    QVERIFY(opened->notUnderstood.isEmpty());
    QVERIFY(opened->warning(document).isEmpty());
}

void ProjectsTest::picturesFollowTheMovedFolder() {
    QTemporaryDir dir;
    // Both pictures lie below old/, so both are stored relative to the document.
    const QString a = picture(dir.filePath(QStringLiteral("old/shots/a.png")), 1);
    const QString gone = picture(dir.filePath(QStringLiteral("old/gone.png")), 2);
    JoinRequest request;
    request.items = {a, gone};
    ProjectDocument::save(request, dir.filePath(QStringLiteral("old/list.corvalith")));
    // The picture is deleted before the folder moves, so after the move it is missing at its new
    // place as well.
    QVERIFY(QFile::remove(gone));
    QVERIFY(QDir().rename(dir.filePath(QStringLiteral("old")), dir.filePath(QStringLiteral("new"))));

    QString error;
    const std::optional<ProjectDocument::Opened> opened =
        ProjectDocument::open(dir.filePath(QStringLiteral("new/list.corvalith")), &error);
    QVERIFY2(opened, qPrintable(error));
    const QString movedGone = QDir::toNativeSeparators(dir.filePath(QStringLiteral("new/gone.png")));
    // Items resolve against the document's new folder; the deleted picture stays in the list at
    // the place it would have and is also reported in missing.
    QCOMPARE(
        opened->request.items,
        QStringList({QDir::toNativeSeparators(dir.filePath(QStringLiteral("new/shots/a.png"))), movedGone}));
    QCOMPARE(opened->missing, QStringList{movedGone});
}

void ProjectsTest::damagedDocumentIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // Each row pairs file contents with a word the error must hold: cut-off JSON, non-JSON bytes
    // and an empty file are "damaged"; JSON without the Corvalith marker, or with an array at the
    // top, is "not a Corvalith list"; a missing version or a non-string picture names the field at
    // fault.
    QTest::newRow("cut short") << QByteArray(R"({"corvalith": "list", "version": 1, "pictures": ["a.p)")
                               << QStringLiteral("damaged");
    QTest::newRow("not JSON") << QByteArray("\x89PNG\r\n\x1a\n") << QStringLiteral("damaged");
    QTest::newRow("another JSON") << QByteArray(R"({"name": "package"})")
                                  << QStringLiteral("not a Corvalith list");
    QTest::newRow("an array") << QByteArray("[1, 2]") << QStringLiteral("not a Corvalith list");
    QTest::newRow("no version") << QByteArray(R"({"corvalith": "list", "pictures": []})")
                                << QStringLiteral("version");
    QTest::newRow("pictures not names")
        << QByteArray(R"({"corvalith": "list", "version": 1, "pictures": [3]})")
        << QStringLiteral("pictures");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("damaged");
}

void ProjectsTest::damagedDocumentIsRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = write(dir.filePath(QStringLiteral("bad.corvalith")), bytes);
    QString error;
    // The error starts with the path and " cannot be opened: ", then gives the reason.
    QVERIFY(!ProjectDocument::open(path, &error));
    QVERIFY2(error.startsWith(path + QStringLiteral(" cannot be opened: ")), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void ProjectsTest::newerDocumentOpensWithWhatItDidNotUnderstand() {
    QTemporaryDir dir;
    const QString a = picture(dir.filePath(QStringLiteral("a.png")), 1);
    // Version 7, newer than this program's, with one known top-level key (direction), one unknown
    // (timeline), and a layout holding a Gap given as a string, an Align value not known and an
    // unknown key.
    const QString path = write(dir.filePath(QStringLiteral("new.corvalith")),
                               R"({"corvalith": "list", "version": 7, "pictures": ["a.png"],
                                   "direction": "vertical", "timeline": {"fps": 30},
                                   "layout": {"Gap": "14", "Align": "diagonal", "Sparkle": "on"}})");
    QString error;
    const std::optional<ProjectDocument::Opened> opened = ProjectDocument::open(path, &error);
    QVERIFY2(opened, qPrintable(error));
    // The picture's name resolves against the document's folder to a's full path.
    QCOMPARE(opened->request.items, QStringList{a});
    QVERIFY(opened->request.vertical);
    // The string "14" is still read as the gap 14, while the unknown Align value "diagonal" leaves
    // the default Start.
    QCOMPARE(opened->request.layout.gap, 14);
    QCOMPARE(opened->request.layout.align, LayoutOptions::Align::Start);
    // The warning names the newer version and each part not understood by its dotted path; Gap was
    // understood, so it must not be named.
    const QString warning = opened->warning(path);
    QVERIFY2(warning.contains(QStringLiteral("newer Corvalith")), qPrintable(warning));
    for (const char* part : {"timeline", "layout.Align", "layout.Sparkle"})
        QVERIFY2(warning.contains(QLatin1String(part)), qPrintable(warning));
    QVERIFY(!warning.contains(QStringLiteral("layout.Gap")));
}

void ProjectsTest::windowSavesAndOpensTheList() {
    TestSandbox sandbox;
    const QString a = picture(sandbox.path(QStringLiteral("work/a.png")), 1);
    const QString b = picture(sandbox.path(QStringLiteral("work/b.png")), 2);
    // Named without its extension, as a user might type it in the save dialog.
    const QString document = sandbox.path(QStringLiteral("work/list"));
    JoinRequest saved;
    {
        Form1 form;
        // a appears twice: duplicate rows are kept through save and open.
        form.ListView1->setRows({a, b, a});
        form.Option2->setChecked(true);
        form.Option7->setChecked(true);
        form.Slider2->setValue(55);
        form.Text1->setText(sandbox.path(QStringLiteral("out/")));
        // Only the layout, output and stitching options of this request are applied to the window,
        // not its items or output.
        const JoinRequest unusual = unusualRequest({a, b}, QString());
        form.Layout_Change(unusual.layout, unusual.outputOptions, unusual.stitching);
        // The sandbox's dialogs answer from queued answers and record each request, so no real
        // dialog opens.
        sandbox.dialogs.saveAnswers << document; // typed without its extension
        form.projects->Form_SaveList();
        QCOMPARE(sandbox.dialogs.saveRequests.size(), 1);
        QVERIFY(sandbox.dialogs.saveRequests.first().filter.contains(QStringLiteral("*.corvalith")));
        // The request is taken while the form still lives; it is what the opened list must equal.
        saved = form.joinRequest();
    }
    // The save added the .corvalith extension to the typed name.
    QVERIFY(QFileInfo::exists(document + QStringLiteral(".corvalith")));
    QFile::remove(b); // gone since: kept as a row all the same
    // Settings are cleared so nothing of the first window carries over, and the recent lists are
    // seeded with just the saved document, written with forward slashes as a JSON array.
    TestSandbox::clearSettings();
    TestSandbox::setSetting(QStringLiteral("RecentLists"),
                            QStringLiteral("[\"%1.corvalith\"]").arg(QDir::fromNativeSeparators(document)));

    Form1 fresh; // a fresh start: the default options, an empty list
    QCOMPARE(fresh.ListView1->count(), 0);
    sandbox.dialogs.openAnswers << document + QStringLiteral(".corvalith");
    fresh.projects->Form_OpenList();
    // The open dialog is expected to start in the saved document's folder.
    QCOMPARE(sandbox.dialogs.openRequests.last().folder, QFileInfo(document).absolutePath());
    // No message: a picture gone since does not make the document refused.
    QVERIFY(sandbox.dialogs.messages.isEmpty());
    JoinRequest opened = fresh.joinRequest();
    QVERIFY(fresh.Option2->isChecked());
    compareRequests(opened, saved);
    // The options are the window's own again: stored as if chosen there.
    QCOMPARE(TestSandbox::setting(QStringLiteral("Slider2")), QStringLiteral("55"));
    QCOMPARE(TestSandbox::setting(QStringLiteral("OutputFormat")), QStringLiteral("webp"));
    // Opening puts the document, in native form, first in the recent list.
    QCOMPARE(FormProjects::recentDocuments().first(),
             QDir::toNativeSeparators(document + QStringLiteral(".corvalith")));
    // The picture gone since is a row whose tooltip says it is missing.
    fresh.show();
    // The tooltip is asked for by a help event at the row's centre, as a hovering pointer would
    // ask; its text is filled in later, hence QTRY_VERIFY before it is read.
    const QPoint at = fresh.ListView1->visualItemRect(fresh.ListView1->rowItem(2)).center();
    QHelpEvent help(QEvent::ToolTip, at, fresh.ListView1->viewport()->mapToGlobal(at));
    QApplication::sendEvent(fresh.ListView1->viewport(), &help);
    RowTooltips* tips = fresh.listCommands->tooltips;
    QTRY_VERIFY(tips->knows(b));
    QVERIFY2(tips->textFor(b).contains(QStringLiteral("The file is missing")), qPrintable(tips->textFor(b)));
    // Undo brings back the list as it was before.
    fresh.ListView1->history().undo();
    QCOMPARE(fresh.ListView1->count(), 0);
}

void ProjectsTest::windowKeepsItsListWhenTheDocumentIsDamaged() {
    TestSandbox sandbox;
    const QString a = picture(sandbox.path(QStringLiteral("a.png")), 1);
    const QString bad =
        write(sandbox.path(QStringLiteral("bad.corvalith")), "{\"corvalith\": \"list\", \"vers");
    Form1 form;
    form.ListView1->setRows({a});
    form.Text1->setText(QStringLiteral("/somewhere/"));
    // OpenDocument answers false for the damaged document, and the list and the output folder must
    // stay as they were.
    QVERIFY(!form.projects->OpenDocument(bad));
    QCOMPARE(form.ListView1->texts(), QStringList{a});
    QCOMPARE(form.Text1->text(), QStringLiteral("/somewhere/"));
    // Exactly one message, giving the path and the "damaged" reason; a document that failed to
    // open is not added to the recent list.
    QCOMPARE(sandbox.dialogs.messages.size(), 1);
    QVERIFY(sandbox.dialogs.messages.first().text.startsWith(
        bad + QStringLiteral(" cannot be opened: it is damaged")));
    QVERIFY(FormProjects::recentDocuments().isEmpty());
}

void ProjectsTest::droppedDocumentOpens() {
    TestSandbox sandbox;
    const QString a = picture(sandbox.path(QStringLiteral("a.png")), 1);
    JoinRequest request;
    // The same picture twice, so the dropped document must keep a duplicate row.
    request.items = {a, a};
    request.output = sandbox.path(QStringLiteral("out/"));
    const QString document = sandbox.path(QStringLiteral("drop.corvalith"));
    ProjectDocument::save(request, document);
    Form1 form;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(document)});
    const QPoint at(5, 5);
    // A drag enter and a move over the list's viewport come before the drop, as in a real drag;
    // the move must be accepted.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.ListView1->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.ListView1->viewport(), &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.ListView1->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    // Dropped on the window beside the list, it opens as well.
    QDragEnterEvent onWindow(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &onWindow);
    QVERIFY(onWindow.isAccepted());
    // QTRY_COMPARE lets the opening finish after the event returns; the output folder comes from
    // the document too.
    QTRY_COMPARE(form.ListView1->texts(), request.items);
    QCOMPARE(form.Text1->text(), request.output);
}

void ProjectsTest::commandLineOverridesTheDocument() {
    QTemporaryDir dir;
    const QString a = picture(dir.filePath(QStringLiteral("a.png")), 1);
    const QString b = picture(dir.filePath(QStringLiteral("b.png")), 2);
    const QString document = dir.filePath(QStringLiteral("list.corvalith"));
    // The saved document carries unusualRequest's options: vertical, 37 percent, gap 12, margin 9
    // and WebP output.
    ProjectDocument::save(unusualRequest({a, b}, dir.filePath(QStringLiteral("out/"))), document);
    QString error;
    // --gap comes before --project, --horizontal and -o after it, and b is named once more at the
    // end.
    std::optional<CommandLine::Request> request = CommandLine::parse(
        {QStringLiteral("corvalith"), QStringLiteral("--join"), QStringLiteral("--gap"), QStringLiteral("3"),
         QStringLiteral("--project"), document, QStringLiteral("--horizontal"), QStringLiteral("-o"),
         QStringLiteral("elsewhere/"), b},
        &error);
    QVERIFY2(request, qPrintable(error));
    QCOMPARE(request->paths, QStringList({a, b, b})); // the document's, then those named
    QCOMPARE(request->join.layout.gap, 3);            // given before --project, still overrides
    QVERIFY(!request->join.vertical);
    // Options not given on the command line keep the document's values.
    QCOMPARE(request->join.reducePercent, 37);
    QVERIFY(request->join.outputOptions.format == OutputFormat::Webp); // an -o folder keeps the list's format
    QCOMPARE(request->join.layout.margin, 9);
    QCOMPARE(request->outputFolder, QStringLiteral("elsewhere/"));

    // A document that is not JSON makes the whole parse fail, with the opening error passed on.
    const QString bad = write(dir.filePath(QStringLiteral("bad.corvalith")), "nonsense");
    QVERIFY(!CommandLine::parse(
        {QStringLiteral("corvalith"), QStringLiteral("--join"), QStringLiteral("--project"), bad}, &error));
    QVERIFY2(error.contains(QStringLiteral("cannot be opened")), qPrintable(error));
}

QTEST_MAIN(ProjectsTest)
#include "tst_projects.moc"
