// Adding images: the open-file dialog, whole folder trees, drops from the file manager, and the
// folder tools behind them.
#include "app/Form1.h"
#include "core/NumberedSteps.h"
#include "imagelist/AddImages.h"
#include "imagelist/FolderScan.h"
#include "imagelist/FolderTools.h"
#include "imagelist/ImageListView.h"
#include "imagelist/JoinInputs.h"
#include "platform/Environment.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "platform/QtDialogs.h"
#include "platform/Services.h"
#include "support/TestSandbox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The native separator; the expected paths below are built with it.
const QString Sep = QDir::separator();

// Missing parent folders are made first, so one name such as "m/deep/d1.png" builds a whole
// branch. Each file holds one byte unless other bytes are given.
void touch(const QString& path, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// The link stores its target text as given, so relative targets such as ".." resolve against the
// link's own folder.
void link(const QString& target, const QString& path) {
    QVERIFY2(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0,
             qPrintable(path));
}

// A folder whose name is not valid in the file system's encoding, holding one PNG file, and a PNG
// file named so (Latin-1 "odd\xe9.png", as old archives unpack). Qt cannot name them, so they are
// made and removed here. Both are listed under their stand-ins; the folder cannot be entered.
struct UnreadableName {
    // Raw byte paths are kept, since a QString could not give these exact bytes back.
    QByteArray folder;
    QByteArray file;
    // The name the listing is expected to show for the file: its undecodable byte becomes U+FFFD.
    static const inline QString FileStandIn = QString::fromUtf8("odd\uFFFD.png");
    // C stdio is used so the raw bytes reach the file system unchanged.
    static void write(const QByteArray& path) {
        FILE* file = std::fopen(path.constData(), "wb");
        QVERIFY(file);
        std::fputs("x", file);
        std::fclose(file);
    }
    // Both are made directly under `parent`, the folder with mode 0755.
    void make(const QString& parent) {
        folder = QFile::encodeName(parent) + "/bad\xff\xfe";
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        write(folder + "/bad.png");
        file = QFile::encodeName(parent) + "/odd\xe9.png";
        write(file);
    }
    // The file inside the folder goes first, because rmdir needs an empty folder; then the folder,
    // then the loose file. Nothing is removed when make never ran.
    ~UnreadableName() {
        if (folder.isEmpty()) return;
        ::unlink((folder + "/bad.png").constData());
        ::rmdir(folder.constData());
        ::unlink(file.constData());
    }
};

// The mixed tree that both the folder scan and the drop read:
//   .dot.png a.png B.PNG ~tmp.png c.jpg notes      .hidden/h.png
//   m/m1.Png  m/deep/d1.png  m/deep/z/z.png        q?/q.png
//   x.png/inner.png (a folder named like a file)   ~drafts/t.png    bad<invalid>/bad.png   odd<invalid>.png
QString makeMixedTree(const TestSandbox& sandbox, UnreadableName& unreadable) {
    const QString tree = sandbox.makeFolder(QStringLiteral("tree"));
    // Leading dots, tildes, mixed-case extensions, a '?' and a folder named like a PNG file test
    // each rule of the scan.
    for (const char* name :
         {".dot.png", "a.png", "B.PNG", "~tmp.png", "c.jpg", "notes", ".hidden/h.png", "m/m1.Png",
          "m/deep/d1.png", "m/deep/z/z.png", "q?/q.png", "x.png/inner.png", "~drafts/t.png"})
        touch(tree + Sep + QString::fromLatin1(name));
    unreadable.make(tree);
    return tree;
}

// A tree with links to itself, into itself, out of itself and to nothing:
//   links/outside.png   links/loop/l.png   links/loop/sub/s.png
//   loop/sub/back -> ..   loop/sub/self -> .   loop/again -> sub   loop/up -> ..   loop/dangling -> gone
// Answers links/loop.
QString makeLinkedTree(const TestSandbox& sandbox) {
    const QString outer = sandbox.makeFolder(QStringLiteral("links"));
    const QString loop = sandbox.makeFolder(QStringLiteral("links/loop"));
    touch(outer + Sep + QStringLiteral("outside.png"));
    touch(loop + Sep + QStringLiteral("l.png"));
    touch(loop + Sep + QStringLiteral("sub/s.png"));
    // "back" and "up" point to the parent of their own folder; "self" points to its own folder.
    link(QStringLiteral(".."), loop + Sep + QStringLiteral("sub/back"));
    link(QStringLiteral("."), loop + Sep + QStringLiteral("sub/self"));
    link(QStringLiteral("sub"), loop + Sep + QStringLiteral("again")); // listed before sub
    link(QStringLiteral(".."), loop + Sep + QStringLiteral("up"));
    // "dangling" points at a name that does not exist.
    link(QStringLiteral("gone"), loop + Sep + QStringLiteral("dangling"));
    return loop;
}

// A trailing '/' in a relative name is kept, which gives the subfolder form that the folder lists
// expect, such as "a/".
QStringList under(const QString& folder, const QStringList& relative) {
    QStringList paths;
    for (const QString& name : relative)
        paths << folder + Sep + QDir::toNativeSeparators(name);
    return paths;
}

// The names are split on commas only, so the lists must hold no spaces.
QStringList split(const char* names) {
    return QString::fromUtf8(names).split(QLatin1Char(','));
}

// Runs `action` at each turn of the event loop until it answers true or `context` goes.
void atEveryTurn(QObject* context, std::function<bool()> action) {
    // A queued call runs on the next turn of the event loop. When `action` answers false it queues
    // itself again, so it runs once per turn until it answers true. It runs only while something
    // spins the loop, such as a scan handing the window its turns.
    QMetaObject::invokeMethod(
        context,
        [context, action] {
            if (!action()) atEveryTurn(context, action);
        },
        Qt::QueuedConnection);
}

struct DragResult {
    // What the list's viewport answered to each of the three drag events.
    bool enterAccepted = false;
    Qt::DropAction enterAction = Qt::IgnoreAction;
    bool moveAccepted = false;
    Qt::DropAction moveAction = Qt::IgnoreAction;
    bool dropAccepted = false;
};

// A drag from the file manager over the list's viewport, ending in a drop.
DragResult dragAndDrop(Form1& form, QMimeData* data,
                       Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
    // Item views take drags on their viewport, so all three events go there, at the same point.
    QWidget* viewport = form.ListView1->viewport();
    const QPoint at(20, 20);
    DragResult result;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the event's accepted state and action can be read right
    // after.
    QApplication::sendEvent(viewport, &enter);
    result.enterAccepted = enter.isAccepted();
    result.enterAction = enter.dropAction();
    QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    result.moveAccepted = move.isAccepted();
    result.moveAction = move.dropAction();
    QDropEvent drop(QPointF(at), actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    result.dropAccepted = drop.isAccepted();
    return result;
}

// The caller owns the returned data; the tests hold it in a unique_ptr, since the events do not
// take it.
QMimeData* fileList(const QStringList& paths) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// An open-file dialog that fails, used to test how a failure in the Add command is reported.
class FailingOpen : public RecordingDialogs {
public:
    QString openFiles(QWidget*, const OpenFileRequest&) override {
        throw PlatformError(PlatformError::PermissionDenied);
    }
};

// A folder prompt that fails, used the same way for the folder command.
class FailingBrowse : public RecordingDialogs {
public:
    QString browseForFolder(QWidget*, const QString&) override {
        throw PlatformError(PlatformError::PathNotFound);
    }
};
} // namespace

class TestAdding : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void openDialogRowsFollowTheAnswer_data();
    void openDialogRowsFollowTheAnswer();
    void openDialogStartsInTheFolderLastUsed();
    void cancelAddsNothing_data();
    void cancelAddsNothing();
    void folderScanAddsThePngFilesOfEveryLevel();
    void folderWithoutPngAddsNothing();
    void collectSubfoldersGoesLevelByLevel();
    void combineFolderAndName_data();
    void combineFolderAndName();
    void listFolderFilesTakesHiddenFilesButNoFolders();
    void folderListingsTakeTheNameOrder();
    void linksNeverMakeTheScanLoop();
    void everyFolderCommandWalksAlike_data();
    void everyFolderCommandWalksAlike();
    void dropAddsFilesAndTreesInDropOrder();
    void dropOfHiddenOrVanishedFolderAddsItsPath();
    void refusedDragsAddNothing_data();
    void refusedDragsAddNothing();
    void failuresAreReportedWithTheirStep();
    void vanishedSubfolderIsReportedAndTheScanGoesOn();
    void folderBeyondTheLongestPathIsHandedOn();
    void scanHandsTheWindowTurns();
    void listClearedMidScanKeepsGoing();
    void hiddenWindowStopsTheScan();
    void nestedScanKeepsThePointerBusy();
    void turnsAreSpacedByTheTurnInterval();
    void desktopDialogTakesTypedNames_data();
    void desktopDialogTakesTypedNames();
};

