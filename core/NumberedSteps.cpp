/*
 * Runs pieces of work, each tagged with a line number, and turns any exception they throw into a
 * counted failure. Unless the mode is quiet, each failure goes to a sink when one is set, or else
 * to an error message box showing the description, the location and the line.
 */
#include "NumberedSteps.h"

#include "platform/Dialogs.h"
#include "platform/PlatformError.h"
#include "platform/Services.h"

#include <QCoreApplication>

#include <exception>

NumberedSteps::NumberedSteps(QWidget* owner, const QString& location, Mode mode)
    : m_owner(owner), m_location(location), m_mode(mode) {}

QString NumberedSteps::supportAddress() {
    return QStringLiteral("support@tarvelkin.org");
}

QString NumberedSteps::reportText(const QString& description, const QString& location, int line) {
    return description + QStringLiteral("\r\nin Mosarel11/7/2013.") + location + QStringLiteral(" at line ") +
           QString::number(line) +
           QCoreApplication::translate("NumberedSteps", "\r\rPlease email screenshot of this message to ") +
           supportAddress();
}

// bad_alloc is caught before the general std::exception handler, which would otherwise take it.
// Exceptions outside these types propagate.
bool NumberedSteps::operator()(int line, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const PlatformError& error) {
        fail(line, error.description());
    } catch (const std::bad_alloc&) {
        fail(line, QCoreApplication::translate("NumberedSteps", "Out of memory"));
    } catch (const std::exception& error) {
        fail(line, QString::fromUtf8(error.what()));
    }
    return false;
}

// If `condition` throws, the failure is counted and reported, and the result keeps its initial
// true.
bool NumberedSteps::test(int line, const std::function<bool()>& condition) {
    bool result = true;
    (*this)(line, [&] { result = condition(); });
    return result;
}

// Failures are counted even in quiet mode.
void NumberedSteps::fail(int line, const QString& description) {
    ++m_failures;
    if (m_mode == Mode::Quiet) return;
    if (m_sink)
        m_sink(line, description);
    else
        showReport(m_owner, reportText(description, m_location, line));
}

void NumberedSteps::showReport(QWidget* owner, const QString& text) {
    Services::dialogs().messageBox(owner, text,
                                   QCoreApplication::translate("NumberedSteps", "Application Error"),
                                   Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation);
}
