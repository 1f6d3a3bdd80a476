/*
 * Keeps the skin's numbered settings and the loaded style sheet, answering reads, writes and calls
 * by member number and logging each write and call. LoadSkin must come before ApplySkin for the
 * window to receive a skin; applying without a load sets an empty style sheet. Any unknown number
 * throws PlatformError with InvalidCall.
 */
#include "SkinFramework.h"

#include "platform/PlatformError.h"

#include <QFile>
#include <QWidget>

SkinFramework::SkinFramework(QObject* parent) : QObject(parent) {}

QVariant SkinFramework::member(int id) const {
    switch (id) {
    case Options:
        return m_options;
    case FramesAndBackground:
        return m_frames;
    case Controls:
        return m_controls;
    default:
        throw PlatformError(PlatformError::InvalidCall, QStringLiteral("member %1").arg(id));
    }
}

void SkinFramework::setMember(int id, const QVariant& value) {
    switch (id) {
    case Options:
        m_options = value.toInt();
        break;
    case FramesAndBackground:
        m_frames = value.toBool();
        break;
    case Controls:
        m_controls = value.toBool();
        break;
    default:
        throw PlatformError(PlatformError::InvalidCall, QStringLiteral("member %1").arg(id));
    }
    // Logged only after a known member is stored, so a rejected write leaves no entry; a write of
    // true to 5 logs 5=true.
    m_log << QStringLiteral("%1=%2").arg(id).arg(value.toString());
}

void SkinFramework::call(int id, const QVariantList& arguments) {
    QStringList shown;
    for (const QVariant& argument : arguments)
        shown << (argument.canConvert<QString>() ? argument.toString() : QStringLiteral("window"));
    // Calls are logged before they run, so a call that then throws still appears; an argument that
    // cannot become text, such as a window, shows as "window".
    m_log << QStringLiteral("%1(%2)").arg(id).arg(shown.join(QLatin1Char(',')));
    if (id == LoadSkin) {
        QFile file(arguments.value(0).toString());
        if (!file.open(QIODevice::ReadOnly))
            throw PlatformError(PlatformError::FileNotFound, file.fileName());
        m_styleSheet = QString::fromUtf8(file.readAll());
        return;
    }
    if (id == ApplySkin) {
        auto* window = qobject_cast<QWidget*>(arguments.value(0).value<QObject*>());
        if (!window) throw PlatformError(PlatformError::InvalidCall, QStringLiteral("no window"));
        window->setStyleSheet(m_styleSheet);
        return;
    }
    throw PlatformError(PlatformError::InvalidCall, QStringLiteral("member %1").arg(id));
}