void TestAdding::initTestCase() {
    // A turn of the event loop at every step, so that tests can act between two given steps.
    EventLoop::setTurnInterval(0);
}

void TestAdding::openDialogRowsFollowTheAnswer_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("expected");
    const QChar nul(0);
    // The answer is either one path, or a folder followed by NUL-separated names in the dialog's
    // order. The root folder "/" is joined without doubling the separator.
    QTest::newRow("one file, as returned") << "/pics/one.png" << QStringList{"/pics/one.png"};
    QTest::newRow("three files, dialog order")
        << QString("/pics" + QString(nul) + "c.png" + nul + "a.png" + nul + "b.png")
        << QStringList{"/pics/c.png", "/pics/a.png", "/pics/b.png"};
    QTest::newRow("files in the root folder")
        << QString("/" + QString(nul) + "a.png" + nul + "b.png") << QStringList{"/a.png", "/b.png"};
    // Files of other types and files that are missing are added just as given.
    QTest::newRow("other types and missing files")
        << QString("/pics" + QString(nul) + "photo.jpg" + nul + "missing.png")
        << QStringList{"/pics/photo.jpg", "/pics/missing.png"};
    QTest::newRow("one typed missing file of another type")
        << "/nowhere/ghost.txt" << QStringList{"/nowhere/ghost.txt"};
}

void TestAdding::openDialogRowsFollowTheAnswer() {
    QFETCH(QString, answer);
    QFETCH(QStringList, expected);
    TestSandbox sandbox;
    Form1 form;
    // An earlier row shows that new rows go after the existing ones.
    form.ListView1->AppendImagePath(QStringLiteral("earlier"));
    sandbox.dialogs.openAnswers << answer;
    form.PushButton1->click();
    QCOMPARE(form.ListView1->texts(), QStringList{"earlier"} + expected);
    QCOMPARE(sandbox.dialogs.openRequests.size(), 1);
    // The only request recorded must carry the title, filter and flags the Add command uses.
    const Dialogs::OpenFileRequest& request = sandbox.dialogs.openRequests.first();
    QCOMPARE(request.title, QStringLiteral("Add File(s) - Hold Ctrl to select multiple files"));
    QCOMPARE(request.filter, AddImages::OpenFilter);
    QVERIFY(
        request.filter.startsWith(QStringLiteral("PNG (*.png)|*.png|All supported pictures (*.png *.jpg ")));
    QCOMPARE(request.flags, 0x280201u);
    QVERIFY(sandbox.dialogs.messages.isEmpty());
    // Adding rows does not choose one.
    QCOMPARE(form.ListView1->currentPosition(), 0);
}

