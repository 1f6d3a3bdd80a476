#pragma once

#include <QByteArray>
#include <QString>

// Data compiled into the program, addressed by number and type.
class Resources {
public:
    // The bytes of resource `id` of `type`, without a copy; throws PlatformError (326) when the
    // program carries no such resource.
    static QByteArray LoadResData(int id, const QString& type);
};
