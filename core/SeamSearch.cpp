#include "SeamSearch.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

using Confidence = SeamConfidence;
using Doubt = SeamDoubt;

// The fewest rows of an overlap, and of rows with content in it, that can show a match: so few only
// when every row of it agrees.
constexpr int kMinRows = 2;
// Below this many rows with content a match is never sure; below kSureTextured only when no other
// shift fits at all.
constexpr int kFewTextured = 3;
// The fewest rows with content of a match where some rows differ; of a sure one where another shift
// fits too; and of a rival that fits as well as the best.
constexpr int kMinTextured = 10;
constexpr int kSureTextured = 20;
// The fewest rows of an overlap the signatures propose, and rows compared per shift in their first
// pass over every shift.
constexpr int kMinOverlap = 12;
constexpr int kCoarseRows = 64;
// Shifts kept after each pass of the signatures, and how close two of them may be before the worse
// one is dropped; with noise, neighbouring shifts of smooth content agree as well as the right one.
constexpr int kCoarseKept = 16;
constexpr int kProposed = 8;
// The best few proposed shifts tell the noise, and have their neighbours compared too.
constexpr int kNeighboured = 3;
constexpr int kApart = 3;
// Share of rows with content that may differ: at most kLow for any match, kSure (besides rows that
// change in one small spot) for a sure one.
constexpr double kLow = 0.25;
constexpr double kSure = 0.06;
// A row that differs in at most this share of its width changes in one spot: an icon, a cursor.
constexpr int kSpotShare = 8;
// A rival fits as well when as few of its rows differ and it has at least this share of the content.
constexpr int kRivalShare = 4;
// Noise, in grey levels: on the bars, twice the level that all but the last 1 % of their differences
// stay within; where the shots overlap, one and a half times the largest difference of the typical
// row with content; plus a margin, at least kMinNoise. Shots whose residual is more than kMaxNoise
// show other content (JPEG at quality 75 stays well within it).
constexpr int kNoiseMargin = 12;
constexpr int kMinNoise = 16;
constexpr int kMaxNoise = 80;
constexpr int kResidualRowStep = 3;
// Rows of a lossy shot that a bar next to them may blur: a block of JPEG, with its colour.
constexpr int kBlurredRows = 16;
// Pixels of a row beyond noise that are still noise: one, and one more in this many.
constexpr int kStrayShare = 128;

const double kNever = std::numeric_limits<double>::infinity();

// Lossy shots blur the rows next to a bar with it, and the bars' last rows may not be told from the
// page: rows at both ends of an overlap count only for its length, up to a quarter of it each.
int blurredRows(int overlap) {
    return std::min(kBlurredRows, overlap / 4);
}

} // namespace

int SeamSearch::noiseOf(const std::array<long long, 256>& histogram) {
    long long total = 0;
    for (long long count : histogram)
        total += count;
    long long seen = 0;
    int level = 0;
    while (level < 255 && (seen += histogram[size_t(level)]) * 100 < total * 99)
        ++level;
    return std::max(2 * level + kNoiseMargin, kMinNoise);
}

std::pair<int, bool> SeamSearch::rowDifference(const uint8_t* p, const uint8_t* q, int width, int noise) {
    int count = 0;
    for (int x = 0; x < width; ++x)
        count += std::abs(int(p[x]) - int(q[x])) > noise;
    if (count == 0) return {0, true};
    int first = 0;
    while (std::abs(int(p[first]) - int(q[first])) <= noise)
        ++first;
    int last = width - 1;
    while (std::abs(int(p[last]) - int(q[last])) <= noise)
        --last;
    return {count, (last - first + 1) * kSpotShare <= width};
}

bool SeamSearch::Score::accepted() const {
    if (differing == 0 && rows >= kMinRows && textured >= kMinRows) return true;
    return textured >= kMinTextured && differing - local <= kLow * textured && 2 * local <= rows;
}

// Rows with content that agree, less a toll for each that differs: more for a row that differs
// across than for one that changes in a small spot.
long long SeamSearch::Score::evidence() const {
    return textured - 3LL * local - 5LL * (differing - local);
}

SeamSearch::SeamSearch(Planes previous, Planes next, int startBar, int endBar, int noise)
    : m_previous(previous), m_next(next), m_startBar(startBar), m_previousEnd(previous.plane.rows() - endBar),
      m_nextEnd(next.plane.rows() - endBar), m_noise(noise) {}