void TestAdding::openDialogStartsInTheFolderLastUsed() {
    TestSandbox sandbox;
    Form1 form;
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    const QString pictures = Environment::picturesFolder();
    QVERIFY(!pictures.isEmpty());
    // The Pictures folder is removed first, so the fallback to the home folder can be seen.
    QDir(pictures).removeRecursively();
    // Clicks Add once and answers the folder the request started in. value(0) gives an empty
    // request when none was recorded.
    auto startedIn = [&] {
        sandbox.dialogs.openRequests.clear();
        form.PushButton1->click();
        return sandbox.dialogs.openRequests.value(0).folder;
    };
    // Nothing used yet: the Pictures folder, or the home where there is none.
    QCOMPARE(startedIn(), home);
    QVERIFY(QDir().mkpath(pictures));
    QCOMPARE(startedIn(), pictures);
    // Then where files were last picked, one or several; cancelling forgets nothing.
    const QString one = sandbox.makeFolder(QStringLiteral("one"));
    const QString several = sandbox.makeFolder(QStringLiteral("several"));
    // An answer affects only later requests: this call still starts in Pictures and saves the
    // folder the file came from under AddFolder.
    sandbox.dialogs.openAnswers << one + Sep + QStringLiteral("a.png");
    QCOMPARE(startedIn(), pictures);
    QCOMPARE(TestSandbox::setting(QStringLiteral("AddFolder")), one);
    QCOMPARE(startedIn(), one);
    // With several names, the folder is the part before the first NUL.
    sandbox.dialogs.openAnswers << several + QChar(0) + QStringLiteral("b.png") + QChar(0) +
                                       QStringLiteral("c.png");
    QCOMPARE(startedIn(), one);
    QCOMPARE(startedIn(), several);
    // A remembered folder that is gone: the Pictures folder again.
    QVERIFY(QDir(several).removeRecursively());
    // A remembered folder that no longer exists falls back to Pictures, which exists again at this
    // point.
    QCOMPARE(startedIn(), pictures);
    // Pictures is removed again; the filter checks that follow do not depend on it.
    QVERIFY(QDir(pictures).removeRecursively());
    // The filter: PNG at first, then the one last chosen, under a key of its own.
    QCOMPARE(sandbox.dialogs.openRequests.value(0).filterIndex, 0);
    // The recording dialog reports filter 1 as chosen, which is saved under AddFilter as "1".
    sandbox.dialogs.filterAnswer = 1;
    sandbox.dialogs.openAnswers << one + Sep + QStringLiteral("a.jpg");
    startedIn();
    QCOMPARE(TestSandbox::setting(QStringLiteral("AddFilter")), QStringLiteral("1"));
    // With filterAnswer back at -1, the next request still opens on the stored filter 1.
    sandbox.dialogs.filterAnswer = -1;
    startedIn();
    QCOMPARE(sandbox.dialogs.openRequests.value(0).filterIndex, 1);
}

void TestAdding::cancelAddsNothing_data() {
    QTest::addColumn<bool>("folderCommand");
    QTest::newRow("open dialog") << false;
    QTest::newRow("folder picker") << true;
}

void TestAdding::cancelAddsNothing() {
    QFETCH(bool, folderCommand);
    TestSandbox sandbox;
    Form1 form;
    (folderCommand ? form.PushButton4 : form.PushButton1)->click();
    QCOMPARE(form.ListView1->count(), 0);
    QVERIFY(sandbox.dialogs.messages.isEmpty());
    // The pointer is back to the default even after a cancel.
    QCOMPARE(form.MousePointer(), Form1::Pointer::Default);
    if (folderCommand) {
        QCOMPARE(sandbox.dialogs.folderPrompts, QStringList{QStringLiteral("Please select folder:")});
        QVERIFY(sandbox.dialogs.openRequests.isEmpty());
    } else {
        QCOMPARE(sandbox.dialogs.openRequests.size(), 1);
        QVERIFY(sandbox.dialogs.folderPrompts.isEmpty());
    }
}

void TestAdding::folderScanAddsThePngFilesOfEveryLevel() {
    TestSandbox sandbox;
    Form1 form;
    UnreadableName unreadable;
    const QString tree = makeMixedTree(sandbox, unreadable);
    sandbox.dialogs.folderAnswers << tree;
    form.PushButton4->click();
    // Files of the chosen folder come first in name order, then the folders level by level: m, q?,
    // x.png, ~drafts, then m/deep, then m/deep/z. A hidden file is kept but a hidden folder is not
    // entered; a tilde file is skipped but a tilde folder is entered. Extensions match in any
    // case. JPEGs, files without an extension and the folder named x.png are not rows. The folder
    // that cannot be entered is handed on as a row.
    QCOMPARE(
        form.ListView1->texts(),
        under(tree,
              split(".dot.png,a.png,B.PNG,odd\uFFFD.png,bad\uFFFD\uFFFD,m/m1.Png,q?/q.png,x.png/inner.png,"
                    "~drafts/t.png,m/deep/d1.png,m/deep/z/z.png")));
    // The stand-ins' rows cannot be read, and the join says why; a missing file whose valid name
    // holds the same character is only missing.
    const auto errorFor = [](const QString& path) {
        try {
            FileSystem::checkReadableFile(path);
        } catch (const PlatformError& error) {
            return error.number();
        }
        return 0;
    };
    QCOMPARE(errorFor(tree + Sep + UnreadableName::FileStandIn), int(PlatformError::BadFileName));
    QCOMPARE(errorFor(tree + Sep + QString::fromUtf8("bad\uFFFD\uFFFD")), int(PlatformError::BadFileName));
    // A valid name holding the same character that names no file is only reported as missing.
    QCOMPARE(errorFor(tree + Sep + QString::fromUtf8("q\uFFFD.png")), int(PlatformError::FileNotFound));
    // A file really named so beside the stand-in: which one is meant cannot be told.
    touch(tree + Sep + UnreadableName::FileStandIn);
    QCOMPARE(errorFor(tree + Sep + UnreadableName::FileStandIn), int(PlatformError::BadFileName));
    // The real file is removed again before the last checks.
    QVERIFY(QFile::remove(tree + Sep + UnreadableName::FileStandIn));
    // Exactly one folder prompt, with this text.
    QCOMPARE(sandbox.dialogs.folderPrompts, QStringList{QStringLiteral("Please select folder:")});
    QVERIFY(sandbox.dialogs.messages.isEmpty());
    QCOMPARE(form.MousePointer(), Form1::Pointer::Default);
}

