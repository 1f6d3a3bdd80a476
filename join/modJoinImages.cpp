#include "modJoinImages.h"

#include "BatchJoin.h"
#include "JoinControls.h"
#include "JoinPaths.h"
#include "JoinRun.h"
#include "ResultStaging.h"

JoinReport modJoinImages::JoinImages(JoinControls& form, const JoinRequest& request) {
    // A folder the join makes for its output goes again with the results of a join ended early.
    const QString prefix = JoinPaths::OutputPrefix(request.output);
    const QString outermost = JoinPaths::OutermostMissingFolder(prefix);
    JoinReport report =
        request.outputOptions.batchSize > 0 ? BatchJoin::Run(form, request) : JoinRun(form, request).run();
    // The result was written under hidden names: now that it is whole, it takes the place of the
    // earlier one. A join ended early leaves none of it, nor the folders it made, whatever stage
    // (or batch) it ended in.
    if (form.stopRequested()) {
        JoinPaths::TakeBack(&report.written, prefix, outermost);
        return report;
    }
    const QString result = prefix + request.resultFile();
    report.written =
        ResultStaging::publish(report.written, result, request.items, [&](bool earlier, const QString& why) {
            JoinFailure failure;
            failure.kind = earlier ? JoinFailure::Kind::EarlierResult : JoinFailure::Kind::Result;
            failure.line = earlier ? 106 : 260;
            failure.description = why;
            report.failures.push_back(failure);
            form.failed(failure);
        });
    if (!report.written.isEmpty())
        for (const QString& notice : std::as_const(report.resultNotices))
            form.notice(notice);
    return report;
}
