#include "BatchJoin.h"

#include "BatchControls.h"
#include "JoinPaths.h"
#include "JoinRun.h"

#include <algorithm>

namespace {
bool nowhereToWrite(const JoinReport& report) {
    return std::any_of(report.failures.begin(), report.failures.end(), [](const JoinFailure& failure) {
        return failure.kind == JoinFailure::Kind::OutputFolder;
    });
}
} // namespace

JoinReport BatchJoin::Run(JoinControls& form, const JoinRequest& request) {
    JoinReport whole;
    const int size = request.outputOptions.batchSize;
    const int total = int(request.items.size());
    // Each batch is named after the result: joined-001.png, or shot-001.jpg for "shot.jpg".
    // The name always has its format's extension.
    QString base;
    QString extension;
    JoinPaths::SplitOutputPath(request.resultFile(), &base, &extension);
    for (int offset = 0, batch = 1; offset < total && !form.stopRequested(); offset += size, ++batch) {
        JoinRequest part = request;
        part.items = request.items.mid(offset, size);
        part.outputOptions.batchSize = 0;
        part.resultName = OutputOptions::batchResultName(base, batch, extension);
        BatchControls controls(form, batch, offset, int(part.items.size()), total);
        const JoinReport report = JoinRun(controls, part).run();
        whole.written << report.written;
        whole.resultNotices << report.resultNotices;
        for (const JoinFailure& failure : report.failures)
            whole.failures.push_back(controls.inWhole(failure));
        if (nowhereToWrite(report)) break;
    }
    // A join ended early leaves no result: the batches written before go as well, with the folder the
    // first batch made (modJoinImages::JoinImages).
    return whole;
}
