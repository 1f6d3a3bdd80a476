/*
 * These are the default ways a join tells what it met: a failure goes through the numbered-step
 * report and a notice through an information box, both over reportOwner().
 */
#include "JoinControls.h"

#include "JoinFailure.h"
#include "core/NumberedSteps.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

void JoinControls::failed(const JoinFailure& failure) {
    NumberedSteps::showReport(reportOwner(), failure.reportText());
}

void JoinControls::notice(const QString& text) {
    Services::dialogs().messageBox(reportOwner(), text, QStringLiteral("Corvalith"), Dialogs::Buttons::Ok,
                                   Dialogs::Icon::Information);
}
