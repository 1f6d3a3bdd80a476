#include "SeamSearch.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

using Confidence = ScrollStitch::Confidence;

// The fewest rows of an overlap, and the fewest rows with content in it, that can show a match.
constexpr int kMinOverlap = 12;
constexpr int kMinTextured = 10;
// Below this many rows with content a match is never more than Low.
constexpr int kSureTextured = 20;
// Rows compared per shift in the first pass over every shift.
constexpr int kCoarseRows = 64;
// Shifts kept after each pass, and how close two of them may be before the worse one is dropped.
constexpr int kCoarseKept = 12;
constexpr int kFinalists = 3;
constexpr int kApart = 3;
// Grey levels between two pixels that are the same under JPEG noise.
constexpr int kPixelNoise = 40;
// A row agrees when at most one in this many of its compared pixels differ, besides those of the
// kLocalBlocks blocks across (of RowSignatures' few dozen) where it differs most.
constexpr int kLocalBlocks = 3;
constexpr int kRowAllowance = 50;
// Share of rows with content that disagree: at most kSure for a sure match, kLow for any, and within
// kTie of the best for an equally good one.
constexpr double kSure = 0.06;
constexpr double kLow = 0.25;
constexpr double kTie = 0.002;

const double kNever = std::numeric_limits<double>::infinity();

QList<SeamSearch::Score> distinctBest(QList<SeamSearch::Score> scores, int count) {
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.value < b.value; });
    QList<SeamSearch::Score> kept;
    for (const SeamSearch::Score& score : scores) {
        if (kept.size() == count || score.value == kNever) break;
        const bool near = std::any_of(kept.begin(), kept.end(), [&](const SeamSearch::Score& k) {
            return std::abs(k.shift - score.shift) < kApart;
        });
        if (!near) kept.append(score);
    }
    return kept;
}

} // namespace

SeamSearch::SeamSearch(Planes previous, Planes next, int startBar, int endBar)
    : m_previous(previous), m_next(next), m_startBar(startBar), m_previousEnd(previous.plane.rows() - endBar),
      m_nextEnd(next.plane.rows() - endBar) {}

// Rows of the previous picture's scrolled part, shown again at the start of the next one's, when the
// page moved by `shift` rows; the next picture must reach further down the page than the previous.
int SeamSearch::overlapAt(int shift) const {
    if (m_nextEnd + shift <= m_previousEnd) return 0;
    return std::max(0, m_previousEnd - m_startBar - shift);
}

SeamSearch::Score SeamSearch::signatureScore(int shift, int step) const {
    Score score{shift, kNever, 0};
    const RowSignatures& a = m_previous.signatures;
    const RowSignatures& b = m_next.signatures;
    long long sum = 0;
    for (int y = m_startBar + shift; y < m_previousEnd; y += step) {
        sum += a.distance(y, b, y - shift);
        score.textured += a.textured(y) || b.textured(y - shift);
    }
    if (score.textured * step >= kMinTextured)
        score.value = double(sum) / (double(score.textured) * a.blocks());
    return score;
}

// Pixels of two rows that differ beyond noise, leaving out the few blocks across where they differ
// most: an animated icon or a blinking cursor changes a small part of a row, other content the whole.
int SeamSearch::differingPixels(const uint8_t* p, const uint8_t* q) const {
    const int width = m_previous.plane.width();
    const int blocks = m_previous.signatures.blocks();
    int worst[kLocalBlocks] = {};
    int total = 0;
    for (int b = 0; b < blocks; ++b) {
        int inBlock = 0;
        for (int x = b * width / blocks; x < (b + 1) * width / blocks; ++x)
            inBlock += std::abs(int(p[x]) - int(q[x])) > kPixelNoise;
        total += inBlock;
        int* least = std::min_element(worst, worst + kLocalBlocks);
        *least = std::max(*least, inBlock);
    }
    // A narrow picture has few blocks: leaving out as many as a wide one would excuse whole rows.
    const int excused = std::min(kLocalBlocks, blocks / 8);
    std::sort(worst, worst + kLocalBlocks, std::greater<>());
    for (int i = 0; i < excused; ++i)
        total -= worst[i];
    return total;
}

// Rows that disagree, each a row whose pixels differ beyond noise in more than a few places, per row
// with content; plus the share of differing pixels, which orders shifts where as many rows disagree.
SeamSearch::Score SeamSearch::pixelScore(int shift) const {
    Score score{shift, kNever, 0};
    const int columns = m_previous.plane.width();
    const int allowed = columns / kRowAllowance;
    long long differing = 0;
    int disagreeing = 0;
    for (int y = m_startBar + shift; y < m_previousEnd; ++y) {
        const int inRow = differingPixels(m_previous.plane.row(y), m_next.plane.row(y - shift));
        differing += inRow;
        disagreeing += inRow > allowed;
        score.textured += m_previous.signatures.textured(y) || m_next.signatures.textured(y - shift);
    }
    if (score.textured >= kMinTextured)
        score.value = (disagreeing + double(differing) / columns) / score.textured;
    return score;
}

// Every shift, on a sample of rows of its overlap.
QList<SeamSearch::Score> SeamSearch::coarseCandidates() const {
    QList<Score> scores;
    for (int shift = 1; m_previousEnd - m_startBar - shift >= kMinOverlap; ++shift) {
        const int overlap = overlapAt(shift);
        if (overlap < kMinOverlap) continue;
        scores.append(signatureScore(shift, std::max(1, overlap / kCoarseRows)));
    }
    return distinctBest(scores, kCoarseKept);
}

// The best few shifts and their neighbours on every row, then the best of those pixel by pixel,
// with the neighbours of the very best so that it lands on the exact row.
QList<SeamSearch::Score> SeamSearch::refined(const QList<Score>& coarse) const {
    QList<Score> scores;
    for (const Score& candidate : coarse)
        for (int shift = candidate.shift - kApart + 1; shift < candidate.shift + kApart; ++shift)
            if (overlapAt(shift) >= kMinOverlap) scores.append(signatureScore(shift, 1));
    QList<Score> finalists;
    const QList<Score> best = distinctBest(scores, kFinalists);
    for (const Score& candidate : best)
        for (int shift = candidate.shift - 1; shift <= candidate.shift + 1; ++shift)
            if (overlapAt(shift) >= kMinOverlap &&
                (shift == candidate.shift || candidate.shift == best[0].shift))
                finalists.append(pixelScore(shift));
    return finalists;
}

// The largest overlap among the equally good best shifts; Sure only when no shift far from it comes
// close and enough rows with content agree.
SeamSearch::Found SeamSearch::judge(const QList<Score>& finalists) const {
    double best = kNever;
    for (const Score& score : finalists)
        best = std::min(best, score.value);
    if (best > kLow) return {};
    const Score* chosen = nullptr;
    for (const Score& score : finalists)
        if (score.value <= best + kTie && (!chosen || score.shift < chosen->shift)) chosen = &score;
    double rival = kNever;
    for (const Score& score : finalists)
        if (std::abs(score.shift - chosen->shift) >= kApart) rival = std::min(rival, score.value);
    const bool sure =
        chosen->value <= kSure && chosen->textured >= kSureTextured && rival > 3 * chosen->value + kTie;
    return {overlapAt(chosen->shift), sure ? Confidence::Sure : Confidence::Low};
}

SeamSearch::Found SeamSearch::find() const {
    const QList<Score> coarse = coarseCandidates();
    if (coarse.isEmpty()) return {};
    return judge(refined(coarse));
}