void TestAdding::folderWithoutPngAddsNothing() {
    TestSandbox sandbox;
    Form1 form;
    const QString folder = sandbox.makeFolder(QStringLiteral("nopng"));
    // A JPEG, a tilde PNG in a subfolder and a PNG in a hidden folder: none of them is taken.
    touch(folder + Sep + QStringLiteral("a.jpg"));
    touch(folder + Sep + QStringLiteral("sub/~only.png"));
    touch(folder + Sep + QStringLiteral(".hid/h.png"));
    sandbox.dialogs.folderAnswers << folder;
    form.PushButton4->click();
    QCOMPARE(form.ListView1->count(), 0);
    QVERIFY(sandbox.dialogs.messages.isEmpty());
    QCOMPARE(form.MousePointer(), Form1::Pointer::Default);
}

void TestAdding::collectSubfoldersGoesLevelByLevel() {
    TestSandbox sandbox;
    const QString root = sandbox.makeFolder(QStringLiteral("levels"));
    for (const char* folder : {"a/deep/deeper", "b/inner", "c", ".h/x"})
        sandbox.makeFolder(QStringLiteral("levels/") + QString::fromLatin1(folder));
    touch(root + Sep + QStringLiteral("file.png"));
    const QString start = root + Sep;

    // CollectSubfolders appends to the list in place, breadth first. Each entry ends in a
    // separator, the start entries stay first and the hidden folder .h is never added.
    QStringList recursive{start};
    FolderScan::CollectSubfolders(recursive, true);
    QCOMPARE(recursive, QStringList{start} + under(root, split("a/,b/,c/,a/deep/,b/inner/,a/deep/deeper/")));

    // With false, only the first level under the start is added.
    QStringList flat{start};
    FolderScan::CollectSubfolders(flat, false);
    QCOMPARE(flat, QStringList{start} + under(root, split("a/,b/,c/")));

    // Several starting folders: the subfolders of the earlier come first on every level.
    QStringList two{root + Sep + QStringLiteral("b") + Sep, root + Sep + QStringLiteral("a") + Sep};
    // Both start entries stay, in the order given, ahead of what is found under them.
    FolderScan::CollectSubfolders(two, true);
    QCOMPARE(two, under(root, split("b/,a/,b/inner/,a/deep/,a/deep/deeper/")));
}

void TestAdding::combineFolderAndName_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder") << "/pics"
                            << "a.png"
                            << "/pics/a.png";
    QTest::newRow("root folder") << "/"
                                 << "a.png"
                                 << "/a.png";
    // "//" and "//x" collapse to a single leading separator. Any other folder ending in a
    // separator is joined with a second one, as the next row shows.
    QTest::newRow("root folder with its scan separator") << "//"
                                                         << "a.png"
                                                         << "/a.png";
    QTest::newRow("subfolder of the root") << "//x"
                                           << "a.png"
                                           << "/x/a.png";
    QTest::newRow("folder ending in a separator is joined plainly") << "/pics/"
                                                                    << "a.png"
                                                                    << "/pics//a.png";
    QTest::newRow("relative folder") << "pics"
                                     << "a.png"
                                     << "pics/a.png";
}

void TestAdding::combineFolderAndName() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(FolderTools::CombineFolderAndName(folder, name), expected);
}

void TestAdding::listFolderFilesTakesHiddenFilesButNoFolders() {
    TestSandbox sandbox;
    const QString folder = sandbox.makeFolder(QStringLiteral("files"));
    for (const char* name : {"b.PNG", "a.png", ".h.png", "c.txt", "sub.png/x.png"})
        touch(folder + Sep + QString::fromLatin1(name));
    // Only bare names come back, in name order. Hidden files are kept, and the pattern matches
    // regardless of case. The folder sub.png is left out even though its name matches.
    QCOMPARE(FolderScan::ListFolderFiles(folder, QStringLiteral("*.png")), split(".h.png,a.png,b.PNG"));
    QCOMPARE(FolderScan::ListFolderFiles(folder + Sep, QStringLiteral("*.*")),
             split(".h.png,a.png,b.PNG,c.txt"));
    // A pattern that matches nothing, and a folder that does not exist, both give an empty list
    // and no error.
    QVERIFY(FolderScan::ListFolderFiles(folder, QStringLiteral("*.gif")).isEmpty());
    QVERIFY(FolderScan::ListFolderFiles(folder + Sep + QStringLiteral("missing"), QStringLiteral("*.*"))
                .isEmpty());
}

// A folder's files come in the one name order the window's "Sort by Name" and --sort name use:
// numbers by value, letter case ignored, so a whole folder joins as its names count.
void TestAdding::folderListingsTakeTheNameOrder() {
    TestSandbox sandbox;
    const QString folder = sandbox.makeFolder(QStringLiteral("numbered"));
    for (const char* name : {"img10.png", "img02.png", "IMG2.png", "img1.png", "b.png"})
        touch(folder + Sep + QString::fromLatin1(name));
    // IMG2 and img02 have the same number and differ only in case and a leading zero; the expected
    // order puts IMG2 first.
    const QStringList expected = split("b.png,img1.png,IMG2.png,img02.png,img10.png");
    QCOMPARE(FolderScan::ListFolderFiles(folder, QStringLiteral("*.png")), expected);
    // Arrange sorts in place; starting it on the reversed list checks that it reaches the same
    // order as the listing.
    QStringList sorted(expected.rbegin(), expected.rend());
    JoinInputs::Arrange(sorted, JoinInputs::Sort::Name);
    QCOMPARE(sorted, expected);
}

