/*
 * Turns error numbers into the text that users see. `compose` builds that text from the translated
 * standard description, adding any detail in parentheses, and the constructor stores it as
 * `what()` along with the number. `numberForErrno` maps an errno value to an error number, and the
 * caller chooses the result for a missing entry and for anything unmapped. `fromErrno` builds on
 * it and adds the system's own text only for the catch-all `PathFileAccessError`.
 */
#include "PlatformError.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace {
// For example, `FileNotFound` with the detail "/tmp/a" gives "File not found (/tmp/a)". An empty
// detail gives "File not found" alone.
QString compose(int number, const QString& detail) {
    const QString base = PlatformError::standardDescription(number);
    return detail.isEmpty() ? base : base + QStringLiteral(" (") + detail + QLatin1Char(')');
}
} // namespace

// The number is kept as a plain int, so a number outside the enum is allowed and gets the default
// description.
PlatformError::PlatformError(int number, const QString& detail)
    : std::runtime_error(compose(number, detail).toStdString()), m_number(number) {}

QString PlatformError::standardDescription(int number) {
    switch (number) {
    case InvalidCall:
        return QCoreApplication::translate("PlatformError", "Invalid procedure call or argument");
    case Overflow:
        return QCoreApplication::translate("PlatformError", "Overflow");
    case SubscriptOutOfRange:
        return QCoreApplication::translate("PlatformError", "Subscript out of range");
    case DivisionByZero:
        return QCoreApplication::translate("PlatformError", "Division by zero");
    case BadFileName:
        return QCoreApplication::translate("PlatformError", "Bad file name or number");
    case FileNotFound:
        return QCoreApplication::translate("PlatformError", "File not found");
    case DiskFull:
        return QCoreApplication::translate("PlatformError", "Disk full");
    case FileAlreadyOpen:
        return QCoreApplication::translate("PlatformError", "File already open");
    case PermissionDenied:
        return QCoreApplication::translate("PlatformError", "Permission denied");
    case PathFileAccessError:
        return QCoreApplication::translate("PlatformError", "Path/File access error");
    case PathNotFound:
        return QCoreApplication::translate("PlatformError", "Path not found");
    case ResourceNotFound:
        return QCoreApplication::translate("PlatformError", "Resource not found");
    case InvalidPicture:
        return QCoreApplication::translate("PlatformError", "Invalid picture");
    case IndexOutOfBounds:
        return QCoreApplication::translate("PlatformError", "Index out of bounds");
    // Any number not listed lands here, including zero and negative numbers.
    default:
        return QCoreApplication::translate("PlatformError", "Application-defined or object-defined error");
    }
}

PlatformError::Number PlatformError::numberForErrno(int error, Number missing, Number otherwise) {
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return DiskFull;
    case ENOENT:
        return missing;
    case ENOTDIR:
    case ELOOP:
        return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return PermissionDenied;
    case ENAMETOOLONG:
    case EIO:
        return PathFileAccessError;
    default:
        return otherwise;
    }
}

// For example, `EACCES` on "/x" gives "Permission denied (/x)".
PlatformError PlatformError::fromErrno(int error, const QString& path, Number missing) {
    const Number number = numberForErrno(error, missing, PathFileAccessError);
    if (number != PathFileAccessError) return PlatformError(number, path);
    // `ENAMETOOLONG`, `EIO` and every unplaced errno value reach this line. For example, `EIO` on
    // "/x" gives "Path/File access error (/x: " followed by the system's text and ")".
    return PlatformError(number, path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)));
}