// Rows of the previous picture's scrolled part, shown again at the start of the next one's, when the
// page moved by `shift` rows; the next picture must reach further down the page than the previous.
int SeamSearch::overlapAt(int shift) const {
    if (m_nextEnd + shift <= m_previousEnd) return 0;
    return std::max(0, m_previousEnd - m_startBar - shift);
}

// Every shift on the rows' fingerprints: a row agrees only with the very same row.
QList<SeamSearch::Score> SeamSearch::exactScores() const {
    const RowHashes& a = m_previous.hashes;
    const RowHashes& b = m_next.hashes;
    QList<Score> scores;
    for (int shift = 1; m_previousEnd - m_startBar - shift >= kMinRows; ++shift) {
        const int rows = overlapAt(shift);
        if (rows < kMinRows) continue;
        Score score{shift, rows};
        const int tolerated = int(kLow * rows);
        for (int y = m_startBar + shift; y < m_previousEnd && score.differing <= tolerated; ++y)
            score.differing += a.at(y) != b.at(y - shift);
        if (score.differing > tolerated) continue;
        for (int y = m_startBar + shift; y < m_previousEnd; ++y) {
            score.textured += (m_previous.signatures.varies(y) && a.distinct(y)) ||
                              (m_next.signatures.varies(y - shift) && b.distinct(y - shift));
            if (a.at(y) != b.at(y - shift))
                score.local += rowDifference(m_previous.plane.row(y), m_next.plane.row(y - shift),
                                             m_previous.plane.width(), 0)
                                   .second;
        }
        if (score.accepted()) scores.append(score);
    }
    return scores;
}

double SeamSearch::signatureValue(int shift, int step) const {
    const RowSignatures& a = m_previous.signatures;
    const RowSignatures& b = m_next.signatures;
    long long sum = 0;
    int textured = 0;
    const int blurred = blurredRows(overlapAt(shift));
    for (int y = m_startBar + shift + blurred; y < m_previousEnd - blurred; y += step) {
        sum += a.distance(y, b, y - shift);
        textured += a.textured(y) || b.textured(y - shift);
    }
    return textured * step >= kMinTextured ? double(sum) / (double(textured) * a.blocks()) : kNever;
}

// Shifts worth comparing pixel by pixel: every shift on a sample of rows of its overlap, then the
// best few and their neighbours on every row, best first.
QList<int> SeamSearch::proposed() const {
    const auto best = [](QList<std::pair<double, int>> scored, int count) {
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        QList<int> kept;
        for (const auto& entry : scored) {
            const double value = entry.first;
            const int shift = entry.second;
            if (kept.size() == count || value == kNever) break;
            if (std::none_of(kept.begin(), kept.end(), [&](int k) { return std::abs(k - shift) < kApart; }))
                kept.append(shift);
        }
        return kept;
    };
    QList<std::pair<double, int>> coarse;
    for (int shift = 1; m_previousEnd - m_startBar - shift >= kMinOverlap; ++shift)
        if (const int overlap = overlapAt(shift); overlap >= kMinOverlap)
            coarse.append({signatureValue(shift, std::max(1, overlap / kCoarseRows)), shift});
    QList<std::pair<double, int>> fine;
    for (int candidate : best(coarse, kCoarseKept))
        for (int shift = candidate - kApart + 1; shift < candidate + kApart; ++shift)
            if (overlapAt(shift) >= kMinOverlap) fine.append({signatureValue(shift, 1), shift});
    return best(fine, kProposed);
}

// The noise of a pair without bars to tell it: the residual where the signatures fit best.
int SeamSearch::strayPixels(int width) {
    return 1 + width / kStrayShare;
}

int SeamSearch::residualNoise(int shift) const {
    // Each row with content's largest difference: a spot that changed (an icon) makes a few rows
    // differ much, noise makes every row differ a little; the typical row tells the noise.
    std::vector<int> largest;
    const int width = m_previous.plane.width();
    const int blurred = blurredRows(overlapAt(shift));
    for (int y = m_startBar + shift + blurred; y < m_previousEnd - blurred; y += kResidualRowStep) {
        if (!m_previous.signatures.textured(y) && !m_next.signatures.textured(y - shift)) continue;
        const uint8_t* p = m_previous.plane.row(y);
        const uint8_t* q = m_next.plane.row(y - shift);
        int most = 0;
        for (int x = 0; x < width; ++x)
            most = std::max(most, std::abs(int(p[x]) - int(q[x])));
        largest.push_back(most);
    }
    if (largest.empty()) return kMinNoise;
    std::nth_element(largest.begin(), largest.begin() + largest.size() / 2, largest.end());
    return std::max(largest[largest.size() / 2] * 3 / 2 + kNoiseMargin, kMinNoise);
}