void TestAdding::linksNeverMakeTheScanLoop() {
    TestSandbox sandbox;
    const QString loop = makeLinkedTree(sandbox);
    Form1 form;
    sandbox.dialogs.folderAnswers << loop;
    form.PushButton4->click();
    // Each real folder once, under its own path; the parent reached through "up" is scanned, but
    // the tree inside it is not entered again.
    QCOMPARE(form.ListView1->texts(), under(loop, split("l.png,sub/s.png,up/outside.png")));
    QVERIFY(sandbox.dialogs.messages.isEmpty());

    QStringList folders{loop + Sep};
    // The folder list holds sub/ and up/ only. "again", "sub/back", "sub/self" and "dangling" are
    // not added.
    FolderScan::CollectSubfolders(folders, true);
    QCOMPARE(folders, QStringList{loop + Sep} + under(loop, split("sub/,up/")));
}

void TestAdding::everyFolderCommandWalksAlike_data() {
    QTest::addColumn<bool>("linked");
    QTest::newRow("mixed tree") << false;
    QTest::newRow("links and loops") << true;
}

// The folder command, a folder on the command line and a dropped folder find the same PNG files in
// the same order; a drop takes the other files besides.
void TestAdding::everyFolderCommandWalksAlike() {
    QFETCH(bool, linked);
    TestSandbox sandbox;
    UnreadableName unreadable;
    const QString tree = linked ? makeLinkedTree(sandbox) : makeMixedTree(sandbox, unreadable);
    // A non-PNG file in a subfolder makes the drop's rows outnumber the scan's, in both trees.
    touch(tree + Sep + QStringLiteral("sub/notes.txt"));
    Form1 form;
    sandbox.dialogs.folderAnswers << tree;
    form.PushButton4->click();
    const QStringList found = form.ListView1->texts();
    // At least three rows, so an empty or tiny result cannot make the comparisons below pass.
    QVERIFY2(found.size() >= 3, qPrintable(found.join(',')));
    // Expanding the folder as a command-line argument must give the folder command's rows exactly.
    QCOMPARE(FolderScan::Expand({tree + Sep}), found);
    // The rows are cleared so that the drop's rows stand alone.
    form.ListView1->clearRows();
    std::unique_ptr<QMimeData> data(fileList({tree}));
    QVERIFY(dragAndDrop(form, data.get()).dropAccepted);
    const QStringList dropped = form.ListView1->texts();
    // Besides the PNG files, both name a folder that cannot be entered.
    QCOMPARE(dropped.filter(QRegularExpression(QStringLiteral("(\\.png|\\x{FFFD})$"),
                                               QRegularExpression::CaseInsensitiveOption)),
             found);
    QVERIFY(dropped.size() > found.size());
}

void TestAdding::dropAddsFilesAndTreesInDropOrder() {
    TestSandbox sandbox;
    Form1 form;
    UnreadableName unreadable;
    const QString tree = makeMixedTree(sandbox, unreadable);
    const QString other = sandbox.makeFolder(QStringLiteral("other"));
    touch(other + Sep + QStringLiteral("o.png"));
    touch(other + Sep + QStringLiteral("sub/s.txt"));
    touch(other + Sep + QStringLiteral("sub/~s.txt"));
    const QString single = sandbox.path(QStringLiteral("single.txt"));
    touch(single);

    form.ListView1->AppendImagePath(QStringLiteral("earlier"));
    // The second folder comes with a trailing separator, as some file managers send folders.
    std::unique_ptr<QMimeData> data(fileList({single, tree, other + Sep}));
    const DragResult result = dragAndDrop(form, data.get());
    QVERIFY(result.enterAccepted);
    QCOMPARE(result.enterAction, Qt::CopyAction);
    QVERIFY(result.moveAccepted);
    QCOMPARE(result.moveAction, Qt::CopyAction); // taken as a copy, never as a move
    QVERIFY(result.dropAccepted);
    // A drop keeps non-PNG files such as c.jpg and notes. It still skips tilde files (~tmp.png,
    // sub/~s.txt) and does not enter the hidden folder.
    const QStringList expected = QStringList{"earlier", single} +
                                 under(tree, split(".dot.png,a.png,B.PNG,c.jpg,notes,odd\uFFFD.png,"
                                                   "bad\uFFFD\uFFFD,m/m1.Png,q?/q.png,x.png/inner.png,"
                                                   "~drafts/t.png,m/deep/d1.png,m/deep/z/z.png")) +
                                 under(other, split("o.png,sub/s.txt"));
    QCOMPARE(form.ListView1->texts(), expected);
    QVERIFY(sandbox.dialogs.messages.isEmpty());

    // The same folder twice in one drop adds its tree twice, each time every file once.
    form.ListView1->clearRows();
    // reset deletes the previous drag data before taking the new one.
    data.reset(fileList({other, other}));
    QVERIFY(dragAndDrop(form, data.get()).dropAccepted);
    // Each copy of the folder is walked on its own, so every file appears once per copy.
    QCOMPARE(form.ListView1->texts(), under(other, split("o.png,sub/s.txt,o.png,sub/s.txt")));
}

