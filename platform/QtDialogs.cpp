#include "QtDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace {
// Option flags of an open request, as the desktop's common dialogs number them.
constexpr unsigned AllowMultiSelect = 0x200;
constexpr unsigned PathMustExist = 0x800;
constexpr unsigned FileMustExist = 0x1000;

// Qt's own file dialog, which insists that picked files exist; this one takes typed names of
// missing files as well, unless the request asks for existing ones. Qt's dialog is used rather
// than a desktop-native one because only its acceptance can be relaxed this way.
class OpenDialog : public QFileDialog {
public:
    OpenDialog(QWidget* owner, const QString& title, bool mustExist)
        : QFileDialog(owner, title), m_mustExist(mustExist) {
        setOption(QFileDialog::DontUseNativeDialog);
    }

    QStringList picked;

    void accept() override {
        const QStringList files = selectedFiles();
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

private:
    bool m_mustExist;
};
} // namespace

Dialogs::Answer QtDialogs::messageBox(QWidget* owner, const QString& text, const QString& caption,
                                      Buttons buttons, Icon icon) {
    QMessageBox box(icon == Icon::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, caption, text,
                    buttons == Buttons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    owner);
    box.setTextFormat(Qt::PlainText);
    const int result = box.exec();
    if (buttons == Buttons::YesNo) return result == QMessageBox::Yes ? Answer::Yes : Answer::No;
    return Answer::Ok;
}

QString QtDialogs::openFiles(QWidget* owner, const OpenFileRequest& request) {
    // "Description|pattern|" pairs become Qt's "Description (pattern)" filters.
    const QStringList pieces = request.filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        QString description = pieces.at(i);
        const QString pattern = QString(pieces.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") + pattern + QLatin1Char(')');
        filters << description;
    }
    // The read-only box of the request's flags has no counterpart in Qt's dialog.
    OpenDialog dialog(owner, request.title, request.flags & (FileMustExist | PathMustExist));
    dialog.setFileMode((request.flags & AllowMultiSelect) ? QFileDialog::ExistingFiles
                                                          : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted) return QString();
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

QString QtDialogs::browseForFolder(QWidget* owner, const QString& prompt) {
    const QString folder =
        QFileDialog::getExistingDirectory(owner, prompt, QString(), QFileDialog::ShowDirsOnly);
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder);
}
