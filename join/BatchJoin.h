#pragma once

#include "JoinReport.h"
#include "JoinRequest.h"

class JoinControls;

// A batched join: every `outputOptions.batchSize` pictures of the list, in order, make a whole join of their
// own with every other option, written under their own name (joined-001.png, joined-002.png, ...;
// part files of a batch as joined-001-1.png, ...). The last batch takes the rest. A failure is told
// with its batch, and the other batches still run; only an output folder that cannot be made ends
// them all, since none of them could write there.
class BatchJoin {
public:
    static JoinReport Run(JoinControls& form, const JoinRequest& request);
};