void TestAdding::dropOfHiddenOrVanishedFolderAddsItsPath() {
    TestSandbox sandbox;
    Form1 form;
    const QString hidden = sandbox.makeFolder(QStringLiteral(".hidden"));
    touch(hidden + Sep + QStringLiteral("h.png"));
    const QString gone = sandbox.path(QStringLiteral("gone"));
    std::unique_ptr<QMimeData> data(fileList({hidden, gone}));
    QVERIFY(dragAndDrop(form, data.get()).dropAccepted);
    // A dropped hidden folder is not entered and a dropped path that does not exist is kept. Each
    // becomes one row, in drop order.
    QCOMPARE(form.ListView1->texts(), (QStringList{hidden, gone}));
    QVERIFY(sandbox.dialogs.messages.isEmpty());
}

void TestAdding::refusedDragsAddNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("text") << "text";
    QTest::newRow("nothing") << "empty";
    QTest::newRow("web addresses") << "remote";
    QTest::newRow("local and web mixed") << "mixed";
    QTest::newRow("files offered only as a move") << "move";
}

void TestAdding::refusedDragsAddNothing() {
    QFETCH(QString, kind);
    TestSandbox sandbox;
    Form1 form;
    const QString file = sandbox.path(QStringLiteral("a.png"));
    touch(file);
    auto data = std::make_unique<QMimeData>();
    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // "empty" sets no data at all.
    if (kind == QLatin1String("text")) data->setText(file);
    if (kind == QLatin1String("remote")) data->setUrls({QUrl(QStringLiteral("https://example.org/a.png"))});
    // A single web address refuses the whole drag, even beside a local file.
    if (kind == QLatin1String("mixed"))
        data->setUrls({QUrl::fromLocalFile(file), QUrl(QStringLiteral("https://example.org/a.png"))});
    if (kind == QLatin1String("move")) {
        data->setUrls({QUrl::fromLocalFile(file)});
        // Files offered only as a move are refused, because the list takes drops only as copies.
        actions = Qt::MoveAction;
    }
    const DragResult result = dragAndDrop(form, data.get(), actions);
    QVERIFY(!result.enterAccepted);
    QCOMPARE(result.enterAction, Qt::IgnoreAction); // the no-drop pointer
    QVERIFY(!result.moveAccepted);
    QVERIFY(!result.dropAccepted);
    QCOMPARE(form.ListView1->count(), 0);
    QVERIFY(sandbox.dialogs.messages.isEmpty());
}

void TestAdding::failuresAreReportedWithTheirStep() {
    TestSandbox sandbox;
    {
        FailingOpen dialogs;
        // The failing recorder is put in place before the form is made.
        Services::setDialogs(&dialogs);
        Form1 form;
        form.PushButton1->click();
        // The whole report text is compared: the error description, the procedure name and the
        // step number, formatted by NumberedSteps::reportText.
        QCOMPARE(dialogs.texts(),
                 QStringList{NumberedSteps::reportText(QStringLiteral("Permission denied"),
                                                       QStringLiteral("Form1.PushButton1_Click"), 108)});
        QVERIFY(dialogs.texts().first().contains(
            QStringLiteral("in Mosarel11/7/2013.Form1.PushButton1_Click at line 108")));
        // Reports appear under this caption with the exclamation icon.
        QCOMPARE(dialogs.messages.first().caption, QStringLiteral("Application Error"));
        QCOMPARE(dialogs.messages.first().icon, Dialogs::Icon::Exclamation);
        QCOMPARE(form.ListView1->count(), 0); // the empty answer then ends the command
    }
    {
        FailingBrowse dialogs;
        Services::setDialogs(&dialogs);
        Form1 form;
        form.PushButton4->click();
        QCOMPARE(dialogs.texts(),
                 QStringList{NumberedSteps::reportText(QStringLiteral("Path not found"),
                                                       QStringLiteral("Form1.PushButton4_Click"), 104)});
        QCOMPARE(form.ListView1->count(), 0);
        QCOMPARE(form.MousePointer(), Form1::Pointer::Default);
    }
}

void TestAdding::vanishedSubfolderIsReportedAndTheScanGoesOn() {
    TestSandbox sandbox;
    Form1 form;
    const QString root = sandbox.makeFolder(QStringLiteral("race"));
    touch(root + Sep + QStringLiteral("r.png"));
    touch(root + Sep + QStringLiteral("a/a.png"));
    sandbox.makeFolder(QStringLiteral("race/b"));
    const QString vanishing = root + Sep + QStringLiteral("b");
    // The folder goes while the scan hands the window its first turn, after it was listed.
    atEveryTurn(&form, [&] { return QDir(vanishing).removeRecursively(); });
    sandbox.dialogs.folderAnswers << root;
    form.PushButton4->click();
    // The expected description is that of a missing-file error carrying the folder's path.
    const QString description = PlatformError(PlatformError::FileNotFound, vanishing).description();
    // The failure is reported once, at step 112 of the folder command.
    QCOMPARE(sandbox.dialogs.texts(), QStringList{NumberedSteps::reportText(
                                          description, QStringLiteral("Form1.PushButton4_Click"), 112)});
    // The command goes on with the folders it holds: the chosen one.
    QCOMPARE(form.ListView1->texts(), under(root, {QStringLiteral("r.png")}));
    QCOMPARE(form.MousePointer(), Form1::Pointer::Default);
}

