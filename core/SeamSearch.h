#pragma once

#include "GreyPlane.h"
#include "RowSignatures.h"
#include "ScrollStitch.h"

#include <QList>

// Finds how far the page scrolled between two shots whose fixed bars are known: the shift at which
// the whole overlap of the two scrolled parts agrees. Candidates come from the row signatures, fast:
// every shift on a sample of rows, then the best few on every row; the last few are compared pixel by
// pixel. Rows of one flat colour are no evidence; look-alike content that agrees at several shifts
// makes the answer Low, with the largest overlap that agrees.
class SeamSearch {
public:
    struct Planes {
        const GreyPlane& plane;
        const RowSignatures& signatures;
    };
    struct Found {
        int overlap = 0;
        ScrollStitch::Confidence confidence = ScrollStitch::Confidence::None;
    };

    // How well the overlap agrees at one shift: lower is better; rows with content it rests on.
    struct Score {
        int shift = 0;
        double value = 0;
        int textured = 0;
    };

    SeamSearch(Planes previous, Planes next, int startBar, int endBar);
    Found find() const;

private:
    int overlapAt(int shift) const;
    Score signatureScore(int shift, int step) const;
    int differingPixels(const uint8_t* p, const uint8_t* q) const;
    Score pixelScore(int shift) const;
    QList<Score> coarseCandidates() const;
    QList<Score> refined(const QList<Score>& coarse) const;
    Found judge(const QList<Score>& finalists) const;

    Planes m_previous;
    Planes m_next;
    int m_startBar = 0;
    int m_previousEnd = 0;
    int m_nextEnd = 0;
};
