#include "PlatformError.h"

#include <cerrno>
#include <cstring>

namespace {
QString compose(int number, const QString& detail) {
    const QString base = PlatformError::standardDescription(number);
    return detail.isEmpty() ? base : base + QStringLiteral(" (") + detail + QLatin1Char(')');
}
} // namespace

PlatformError::PlatformError(int number, const QString& detail)
    : std::runtime_error(compose(number, detail).toStdString()), m_number(number) {}

QString PlatformError::standardDescription(int number) {
    switch (number) {
    case InvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case Overflow:
        return QStringLiteral("Overflow");
    case SubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case DivisionByZero:
        return QStringLiteral("Division by zero");
    case FileNotFound:
        return QStringLiteral("File not found");
    case DiskFull:
        return QStringLiteral("Disk full");
    case FileAlreadyOpen:
        return QStringLiteral("File already open");
    case PermissionDenied:
        return QStringLiteral("Permission denied");
    case PathFileAccessError:
        return QStringLiteral("Path/File access error");
    case PathNotFound:
        return QStringLiteral("Path not found");
    case ResourceNotFound:
        return QStringLiteral("Resource not found");
    case InvalidPicture:
        return QStringLiteral("Invalid picture");
    case IndexOutOfBounds:
        return QStringLiteral("Index out of bounds");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

PlatformError PlatformError::fromErrno(int error, const QString& path, Number missing) {
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return PlatformError(DiskFull, path);
    case ENOENT:
        return PlatformError(missing, path);
    case ENOTDIR:
        return PlatformError(PathNotFound, path);
    case EACCES:
    case EPERM:
    case EROFS:
        return PlatformError(PermissionDenied, path);
    default:
        return PlatformError(PathFileAccessError,
                             path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
    }
}
