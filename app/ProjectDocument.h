#pragma once

#include "join/JoinRequest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A saved list (".corvalith"): the pictures in their order with the direction, the size, the output
// folder and every Layout option, as readable JSON with a version number, so that a join can be opened
// again in the window or replayed by `corvalith --join --project`. Pictures that lie below the
// document's folder are kept relative to it, so a folder moved with its document still opens whole.
class ProjectDocument {
public:
    // The version this program writes, and the newest it understands fully.
    static constexpr int Version = 1;
    static constexpr QLatin1StringView Extension{".corvalith"};
    // The open and save dialogs' list of file types.
    static QString dialogFilter();
    // Whether `path` names a document by its extension (letter case ignored).
    static bool isDocumentName(const QString& path);

    // What an opened document asks for. `request` holds full paths; its workers and format limit are
    // the defaults.
    struct Opened {
        JoinRequest request;
        QStringList missing; // pictures that are not there now, kept in the list all the same
        // The parts not understood (a newer version's, or a value out of range), left at their
        // defaults; empty when the whole document was understood.
        QStringList notUnderstood;
        int version = Version;
        // The message that tells the user about notUnderstood; empty when there is nothing to tell.
        QString warning(const QString& path) const;
    };

    // The document for `request`, saved as `documentPath` (which decides the relative paths).
    static QByteArray toJson(const JoinRequest& request, const QString& documentPath);
    // Reads a document's bytes; nothing, with the reason in `error`, when they are damaged.
    static std::optional<Opened> fromJson(const QByteArray& bytes, const QString& documentPath,
                                          QString* error);

    // Writes the document whole or not at all (an earlier one stays until the new one is complete).
    // Failures throw PlatformError.
    static void save(const JoinRequest& request, const QString& path);
    // Reads a document; nothing, with the reason in `error` (which names the file), when it cannot be
    // read or is damaged.
    static std::optional<Opened> open(const QString& path, QString* error);
};