void TestAdding::scanHandsTheWindowTurns() {
    TestSandbox sandbox;
    Form1 form;
    const QString root = sandbox.makeFolder(QStringLiteral("turns"));
    for (const char* name : {"1.png", "2.png", "3.png", "d/4.png", "d/5.png"})
        touch(root + Sep + QString::fromLatin1(name));
    QList<int> counts;
    QList<Form1::Pointer> pointers;
    // At every turn the row count and the pointer are recorded; false keeps the action running to
    // the end.
    atEveryTurn(&form, [&] {
        counts << form.ListView1->count();
        pointers << form.MousePointer();
        return false;
    });
    sandbox.dialogs.folderAnswers << root;
    form.PushButton4->click();
    QCOMPARE(form.ListView1->count(), 5);
    // The window had turns while the folders were gathered and after every row.
    QVERIFY(counts.size() >= 6);
    // The first turn comes before any row is added.
    QCOMPARE(counts.first(), 0);
    for (int rows = 1; rows <= 5; ++rows)
        QVERIFY2(counts.contains(rows), qPrintable(QString::number(rows)));
    // The pointer shows busy at every turn of the scan.
    QVERIFY(std::all_of(pointers.begin(), pointers.end(),
                        [](Form1::Pointer p) { return p == Form1::Pointer::Busy; }));
    QCOMPARE(form.MousePointer(), Form1::Pointer::Default);
}

// A tree deeper than the longest path the system takes: its deepest folder cannot be listed, so the
// walk hands it on for the join to name, instead of ending the program or dropping it unseen.
void TestAdding::folderBeyondTheLongestPathIsHandedOn() {
    TestSandbox sandbox;
    const QString tree = sandbox.makeFolder(QStringLiteral("deep"));
    touch(tree + Sep + QStringLiteral("top.png"));
    // 200 bytes per level, under the usual 255-byte limit on a single name.
    const QByteArray level(200, 'd');
    QString path = tree;
    // Each level is made and opened relative to an open folder with mkdirat and openat. This
    // passes only the short name, so the growing full path never reaches a call that would refuse
    // it as too long.
    int fd = ::open(QFile::encodeName(tree).constData(), O_RDONLY | O_DIRECTORY);
    // The loop stops once the full path reaches PATH_MAX, so the deepest folder made is the one
    // too long to list.
    while (fd >= 0 && QFile::encodeName(path).size() < PATH_MAX) {
        QVERIFY(::mkdirat(fd, level.constData(), 0755) == 0);
        const int next = ::openat(fd, level.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
        path += Sep + QString::fromLatin1(level);
    }
    ::close(fd);
    const QStringList found = FolderScan::Expand({tree});
    // Removal happens before the comparison, so the tree goes even when the comparison fails and
    // ends the test.
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), tree}); // too deep for Qt to remove
    // The chosen folder's file comes first, then the deepest folder's own path as a row.
    QCOMPARE(found, (QStringList{tree + Sep + QStringLiteral("top.png"), path}));
}

void TestAdding::listClearedMidScanKeepsGoing() {
    TestSandbox sandbox;
    Form1 form;
    const QString root = sandbox.makeFolder(QStringLiteral("clear"));
    for (const char* name : {"1.png", "2.png", "3.png", "4.png"})
        touch(root + Sep + QString::fromLatin1(name));
    // After two rows the list is cleared once; true stops the action.
    atEveryTurn(&form, [&] {
        if (form.ListView1->count() < 2) return false;
        form.PushButton6->click();
        return true;
    });
    sandbox.dialogs.folderAnswers << root;
    form.PushButton4->click();
    // The scan keeps going after the clear, so only the rows added later remain.
    QCOMPARE(form.ListView1->texts(), under(root, split("3.png,4.png")));
    QVERIFY(sandbox.dialogs.messages.isEmpty());
}

void TestAdding::hiddenWindowStopsTheScan() {
    TestSandbox sandbox;
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString root = sandbox.makeFolder(QStringLiteral("stop"));
    for (const char* name : {"1.png", "2.png", "3.png", "d/4.png"})
        touch(root + Sep + QString::fromLatin1(name));
    // Hiding the window after the first row ends the scan: the subfolder d is never reached.
    atEveryTurn(&form, [&] {
        if (form.ListView1->count() < 1) return false;
        form.hide();
        return true;
    });
    sandbox.dialogs.folderAnswers << root;
    form.PushButton4->click();
    QCOMPARE(form.ListView1->texts(), under(root, {QStringLiteral("1.png")}));
    QCOMPARE(form.MousePointer(), Form1::Pointer::Default);

    // A hidden window also ends a drop's tree.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.ListView1->clearRows();
    atEveryTurn(&form, [&] {
        if (form.ListView1->count() < 2) return false;
        form.hide();
        return true;
    });
    // The same folder is dropped twice. Hiding the window after two rows ends the first copy's
    // tree, and the second copy adds nothing.
    std::unique_ptr<QMimeData> data(fileList({root, root}));
    QVERIFY(dragAndDrop(form, data.get()).dropAccepted);
    QCOMPARE(form.ListView1->texts(), under(root, split("1.png,2.png")));
}

void TestAdding::nestedScanKeepsThePointerBusy() {
    TestSandbox sandbox;
    Form1 form;
    const QString outer = sandbox.makeFolder(QStringLiteral("outer"));
    const QString inner = sandbox.makeFolder(QStringLiteral("inner"));
    touch(outer + Sep + QStringLiteral("o1.png"));
    touch(outer + Sep + QStringLiteral("o2.png"));
    touch(inner + Sep + QStringLiteral("i.png"));
    std::optional<Form1::Pointer> afterInner;
    // A second folder command starts from inside the first scan's turn, taking the next queued
    // answer, inner. The pointer is read once the inner scan has returned.
    atEveryTurn(&form, [&] {
        if (form.ListView1->count() < 1) return false;
        form.PushButton4->click(); // a second scan while the first runs
        afterInner = form.MousePointer();
        return true;
    });
    sandbox.dialogs.folderAnswers << outer << inner;
    form.PushButton4->click();
    // The pointer stays busy after the inner scan ends, because the outer scan is still running.
    QCOMPARE(afterInner, std::optional(Form1::Pointer::Busy));
    QCOMPARE(form.ListView1->texts(),
             (QStringList{outer + Sep + "o1.png", inner + Sep + "i.png", outer + Sep + "o2.png"}));
    QCOMPARE(form.MousePointer(), Form1::Pointer::Default);
}

