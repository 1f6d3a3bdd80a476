#include "NaturalOrder.h"

#include <algorithm>

namespace {
int sign(qsizetype value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The digit run starting at `at`, without its leading zeros; `zeros` receives how many there were.
QStringView digitRun(QStringView text, qsizetype& at, qsizetype& zeros) {
    zeros = 0;
    while (at < text.size() && text[at].digitValue() == 0 && at + 1 < text.size() && text[at + 1].isDigit()) {
        ++zeros;
        ++at;
    }
    const qsizetype start = at;
    while (at < text.size() && text[at].isDigit())
        ++at;
    return text.mid(start, at - start);
}

// Equal-length runs of significant digits compare digit by digit; a longer run is the larger number.
int compareNumbers(QStringView a, QStringView b) {
    if (a.size() != b.size()) return sign(a.size() - b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].digitValue() != b[i].digitValue()) return sign(a[i].digitValue() - b[i].digitValue());
    return 0;
}
QStringView fileName(QStringView path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}
} // namespace

int NaturalOrder::comparePaths(QStringView a, QStringView b) {
    if (const int order = compare(fileName(a), fileName(b))) return order;
    return compare(a, b);
}

int NaturalOrder::compare(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    int zerosOrder = 0; // the first difference in leading zeros, used only when all else is equal
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype zerosA = 0;
            qsizetype zerosB = 0;
            const QStringView numberA = digitRun(a, i, zerosA);
            const QStringView numberB = digitRun(b, j, zerosB);
            if (const int order = compareNumbers(numberA, numberB)) return order;
            if (zerosOrder == 0) zerosOrder = sign(zerosA - zerosB);
            continue;
        }
        const char32_t foldedA = a[i].toCaseFolded().unicode();
        const char32_t foldedB = b[j].toCaseFolded().unicode();
        if (foldedA != foldedB) return foldedA < foldedB ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1; // a prefix sorts first
    if (zerosOrder != 0) return zerosOrder;
    return sign(a.compare(b, Qt::CaseSensitive));
}