SeamSearch::Score SeamSearch::pixelScore(int shift, int noise) const {
    Score score{shift, overlapAt(shift)};
    const int tolerated = int(kLow * score.rows);
    const int width = m_previous.plane.width();
    const int strays = strayPixels(width);
    const int blurred = blurredRows(score.rows);
    for (int y = m_startBar + shift + blurred;
         y < m_previousEnd - blurred && score.differing - score.local <= tolerated; ++y) {
        const auto [count, spot] =
            rowDifference(m_previous.plane.row(y), m_next.plane.row(y - shift), width, noise);
        // A few stray pixels are noise; a different glyph is more.
        const bool differs = count > strays;
        score.differing += differs;
        score.local += differs && spot;
        score.textured += m_previous.signatures.textured(y) || m_next.signatures.textured(y - shift);
    }
    if (score.differing - score.local > tolerated) score.textured = 0;
    return score;
}

QList<SeamSearch::Score> SeamSearch::noisyScores() const {
    const QList<int> shifts = proposed();
    if (shifts.isEmpty()) return {};
    // The right shift leaves the least residual; bars, flat mostly, can only tell the least noise.
    int noise = std::numeric_limits<int>::max();
    for (qsizetype i = 0; i < std::min<qsizetype>(shifts.size(), kNeighboured); ++i)
        noise = std::min(noise, residualNoise(shifts[i]));
    noise = std::max(noise, m_noise);
    // More than lossy shots ever differ: the best shift shows other content, and none fits.
    if (noise > kMaxNoise) return {};
    QList<Score> scores;
    for (qsizetype i = 0; i < shifts.size(); ++i) {
        // The signatures may miss the exact row of the best few by one.
        const int reach = i < kNeighboured ? 1 : 0;
        for (int shift = shifts[i] - reach; shift <= shifts[i] + reach; ++shift)
            if (overlapAt(shift) >= kMinOverlap)
                if (const Score score = pixelScore(shift, noise); score.accepted()) scores.append(score);
    }
    return scores;
}

// The shift with the most evidence; in doubt when another far from it fits as well, when too little
// content supports it, or when more of its rows differ than noise explains.
SeamSearch::Found SeamSearch::judge(const QList<Score>& scores, int apart) const {
    if (scores.isEmpty()) return {};
    const Score* best = &scores.first();
    for (const Score& score : scores)
        if (score.evidence() > best->evidence() ||
            (score.evidence() == best->evidence() && score.shift < best->shift))
            best = &score;
    Found found;
    found.overlap = overlapAt(best->shift);
    found.confidence = Confidence::Low;
    QList<int> rivals;
    bool weakRival = false;
    for (const Score& score : scores) {
        if (std::abs(score.shift - best->shift) < apart || score.differing > best->differing) continue;
        weakRival = true;
        if (score.textured >= kSureTextured && score.textured * kRivalShare >= best->textured)
            rivals.append(overlapAt(score.shift));
    }
    if (!rivals.isEmpty()) {
        found.doubt = Doubt::Equal;
        found.fitting = rivals << found.overlap;
        std::sort(found.fitting.begin(), found.fitting.end());
        found.fitting.erase(std::unique(found.fitting.begin(), found.fitting.end()), found.fitting.end());
    } else if (best->textured < kFewTextured || (best->textured < kSureTextured && weakRival)) {
        found.doubt = Doubt::LittleContent;
    } else if (best->differing - best->local > kSure * best->textured) {
        found.doubt = Doubt::Differs;
        found.differing = best->differing;
    } else {
        found.confidence = Confidence::Sure;
    }
    return found;
}

SeamSearch::Found SeamSearch::find() const {
    if (const QList<Score> exact = exactScores(); !exact.isEmpty()) return judge(exact, 1);
    return judge(noisyScores(), kApart);
}
