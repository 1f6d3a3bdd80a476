#include "AddImages.h"

#include "FolderScan.h"
#include "FolderTools.h"
#include "ImageListHost.h"
#include "ImageListView.h"
#include "ListHistory.h"
#include "core/NumberedSteps.h"
#include "platform/Dialogs.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

// Marked for translation here, translated where they are shown.
const QString AddImages::OpenTitle =
    QStringLiteral(QT_TRANSLATE_NOOP("AddImages", "Add File(s) - Hold Ctrl to select multiple files"));
// PNG stays first, and so selected; the converter reads the other kinds by their content.
const QStringList AddImages::PicturePatterns{
    QStringLiteral("*.png"),  QStringLiteral("*.jpg"),  QStringLiteral("*.jpeg"), QStringLiteral("*.bmp"),
    QStringLiteral("*.webp"), QStringLiteral("*.gif"),  QStringLiteral("*.tif"),  QStringLiteral("*.tiff"),
    QStringLiteral("*.heic"), QStringLiteral("*.heif"), QStringLiteral("*.avif")};
namespace {
// The filter's words are translated where it is shown; its patterns are those above in every language.
constexpr const char* OpenFilterWords =
    QT_TRANSLATE_NOOP("AddImages", "PNG (*.png)|*.png|All supported pictures (%1)|%2|");
QString withPicturePatterns(const QString& words) {
    return words.arg(AddImages::PicturePatterns.join(QLatin1Char(' ')),
                     AddImages::PicturePatterns.join(QLatin1Char(';')));
}
} // namespace
const QString AddImages::OpenFilter = withPicturePatterns(QString::fromLatin1(OpenFilterWords));
const QString AddImages::FolderPrompt =
    QStringLiteral(QT_TRANSLATE_NOOP("AddImages", "Please select folder:"));

namespace {
// A text of this file in the user's language.
QString shown(const QString& text) {
    return QCoreApplication::translate("AddImages", text.toUtf8().constData());
}
// Scans hand the event loop a turn between entries, so the user may clear the list, start another
// scan or close the window meanwhile. A scan goes on only while its window exists and, when it
// was shown at the start, is still shown: nobody waits for the rows of a closed window.
class ScanGuard {
public:
    explicit ScanGuard(ImageListHost& host)
        : m_form(host.hostWindow()), m_shown(m_form && m_form->isVisible()) {}
    bool formGone() const { return m_form.isNull(); }
    bool carryOn() const { return m_form && (!m_shown || m_form->isVisible()); }
    std::function<bool()> predicate() const {
        return [this] { return carryOn(); };
    }
    // A walk of a folder tree that stops with the scan, each row showing as soon as it is found.
    FolderScan::WalkOptions walk(const QString& pattern, NumberedSteps& steps, int subfoldersStep,
                                 int listingStep) const {
        return {pattern,
                [&steps, subfoldersStep, listingStep](FolderScan::Stage stage,
                                                      const std::function<void()>& body) {
                    steps(stage == FolderScan::Stage::Subfolders ? subfoldersStep : listingStep, body);
                },
                predicate()};
    }

private:
    QPointer<QWidget> m_form;
    bool m_shown;
};

// Scans may nest (a second click while one runs); the pointer stays busy until the last ends.
int runningScans = 0;

QString part(const QStringList& parts, qsizetype index) {
    if (index < 0 || index >= parts.size()) throw PlatformError(PlatformError::SubscriptOutOfRange);
    return parts.at(index);
}

// A folder whose tree a drop adds; a hidden or system folder, and a path that cannot be examined
// (gone since the drag began), count as files and are added as they are.
bool isDroppedFolder(const QString& path) {
    const std::optional<int> attributes = FileSystem::attributesIfPresent(path);
    return attributes && (*attributes & FileSystem::Directory) &&
           !(*attributes & (FileSystem::Hidden | FileSystem::System));
}

// We only read the dropped files: the drag is taken as a copy (or a link), never as a move, which
// would let the file manager remove the originals.
bool chooseCopy(QDropEvent* event) {
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        return true;
    }
    if (event->possibleActions() & Qt::LinkAction) {
        event->setDropAction(Qt::LinkAction);
        return true;
    }
    return false;
}

void refuse(QDropEvent* event) {
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

void appendDropped(ImageListHost& host, const QStringList& paths, const ScanGuard& guard) {
    // A drop reports nothing: a folder that fails part-way adds what could be read.
    NumberedSteps steps(host.hostWindow(), QStringLiteral("Form1.ListView1_OLEDragDrop"),
                        NumberedSteps::Mode::Quiet);
    for (const QString& path : paths) {
        if (!guard.carryOn()) return;
        if (!isDroppedFolder(path)) {
            host.imageList().AppendImagePath(path);
            continue;
        }
        // Every file of the tree, joined to its folder as it is (no doubled separator taken out).
        const bool carriedOn =
            FolderScan::Walk(path, guard.walk(QStringLiteral("*.*"), steps, 1, 2),
                             [&](const QString& folder, const QString& name) {
                                 host.imageList().AppendImagePath(folder + FileSystem::separator() + name);
                             });
        if (!carriedOn) return;
    }
}
} // namespace