void TestAdding::turnsAreSpacedByTheTurnInterval() {
    TestSandbox sandbox;
    Form1 form;
    const QString root = sandbox.makeFolder(QStringLiteral("spaced"));
    for (const char* name : {"1.png", "2.png", "d/3.png", "e/4.png"})
        touch(root + Sep + QString::fromLatin1(name));
    int turns = 0;
    atEveryTurn(&form, [&] {
        ++turns;
        return false;
    });
    // No scan of a few files lasts an hour: after the first turn there is none.
    EventLoop::setTurnInterval(3600 * 1000);
    sandbox.dialogs.folderAnswers << root;
    form.PushButton4->click();
    EventLoop::setTurnInterval(0);
    QCOMPARE(form.ListView1->count(), 4);
    QVERIFY2(turns <= 1, qPrintable(QString::number(turns)));

    // At every step with no interval: at least one turn per row.
    turns = 0;
    form.ListView1->clearRows();
    sandbox.dialogs.folderAnswers << root;
    form.PushButton4->click();
    QCOMPARE(form.ListView1->count(), 4);
    // With no interval there is at least one turn for each of the four rows.
    QVERIFY2(turns >= 4, qPrintable(QString::number(turns)));
}

void TestAdding::desktopDialogTakesTypedNames_data() {
    QTest::addColumn<QString>("typed"); // empty: cancel
    QTest::addColumn<QStringList>("expectedParts");
    QTest::addColumn<int>("openOn"); // the filter the dialog opens on
    QTest::newRow("one missing file") << "ghost.png" << QStringList{"ghost.png"} << 0;
    QTest::newRow("one existing file of another type") << "c.jpg" << QStringList{"c.jpg"} << 0;
    QTest::newRow("on the filter last chosen") << "c.jpg" << QStringList{"c.jpg"} << 1;
    // When several names are chosen, the expected answer is the folder itself (the empty part)
    // followed by the bare names.
    QTest::newRow("several, missing and of other types")
        << "\"a.png\" \"c.jpg\" \"ghost.png\"" << QStringList{"", "a.png", "c.jpg", "ghost.png"} << 0;
    QTest::newRow("cancel") << "" << QStringList{} << 0;
}

void TestAdding::desktopDialogTakesTypedNames() {
    QFETCH(QString, typed);
    QFETCH(QStringList, expectedParts);
    QFETCH(int, openOn);
    TestSandbox sandbox;
    const QString folder = sandbox.makeFolder(QStringLiteral("pick"));
    touch(folder + Sep + QStringLiteral("a.png"));
    touch(folder + Sep + QStringLiteral("c.jpg"));
    QString title;
    QStringList filters;
    QString selectedFilter;
    bool multiple = false;
    QString openedIn;
    // Records what the real file dialog shows. Unless the row is a cancel, it then types into the
    // name box and presses Open.
    const auto answerDialog = [&](QFileDialog* dialog) {
        QVERIFY(dialog);
        title = dialog->windowTitle();
        // Native separators, so the folder compares equal to the one the dialog was given.
        openedIn = QDir::toNativeSeparators(dialog->directory().absolutePath());
        filters = dialog->nameFilters();
        selectedFilter = dialog->selectedNameFilter();
        multiple = dialog->fileMode() == QFileDialog::ExistingFiles;
        if (typed.isEmpty()) return;
        // The dialog is moved to the folder, so typed bare names resolve there.
        dialog->setDirectory(folder);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        // Typed into the focused name box; the dialog leaves the box alone while the user types there.
        QApplication::setActiveWindow(dialog);
        edit->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(typed);
        // Open may be enabled only after the dialog has reacted to the typed text, so events are
        // processed before checking it.
        QCoreApplication::processEvents(); // the dialog settles its Open button
        QPushButton* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        QVERIFY(open->isEnabled());
        open->click();
    };
    // A zero-delay timer runs once the dialog's modal loop is spinning, and finds the dialog as
    // the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        answerDialog(dialog);
        // When the answer was skipped, cancelled or refused, the dialog is rejected, so openFiles
        // returns instead of waiting.
        if (dialog && dialog->isVisible()) dialog->reject(); // cancelled, or refused: never hang
    });
    QtDialogs dialogs;
    int chosenFilter = -1;
    const QString answer = dialogs.openFiles(nullptr, {AddImages::OpenTitle, AddImages::OpenFilter,
                                                       AddImages::OpenFlags, folder, openOn, &chosenFilter});
    // The chosen filter is reported only when files were picked; after a cancel it stays -1.
    QCOMPARE(chosenFilter, typed.isEmpty() ? -1 : openOn);
    QCOMPARE(title, QStringLiteral("Add File(s) - Hold Ctrl to select multiple files"));
    QCOMPARE(openedIn, folder);
    // Each "name|pattern" pair of the filter string becomes one name filter shown by the dialog.
    QCOMPARE(filters, (QStringList{QStringLiteral("PNG (*.png)"),
                                   QStringLiteral("All supported pictures (*.png *.jpg *.jpeg *.bmp *.webp "
                                                  "*.gif *.tif *.tiff *.heic *.heif *.avif)")}));
    // The dialog opens on the filter asked for.
    QCOMPARE(selectedFilter, filters.value(openOn));
    QVERIFY(multiple);
    QStringList expected;
    for (const QString& part : expectedParts)
        expected << (part.isEmpty() ? folder : expectedParts.size() == 1 ? folder + Sep + part : part);
    // The answer is split on NUL, the same way the Add command reads it.
    QCOMPARE(answer.isEmpty() ? QStringList{} : answer.split(QChar(0)), expected);
}

QTEST_MAIN(TestAdding)
#include "tst_adding.moc"
