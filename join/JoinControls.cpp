#include "JoinControls.h"

#include "JoinFailure.h"
#include "core/NumberedSteps.h"

void JoinControls::failed(const JoinFailure& failure) {
    NumberedSteps::showReport(reportOwner(), failure.reportText());
}
