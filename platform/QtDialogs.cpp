#include "QtDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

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
    QFileDialog dialog(owner, request.title);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList picked = dialog.selectedFiles();
    if (picked.isEmpty()) return QString();
    if (picked.size() == 1) return QDir::toNativeSeparators(picked.first());
    // Several files: the folder first, then the bare names, as a multi-selection dialog reports them.
    QStringList parts{QDir::toNativeSeparators(QFileInfo(picked.first()).absolutePath())};
    for (const QString& file : picked)
        parts << QFileInfo(file).fileName();
    return parts.join(QChar(0));
}

QString QtDialogs::browseForFolder(QWidget* owner, const QString& prompt) {
    const QString folder =
        QFileDialog::getExistingDirectory(owner, prompt, QString(), QFileDialog::ShowDirsOnly);
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder);
}
