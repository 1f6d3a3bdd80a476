/*
 * Rebuilds a baseline JPEG spooled to a descriptor so that it uses new Huffman tables. The
 * constructor records the scan's components, MCU count and the tables it was written with. count()
 * and rewrite() each read the file from its start, step over the header with walkHeader and feed
 * the scan through BitReader and HuffmanDecoder into walkMcus, which hands each symbol and its
 * extra bits to a visitor. count() tallies symbols per table, and rewrite() re-encodes them with
 * the given tables through BitWriter, so calls go constructor, count, then rewrite.
 */
#include "JpegHuffmanOptimiser.h"

#include "ConvertError.h"
#include "OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <unistd.h>

namespace nconvert {

namespace {

// Size of the read buffer and the write buffer's flush threshold.
constexpr size_t kBufferBytes = 256u << 10;

[[noreturn]] void damaged() {
    // Only our own spooled output is read here, so this is a fault of ours, not of a picture.
    throw ConvertError("JPEG encoder: the written scan does not read back");
}

// Reads the spooled JPEG a buffer at a time.
class ByteReader {
public:
    // count() and rewrite() each make their own reader, so reading starts at byte 0 whatever
    // position the descriptor had.
    explicit ByteReader(int fd) : m_fd(fd), m_buffer(kBufferBytes) {
        if (::lseek(fd, 0, SEEK_SET) < 0)
            throw ConvertError(std::string("read error: ") + std::strerror(errno));
    }
    // Never returns past the data: refill() throws at end of file, so a header or scan cut short
    // stops with an error.
    uint8_t next() {
        if (m_pos == m_end) refill();
        return m_buffer[m_pos++];
    }
    void copyTo(OutputFile& out, size_t length) {
        while (length > 0) {
            if (m_pos == m_end) refill();
            const size_t take = std::min(length, m_end - m_pos);
            out.write(m_buffer.data() + m_pos, take);
            m_pos += take;
            length -= take;
        }
    }
    void skip(size_t length) {
        for (; length > 0; --length)
            next();
    }

private:
    void refill() {
        ssize_t n;
        do
            n = ::read(m_fd, m_buffer.data(), m_buffer.size());
        while (n < 0 && errno == EINTR);
        if (n < 0) throw ConvertError(std::string("read error: ") + std::strerror(errno));
        if (n == 0) damaged();
        m_pos = 0;
        m_end = size_t(n);
    }
    int m_fd;
    std::vector<uint8_t> m_buffer;
    size_t m_pos = 0, m_end = 0;
};

// Entropy-coded bits, with the stuffed zero after each 0xFF removed; a marker ends them (zeros follow).
class BitReader {
public:
    explicit BitReader(ByteReader& bytes) : m_bytes(bytes) {}
    uint32_t peek16() {
        if (m_count < 16) fill();
        return uint32_t(m_bits >> 48);
    }
    void skip(int n) {
        m_bits <<= n;
        m_count -= n;
    }
    // A length of 0 returns at once, since a 64-bit shift by 64 is undefined; lengths reach 16 at
    // most.
    uint32_t take(int n) {
        if (n == 0) return 0;
        if (m_count < n) fill();
        const uint32_t value = uint32_t(m_bits >> (64 - n));
        skip(n);
        return value;
    }

private:
    void fill() {
        // Loads whole bytes until more than 56 bits are held, each just below the held ones: with
        // 8 held, a byte shifts by 48.
        while (m_count <= 56) {
            uint8_t byte = 0;
            if (!m_atMarker) {
                byte = m_bytes.next();
                if (byte == 0xFF) {
                    // 0xFF 0x00 is a stuffed 0xFF data byte; any other byte starts a marker, after
                    // which only zero bits come and no byte is read.
                    if (m_bytes.next() != 0x00) {
                        m_atMarker = true;
                        byte = 0;
                    }
                }
            }
            m_bits |= uint64_t(byte) << (56 - m_count);
            m_count += 8;
        }
    }
    ByteReader& m_bytes;
    uint64_t m_bits = 0;
    int m_count = 0;
    bool m_atMarker = false;
};

// Canonical Huffman decoding as the JPEG standard gives it (F.2.2.3), codes of up to 16 bits.
class HuffmanDecoder {
public:
    // Per length: first and last code and the huffval index of its first symbol. With bits[2]=1,
    // bits[3]=5: length 2 is code 0 at index 0, length 3 codes 2..6 from index 1.
    explicit HuffmanDecoder(const JHUFF_TBL& table) : m_values(table.huffval, table.huffval + 256) {
        int code = 0, index = 0;
        for (int length = 1; length <= 16; ++length) {
            m_first[length] = code;
            m_index[length] = index;
            code += table.bits[length];
            index += table.bits[length];
            m_last[length] = code - 1; // -1 where no code has this length
            code <<= 1;
        }
        // Codes of up to kFastBits bits, the most frequent ones, are found with one look-up.
        for (int length = 1, valueIndex = 0; length <= kFastBits; ++length)
            for (int i = 0; i < table.bits[length]; ++i, ++valueIndex) {
                // A code of length L fills the 2^(9-L) entries starting with it, as length << 8 |
                // symbol; code 2 of length 2 fills 256..383. Real entries are never 0, so 0 means
                // a longer code.
                const int first = (m_first[length] + i) << (kFastBits - length);
                for (int fill = 0; fill < 1 << (kFastBits - length); ++fill)
                    m_fast[size_t(first + fill)] = uint16_t(length << 8 | table.huffval[valueIndex]);
            }
    }
    // Otherwise tries lengths 10 to 16 upward; canonical codes make the first matching range the
    // only one.
    int decode(BitReader& bits) const {
        const uint32_t peek = bits.peek16();
        if (const uint16_t fast = m_fast[peek >> (16 - kFastBits)]) {
            bits.skip(fast >> 8);
            return fast & 0xFF;
        }
        for (int length = kFastBits + 1; length <= 16; ++length) {
            const int code = int(peek >> (16 - length));
            if (code <= m_last[length] && code >= m_first[length]) {
                bits.skip(length);
                return m_values[size_t(m_index[length] + code - m_first[length])];
            }
        }
        damaged();
    }

private:
    static constexpr int kFastBits = 9;
    std::vector<uint8_t> m_values;
    uint16_t m_fast[1 << kFastBits] = {};
    int m_first[17] = {}, m_last[17] = {}, m_index[17] = {};
};

// Codes of each symbol of a table, for writing.
struct HuffmanCodes {
    // Assigns codes as HuffmanDecoder does, but indexed by symbol; symbols absent from the table
    // keep length 0.
    explicit HuffmanCodes(const JHUFF_TBL& table) {
        int code = 0, index = 0;
        for (int length = 1; length <= 16; ++length) {
            for (int i = 0; i < table.bits[length]; ++i, ++index, ++code) {
                codes[table.huffval[index]] = uint16_t(code);
                lengths[table.huffval[index]] = uint8_t(length);
            }
            code <<= 1;
        }
    }
    uint16_t codes[256] = {};
    uint8_t lengths[256] = {};
};

// Writes entropy-coded bits, stuffing a zero after each 0xFF.
class BitWriter {
public:
    // The 16 spare bytes cover one put or finish() past the threshold, at most 8 bytes with
    // stuffing.
    explicit BitWriter(OutputFile& out) : m_out(out), m_buffer(kBufferBytes + 16) {}
    // At most 32 bits at a time.
    void put(uint32_t value, int length) {
        m_bits = (m_bits << length) | value;
        m_count += length;
        if (m_count < 32) return;
        m_count -= 32;
        const uint32_t word = uint32_t(m_bits >> m_count);
        uint8_t* at = m_buffer.data() + m_used;
        // Adding 1 clears a byte's top bit only for 0xFF, and no carry crosses bytes unless one is
        // 0xFF, so the test is 0 exactly when none needs stuffing.
        if ((word & 0x80808080u & ~(word + 0x01010101u)) == 0) { // no 0xFF byte among the four
            at[0] = uint8_t(word >> 24);
            at[1] = uint8_t(word >> 16);
            at[2] = uint8_t(word >> 8);
            at[3] = uint8_t(word);
            m_used += 4;
        } else {
            for (int shift = 24; shift >= 0; shift -= 8)
                emit(uint8_t(word >> shift));
        }
        if (m_used >= kBufferBytes) flush();
    }
    // Pads the last byte with one bits, as the standard asks, and writes what is left.
    void finish() {
        // Whole bytes first; then 3 leftover bits 101 become 10111111, 0xBF.
        for (; m_count >= 8; m_count -= 8)
            emit(uint8_t(m_bits >> (m_count - 8)));
        if (m_count > 0) emit(uint8_t((m_bits << (8 - m_count)) | ((1u << (8 - m_count)) - 1)));
        flush();
    }

private:
    void emit(uint8_t byte) {
        m_buffer[m_used++] = byte;
        if (byte == 0xFF) m_buffer[m_used++] = 0;
    }
    void flush() {
        m_out.write(m_buffer.data(), m_used);
        m_used = 0;
    }
    OutputFile& m_out;
    std::vector<uint8_t> m_buffer;
    size_t m_used = 0;
    uint64_t m_bits = 0;
    int m_count = 0;
};

// Copies header segments up to the start of scan through `segment(marker, length)`, which reads or
// skips the segment's `length` bytes after its length field. Returns after the SOS marker's length.
template <class Segment> size_t walkHeader(ByteReader& bytes, Segment&& segment) {
    // Each marker must be followed at once by a big-endian length counting itself, so 2 is an
    // empty body and less is rejected.
    if (bytes.next() != 0xFF || bytes.next() != 0xD8) damaged();
    for (;;) {
        if (bytes.next() != 0xFF) damaged();
        const uint8_t marker = bytes.next();
        const size_t length = size_t(bytes.next()) << 8 | bytes.next();
        if (length < 2) damaged();
        // The SOS body is left unread; the caller skips or copies it before the scan data.
        if (marker == 0xDA) return length - 2;
        segment(marker, length - 2);
    }
}

} // namespace

// The tables are copied so decoders can later be built from this object alone; tables no component
// uses stay zero and decode nothing.
JpegHuffmanOptimiser::JpegHuffmanOptimiser(j_compress_ptr info) {
    m_mcus = uint64_t(info->MCUs_per_row) * info->MCU_rows_in_scan;
    for (int i = 0; i < info->comps_in_scan; ++i) {
        const jpeg_component_info* c = info->cur_comp_info[i];
        m_components.push_back({c->MCU_blocks, c->dc_tbl_no, c->ac_tbl_no});
        m_dc[size_t(c->dc_tbl_no)] = *info->dc_huff_tbl_ptrs[c->dc_tbl_no];
        m_ac[size_t(c->ac_tbl_no)] = *info->ac_huff_tbl_ptrs[c->ac_tbl_no];
    }
}

namespace {

// Every symbol of one block: visit(isAc, table, symbol, extraBits, extraLength).
template <class Visit>
void walkBlock(BitReader& bits, const HuffmanDecoder& dc, const HuffmanDecoder& ac, int dcTable, int acTable,
               Visit& visit) {
    // The DC category is both the symbol and the number of extra bits after it.
    const int category = dc.decode(bits);
    if (category > 16) damaged();
    visit(false, dcTable, category, bits.take(category), category);
    for (int k = 1; k < 64;) {
        const int symbol = ac.decode(bits);
        const int run = symbol >> 4, size = symbol & 15;
        // With size 0, run 15 means sixteen zeros; any other run ends the block.
        if (size == 0) {
            visit(true, acTable, symbol, 0u, 0);
            if (run != 15) return; // end of block
            k += 16;
            continue;
        }
        // k becomes one past the coefficient just coded: from k = 1, run 62 codes index 63 and
        // leaves 64, ending the block; a longer run is rejected.
        k += run + 1;
        if (k > 64) damaged();
        visit(true, acTable, symbol, bits.take(size), size);
    }
}

template <class Visit>
void walkMcus(BitReader& bits, uint64_t mcus, const std::vector<HuffmanDecoder>& dc,
              const std::vector<HuffmanDecoder>& ac, const std::vector<std::array<int, 3>>& components,
              Visit& visit) {
    for (uint64_t m = 0; m < mcus; ++m)
        for (const auto& [blocks, dcTable, acTable] : components)
            for (int b = 0; b < blocks; ++b)
                walkBlock(bits, dc[size_t(dcTable)], ac[size_t(acTable)], dcTable, acTable, visit);
}

} // namespace

JpegHuffmanOptimiser::Counts JpegHuffmanOptimiser::count(int fd) const {
    ByteReader bytes(fd);
    const size_t sosLength = walkHeader(bytes, [&](uint8_t, size_t length) { bytes.skip(length); });
    bytes.skip(sosLength);
    Counts counts;
    std::vector<HuffmanDecoder> dc, ac;
    std::vector<std::array<int, 3>> components;
    for (size_t t = 0; t < NUM_HUFF_TBLS; ++t) {
        dc.emplace_back(m_dc[t]);
        ac.emplace_back(m_ac[t]);
    }
    // Only tables some component uses get 257 counters; components sharing a table add to the same
    // counts.
    for (const Component& c : m_components) {
        components.push_back({c.blocks, c.dcTable, c.acTable});
        counts.dc[size_t(c.dcTable)].assign(257, 0);
        counts.ac[size_t(c.acTable)].assign(257, 0);
    }
    BitReader bits(bytes);
    auto tally = [&](bool isAc, int table, int symbol, uint32_t, int) {
        ++(isAc ? counts.ac : counts.dc)[size_t(table)][size_t(symbol)];
    };
    walkMcus(bits, m_mcus, dc, ac, components, tally);
    return counts;
}

namespace {

// Length 19 + count covers the length field, the class/index byte, 16 length counts and the
// symbols; 12 symbols give 31.
void writeDht(OutputFile& out, const JHUFF_TBL& table, int classAndIndex) {
    int count = 0;
    for (int length = 1; length <= 16; ++length)
        count += table.bits[length];
    std::vector<uint8_t> segment = {0xFF, 0xC4, uint8_t((19 + count) >> 8), uint8_t(19 + count),
                                    uint8_t(classAndIndex)};
    segment.insert(segment.end(), table.bits + 1, table.bits + 17);
    segment.insert(segment.end(), table.huffval, table.huffval + count);
    out.write(segment.data(), segment.size());
}

} // namespace

void JpegHuffmanOptimiser::rewrite(int fd, const std::array<JHUFF_TBL, NUM_HUFF_TBLS>& dcTables,
                                   const std::array<JHUFF_TBL, NUM_HUFF_TBLS>& acTables,
                                   OutputFile& out) const {
    ByteReader bytes(fd);
    static const uint8_t kSoi[2] = {0xFF, 0xD8};
    out.write(kSoi, 2);
    const size_t sosLength = walkHeader(bytes, [&](uint8_t marker, size_t length) {
        if (marker == 0xC4) return bytes.skip(length); // the old tables
        const uint8_t head[4] = {0xFF, marker, uint8_t((length + 2) >> 8), uint8_t(length + 2)};
        out.write(head, 4);
        bytes.copyTo(out, length);
    });
    // Each table in its own segment, in the order of first use, as libjpeg writes them.
    bool dcSent[NUM_HUFF_TBLS] = {}, acSent[NUM_HUFF_TBLS] = {};
    // The class/index byte is 0x0n for DC table n and 0x1n for AC table n.
    for (const Component& c : m_components) {
        if (!dcSent[c.dcTable]) writeDht(out, dcTables[size_t(c.dcTable)], c.dcTable);
        if (!acSent[c.acTable]) writeDht(out, acTables[size_t(c.acTable)], 0x10 | c.acTable);
        dcSent[c.dcTable] = acSent[c.acTable] = true;
    }
    const uint8_t sos[4] = {0xFF, 0xDA, uint8_t((sosLength + 2) >> 8), uint8_t(sosLength + 2)};
    out.write(sos, 4);
    bytes.copyTo(out, sosLength);

    std::vector<HuffmanDecoder> dc, ac;
    std::vector<HuffmanCodes> dcCodes, acCodes;
    for (size_t t = 0; t < NUM_HUFF_TBLS; ++t) {
        dc.emplace_back(m_dc[t]);
        ac.emplace_back(m_ac[t]);
        dcCodes.emplace_back(dcTables[t]);
        acCodes.emplace_back(acTables[t]);
    }
    std::vector<std::array<int, 3>> components;
    for (const Component& c : m_components)
        components.push_back({c.blocks, c.dcTable, c.acTable});
    BitReader bits(bytes);
    BitWriter writer(out);
    // Code and extra bits go out in one put of at most 32 bits; the extra bits are those read, so
    // coefficients stay as they were.
    auto recode = [&](bool isAc, int table, int symbol, uint32_t extra, int extraLength) {
        const HuffmanCodes& codes = (isAc ? acCodes : dcCodes)[size_t(table)];
        writer.put(uint32_t(codes.codes[symbol]) << extraLength | extra, codes.lengths[symbol] + extraLength);
    };
    walkMcus(bits, m_mcus, dc, ac, components, recode);
    // Bytes after the last MCU are not copied from the input, so the EOI is written here.
    writer.finish();
    static const uint8_t kEoi[2] = {0xFF, 0xD9};
    out.write(kEoi, 2);
}

} // namespace nconvert
