#pragma once

#include <QString>
#include <stdexcept>

// A failure of a platform service, carrying the error number and the description that the
// error report shows to the user.
class PlatformError : public std::runtime_error {
public:
    enum Number {
        InvalidCall = 5,
        Overflow = 6,
        SubscriptOutOfRange = 9,
        DivisionByZero = 11,
        BadFileName = 52,
        FileNotFound = 53,
        DiskFull = 61,
        FileAlreadyOpen = 55,
        PermissionDenied = 70,
        PathFileAccessError = 75,
        PathNotFound = 76,
        ResourceNotFound = 326,
        InvalidPicture = 481,
        IndexOutOfBounds = 35600,
    };

    explicit PlatformError(int number, const QString& detail = QString());

    int number() const { return m_number; }
    QString description() const { return QString::fromUtf8(what()); }

    static QString standardDescription(int number);

    // The program's one reading of an errno value `error`: a full disk or quota is DiskFull, a
    // refusal PermissionDenied, a missing entry `missing` (the caller knows what it looked for:
    // FileNotFound for a file or a program, PathNotFound where a folder is missing), a folder on
    // the way that is none or loops PathNotFound, a name too long or a failed device
    // PathFileAccessError, anything else `otherwise`.
    static Number numberForErrno(int error, Number missing, Number otherwise);

    // The error for a system call on `path` that failed with errno value `error`, numbered by
    // numberForErrno; what it cannot place is PathFileAccessError with the system's text.
    static PlatformError fromErrno(int error, const QString& path, Number missing = FileNotFound);

private:
    int m_number;
};
