#pragma once

#include "GreyPlane.h"
#include "RowHashes.h"
#include "RowSignatures.h"
#include "SeamConfidence.h"

#include <QList>

#include <array>

// Finds how far the page scrolled between two shots whose fixed bars are known: the shift at which
// the whole overlap of the two scrolled parts agrees at full resolution. Where the shots share exact
// rows every shift is tried on the rows' fingerprints, so a row that differs by a glyph is another
// row. Otherwise the row signatures propose a few shifts and each is compared pixel by pixel within
// the noise measured on the pair. Rows of one flat colour are no evidence.
class SeamSearch {
public:
    struct Planes {
        const GreyPlane& plane;
        const RowSignatures& signatures;
        const RowHashes& hashes;
    };
    struct Found {
        int overlap = 0;
        SeamConfidence confidence = SeamConfidence::None;
        SeamDoubt doubt = SeamDoubt::None;
        QList<int> fitting;
        int differing = 0;
    };

    // How one shift fits: the overlap's rows, those with content, those that differ, and among them
    // those that differ in one small spot only.
    struct Score {
        int shift = 0;
        int rows = 0;
        int textured = 0;
        int differing = 0;
        int local = 0;
        // Whether the shift can be a match at all; how much content agrees, less a toll for each
        // differing row.
        bool accepted() const;
        long long evidence() const;
    };

    // Grey levels between two pixels that are the same, from a histogram of the differences where two
    // shots show the same (their bars): twice the level all but the last 1 % stay within, plus a margin.
    static int noiseOf(const std::array<long long, 256>& histogram);

    // Pixels of two rows further apart than `noise`, and whether they all lie in one small spot
    // across the row (an icon, a cursor, a clock).
    static std::pair<int, bool> rowDifference(const uint8_t* p, const uint8_t* q, int width, int noise);
    // Pixels of a row `width` wide beyond noise that are still noise: a glyph that differs is more.
    static int strayPixels(int width);

    // `noise`: grey levels between two pixels that are the same, measured on the pair's fixed bars;
    // negative when the bars are too few to tell.
    SeamSearch(Planes previous, Planes next, int startBar, int endBar, int noise);
    Found find() const;

private:
    int overlapAt(int shift) const;
    double signatureValue(int shift, int step) const;
    QList<int> proposed() const;
    QList<Score> exactScores() const;
    int residualNoise(int shift) const;
    Score pixelScore(int shift, int noise) const;
    QList<Score> noisyScores() const;
    Found judge(const QList<Score>& scores, int apart) const;

    Planes m_previous;
    Planes m_next;
    int m_startBar = 0;
    int m_previousEnd = 0;
    int m_nextEnd = 0;
    int m_noise = -1;
};
