#include "app/FormProjects.h"

#include "app/Form1.h"
#include "app/FormListCommands.h"
#include "app/ProjectDocument.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListContextMenu.h"
#include "imagelist/ListHistory.h"
#include "options/OptionStore.h"
#include "options/SettingsKeys.h"
#include "platform/Dialogs.h"
#include "platform/PlatformError.h"
#include "platform/Services.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>

namespace {
constexpr unsigned FileMustExist = 0x1000 | 0x800; // with its path

QShortcut* windowShortcut(Form1& form, const QKeySequence& keys) {
    auto* shortcut = new QShortcut(keys, &form);
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}
} // namespace

FormProjects::FormProjects(Form1& form) : QObject(&form), m_form(form) {
    QMenu* menu = form.listCommands->menu->menu();
    menu->addSeparator();
    saveList = menu->addAction(tr("&Save List…"), this, &FormProjects::Form_SaveList);
    openList = menu->addAction(tr("Open &List…"), this, &FormProjects::Form_OpenList);
    recentMenu = menu->addMenu(tr("Open Recen&t"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    saveList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    openList->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    // Shown only: the window's shortcuts act, also where the menu is closed.
    for (QAction* action : {saveList, openList}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(windowShortcut(form, action->shortcut()), &QShortcut::activated, action, &QAction::trigger);
    }
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const bool edit = !m_form.listCommands->joinRunning();
        openList->setEnabled(edit);
        fillRecentMenu();
        recentMenu->setEnabled(edit && !recentMenu->isEmpty());
    });
}

QStringList FormProjects::recentDocuments() {
    QStringList paths;
    const QJsonArray stored =
        QJsonDocument::fromJson(OptionStore::read(SettingsKeys::RecentLists, QString()).toUtf8()).array();
    for (const QJsonValue& path : stored)
        if (path.isString() && !path.toString().isEmpty() && paths.size() < RecentCount)
            paths << path.toString();
    return paths;
}

void FormProjects::rememberRecent(const QString& path) {
    QStringList paths = recentDocuments();
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    paths.removeAll(full);
    paths.prepend(full);
    const QJsonArray stored = QJsonArray::fromStringList(paths.mid(0, RecentCount));
    OptionStore::write(SettingsKeys::RecentLists,
                       QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

void FormProjects::fillRecentMenu() {
    recentMenu->clear();
    int number = 0;
    for (const QString& path : recentDocuments()) {
        QAction* action = recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(++number).arg(
                QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))),
            this, [this, path] { OpenDocument(path); });
        action->setToolTip(path);
        action->setStatusTip(path);
    }
}

QString FormProjects::dialogFolder() const {
    const QStringList recent = recentDocuments();
    return recent.isEmpty() ? QString() : QFileInfo(recent.first()).absolutePath();
}

void FormProjects::Form_SaveList() {
    Dialogs::OpenFileRequest request;
    request.title = tr("Save List");
    request.filter = ProjectDocument::dialogFilter();
    request.folder = dialogFolder();
    QString path = Services::dialogs().saveFile(&m_form, request);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ProjectDocument::Extension;
    SaveDocument(path);
}

bool FormProjects::SaveDocument(const QString& path) {
    const JoinRequest request = m_form.joinRequest();
    try {
        ProjectDocument::save(request, path);
    } catch (const PlatformError& error) {
        m_form.tell(tr("The list could not be saved as %1: %2")
                        .arg(QDir::toNativeSeparators(path), error.description()));
        return false;
    }
    rememberRecent(path);
    return true;
}

void FormProjects::Form_OpenList() {
    if (m_form.listCommands->refusedWhileJoining()) return;
    Dialogs::OpenFileRequest request;
    request.title = tr("Open List");
    request.filter = ProjectDocument::dialogFilter();
    request.flags = FileMustExist;
    request.folder = dialogFolder();
    const QString path = Services::dialogs().openFiles(&m_form, request);
    if (!path.isEmpty()) OpenDocument(path);
}

bool FormProjects::OpenDocument(const QString& path) {
    if (m_form.listCommands->refusedWhileJoining()) return false;
    QString error;
    const std::optional<ProjectDocument::Opened> opened = ProjectDocument::open(path, &error);
    if (!opened) {
        m_form.tell(error);
        return false;
    }
    const JoinRequest& request = opened->request;
    m_form.ListView1->history().edit(QStringLiteral(QT_TRANSLATE_NOOP("ListHistory", "Open List")),
                                     [&] { m_form.ListView1->setRows(request.items); });
    Form1::setOptionValue(request.vertical ? m_form.Option2 : m_form.Option1, true);
    if (request.reducePercent > 0) {
        m_form.Slider2->setValue(request.reducePercent);
        Form1::setOptionValue(m_form.Option7, true);
    } else {
        Form1::setOptionValue(m_form.Option6, true);
    }
    m_form.Text1->setText(request.output);
    m_form.Layout_Change(request.layout, request.outputOptions, request.stitching);
    rememberRecent(path);
    if (const QString warning = opened->warning(path); !warning.isEmpty()) m_form.tell(warning);
    return true;
}