QString AddImages::StartFolder(const QString& lastFolder) {
    return Environment::firstFolderOrHome({lastFolder, Environment::picturesFolder()});
}

QString AddImages::AddPngFiles(ImageListHost& host, const QString& lastFolder, int* filter) {
    NumberedSteps steps(host.hostWindow(), QStringLiteral("Form1.PushButton1_Click"));
    Dialogs::OpenFileRequest request;
    QString fileName;
    steps(100, [&] { fileName.clear(); });
    steps(102, [&] { request.flags = OpenFlags; });
    steps(104, [&] { request.title = shown(OpenTitle); });
    steps(106, [&] {
        request.filter = withPicturePatterns(shown(QString::fromLatin1(OpenFilterWords)));
        request.folder = StartFolder(lastFolder);
        request.filterIndex = filter ? *filter : 0;
        request.chosenFilter = filter;
    });
    steps(108, [&] { fileName = Services::dialogs().openFiles(host.hostWindow(), request); });
    if (steps.test(110, [&] { return fileName.isEmpty(); })) return QString();
    host.imageList().history().settle(); // what came before is a step of its own
    QStringList parts;
    steps(112, [&] { parts = fileName.split(QChar(0)); });
    if (steps.test(114, [&] { return parts.size() == 1; })) {
        QString path;
        steps(116, [&] { path = part(parts, 0); });
        steps(118, [&] { host.imageList().AppendImagePath(path); });
        host.imageList().history().record(ListHistory::AddStep);
        return QDir::toNativeSeparators(QFileInfo(path).absolutePath()); // 120
    }
    qsizetype last = 0;
    steps(122, [&] { last = parts.size() - 1; });
    for (qsizetype i = 1; i <= last; ++i) {
        QString name;
        QString path;
        steps(124, [&] { name = part(parts, i); });
        steps(126, [&] { path = part(parts, 0); });
        steps(128, [&] { path = FolderTools::CombineFolderAndName(path, name); });
        steps(132, [&] { host.imageList().AppendImagePath(path); });
    } // 134
    host.imageList().history().record(ListHistory::AddStep);
    return parts.value(0);
}

void AddImages::AddPngFilesInFolder(ImageListHost& host) {
    NumberedSteps steps(host.hostWindow(), QStringLiteral("Form1.PushButton4_Click"));
    QString fileType;
    QString pattern;
    steps(100, [&] {
        fileType = QStringLiteral("png");
        pattern = QStringLiteral("*.") + fileType;
    });
    if (steps.test(102, [&] { return fileType.isEmpty(); })) return;
    QString chosen;
    steps(104, [&] { chosen = FolderTools::BrowseForFolder(host.hostWindow(), shown(FolderPrompt)); });
    if (steps.test(106, [&] { return chosen.isEmpty(); })) return;
    host.imageList().history().settle();

    ScanGuard guard(host);
    steps(108, [&] {
        ++runningScans;
        host.setBusyPointer(true);
    });
    // The walk makes the folder collection (110) and takes each folder's final separator off (116).
    FolderScan::Walk(chosen, guard.walk(pattern, steps, 112, 118),
                     [&](const QString& folder, const QString& name) {
                         QString path;
                         steps(124, [&] { path = FolderTools::CombineFolderAndName(folder, name); });
                         steps(126, [&] { host.imageList().AppendImagePath(path); });
                     });
    --runningScans;
    if (guard.formGone()) return;
    host.imageList().history().record(ListHistory::AddStep);
    steps(130, [&] {
        if (runningScans == 0) host.setBusyPointer(false);
    });
}

QStringList AddImages::droppedPaths(const QMimeData* data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    QStringList paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) return {};
        QString path = QDir::toNativeSeparators(url.toLocalFile());
        while (path.size() > 1 && path.endsWith(FileSystem::separator()))
            path.chop(1);
        if (path.isEmpty()) return {};
        paths << path;
    }
    return paths;
}

void AddImages::DragOver(QDragMoveEvent* event, bool joinRunning) {
    if (joinRunning || droppedPaths(event->mimeData()).isEmpty() || !chooseCopy(event)) {
        refuse(event);
        return;
    }
    event->accept();
}

void AddImages::Drop(ImageListHost& host, QDropEvent* event, bool joinRunning) {
    const QStringList paths = joinRunning ? QStringList() : droppedPaths(event->mimeData());
    if (paths.isEmpty() || !chooseCopy(event)) {
        refuse(event);
        return;
    }
    event->accept();
    AddDroppedPaths(host, paths, ListHistory::AddStep);
}

void AddImages::AddDroppedPaths(ImageListHost& host, const QStringList& paths, const QString& stepName) {
    host.imageList().history().settle();
    ScanGuard guard(host);
    appendDropped(host, paths, guard);
    // What was added, also when the window went away in between: then there is no list to record.
    if (!guard.formGone()) host.imageList().history().record(stepName);
}
