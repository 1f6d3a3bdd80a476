#include "QtDialogs.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {
// Option flags of an open request, as the desktop's common dialogs number them.
constexpr unsigned AllowMultiSelect = 0x200;
constexpr unsigned PathMustExist = 0x800;
constexpr unsigned FileMustExist = 0x1000;

// Qt's own file dialog insists that picked files exist: it greys out its Open button for a typed
// name of a missing file, drops such a name when another typed name matches a listed file, and
// refuses it on acceptance. This one takes the names in the name box as typed, existing or not,
// unless the request asks for existing files. Qt's dialog is used rather than a desktop-native one
// because only its rules can be relaxed this way.
class OpenDialog : public QFileDialog {
public:
    OpenDialog(QWidget* owner, const QString& title, bool mustExist)
        : QFileDialog(owner, title), m_mustExist(mustExist) {
        setOption(QFileDialog::DontUseNativeDialog);
    }

    QStringList picked;

    void accept() override {
        const QStringList files = m_mustExist ? selectedFiles() : namedFiles();
        if (files.isEmpty()) return;
        const bool someMissing = std::any_of(files.begin(), files.end(),
                                             [](const QString& file) { return !QFileInfo::exists(file); });
        const bool aFolder = std::any_of(files.begin(), files.end(),
                                         [](const QString& file) { return QFileInfo(file).isDir(); });
        if (m_mustExist || !someMissing || aFolder) {
            // Qt's own rules: a typed folder is opened, existing files are taken.
            QFileDialog::accept();
            if (result() == QDialog::Accepted) picked = files;
            return;
        }
        picked = files;
        QDialog::accept();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        if (m_mustExist || m_open) return;
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QLineEdit* edit = nameEdit();
        if (!buttons || !edit) return;
        m_open = buttons->button(QDialogButtonBox::Open);
        if (!m_open) return;
        // Qt settles the button on every edit and selection; this looks again right after it.
        m_open->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, &OpenDialog::enableOpenLater);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_open && event->type() == QEvent::EnabledChange && !m_open->isEnabled())
            enableOpenLater();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    QLineEdit* nameEdit() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    // The files named in the name box, which shows the picked files too ("a.png" "b.png" for
    // several); the list's selection when the box is empty.
    QStringList namedFiles() const {
        QLineEdit* edit = nameEdit();
        const QString text = edit ? edit->text() : QString();
        if (text.trimmed().isEmpty()) return selectedFiles();
        QStringList names;
        if (!text.contains(QLatin1Char('"'))) {
            names << text;
        } else {
            const QStringList tokens = text.split(QLatin1Char('"'));
            for (qsizetype i = 1; i < tokens.size(); i += 2)
                if (!tokens.at(i).isEmpty()) names << tokens.at(i);
        }
        QStringList files;
        const QDir folder = directory();
        for (QString name : std::as_const(names)) {
            if (name == QLatin1String("~") || name.startsWith(QStringLiteral("~/")))
                name.replace(0, 1, QDir::homePath());
            files << QDir::cleanPath(folder.absoluteFilePath(name));
        }
        return files;
    }

    void enableOpenLater() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                QLineEdit* edit = nameEdit();
                if (m_open && edit && !edit->text().trimmed().isEmpty()) m_open->setEnabled(true);
            },
            Qt::QueuedConnection);
    }

    bool m_mustExist;
    QPointer<QPushButton> m_open;
};
} // namespace

Dialogs::Answer QtDialogs::messageBox(QWidget* owner, const QString& text, const QString& caption,
                                      Buttons buttons, Icon icon) {
    const QMessageBox::Icon shown = icon == Icon::Exclamation   ? QMessageBox::Warning
                                    : icon == Icon::Information ? QMessageBox::Information
                                                                : QMessageBox::NoIcon;
    QMessageBox box(shown, caption, text,
                    buttons == Buttons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    owner);
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* open = nullptr;
    QAbstractButton* showInFolder = nullptr;
    if (buttons == Buttons::OkOpenShow) {
        open = box.addButton(QCoreApplication::translate("QtDialogs", "&Open"), QMessageBox::ActionRole);
        showInFolder = box.addButton(QCoreApplication::translate("QtDialogs", "Show in &Folder"),
                                     QMessageBox::ActionRole);
        box.setDefaultButton(QMessageBox::Ok);
    }
    const int result = box.exec();
    if (buttons == Buttons::YesNo) return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
    if (open && box.clickedButton() == open) return Answer::Open;
    if (showInFolder && box.clickedButton() == showInFolder) return Answer::ShowInFolder;
    return Answer::Ok;
}

namespace {
// "Description|pattern|" pairs become Qt's "Description (pattern)" filters.
QStringList nameFilters(const QString& filter) {
    const QStringList pieces = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        QString description = pieces.at(i);
        const QString pattern = QString(pieces.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") + pattern + QLatin1Char(')');
        filters << description;
    }
    return filters;
}
} // namespace

QString QtDialogs::openFiles(QWidget* owner, const OpenFileRequest& request) {
    const QStringList filters = nameFilters(request.filter);
    // The read-only box of the request's flags has no counterpart in Qt's dialog.
    OpenDialog dialog(owner, request.title, request.flags & (FileMustExist | PathMustExist));
    dialog.setFileMode((request.flags & AllowMultiSelect) ? QFileDialog::ExistingFiles
                                                          : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (request.filterIndex > 0 && request.filterIndex < filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    if (dialog.exec() != QDialog::Accepted) return QString();
    if (request.chosenFilter)
        *request.chosenFilter = std::max(0, int(filters.indexOf(dialog.selectedNameFilter())));
    const QStringList picked = dialog.picked;
    if (picked.isEmpty()) return QString();
    if (picked.size() == 1) return QDir::toNativeSeparators(picked.first());
    // Several files: the folder first, then the names, as a multi-selection dialog reports them. A
    // typed name from another folder keeps its way there from the first file's folder.
    const QDir folder(QFileInfo(picked.first()).absolutePath());
    QStringList parts{QDir::toNativeSeparators(folder.path())};
    for (const QString& file : picked)
        parts << QDir::toNativeSeparators(folder.relativeFilePath(file));
    return parts.join(QChar(0));
}

QString QtDialogs::saveFile(QWidget* owner, const OpenFileRequest& request) {
    QFileDialog dialog(owner, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(nameFilters(request.filter));
    // "*.corvalith" gives "corvalith".
    const QString first = request.filter.section(QLatin1Char('|'), 1, 1).section(QLatin1Char(';'), 0, 0);
    if (first.startsWith(QLatin1String("*."))) dialog.setDefaultSuffix(first.mid(2));
    if (QFileInfo(request.folder).isDir())
        dialog.setDirectory(request.folder);
    else if (!request.folder.isEmpty())
        dialog.selectFile(request.folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return QDir::toNativeSeparators(dialog.selectedFiles().first());
}

QString QtDialogs::browseForFolder(QWidget* owner, const QString& prompt) {
    const QString folder =
        QFileDialog::getExistingDirectory(owner, prompt, QString(), QFileDialog::ShowDirsOnly);
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder);
}

std::optional<QColor> QtDialogs::chooseColour(QWidget* owner, const QColor& initial, const QString& title) {
    const QColor colour = QColorDialog::getColor(initial, owner, title);
    if (!colour.isValid()) return std::nullopt;
    return colour.toRgb();
}
