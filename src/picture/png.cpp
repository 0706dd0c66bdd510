/*
 * Turns a palette picture into the bytes of a PNG and writes them to disk. The pixels become rows
 * led by a filter byte, which are packed into a zlib stream and then wrapped, with header and
 * palette, in checksummed chunks. The compressor keeps no search tables: it compares the bytes
 * ahead only with the byte before and with the row above, which suits flat squares of colour. The
 * row length handed down must therefore include the filter byte. Bits reach the output string
 * through one writer, which must be flushed before whole bytes are appended behind it.
 */
#include "picture/png.hpp"

#include <algorithm>
#include <array>

#include "scenario/output_file.hpp"

namespace picture {

namespace {

// The shortest and longest repeats that a deflate length code can state, and the farthest back
// that a distance code can reach.
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kMaxDistance = 32768;

// The values that one code stands for: base is the smallest, and extraBits more bits after the
// code add an offset to it. Length 14 falls under {13, 1}, the tenth entry, so it goes out as
// symbol 266 with the extra bit 1.
struct CodeRange {
    std::uint16_t base;
    std::uint8_t extraBits;
};

// Deflate's length codes 257 to 285 and distance codes 0 to 29.
constexpr std::array<CodeRange, 29> kLengths = {{
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};
constexpr std::array<CodeRange, 30> kDistances = {{
    {1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},
    {9, 2},     {13, 2},    {17, 3},    {25, 3},     {33, 4},     {49, 4},
    {65, 5},    {97, 5},    {129, 6},   {193, 6},    {257, 7},    {385, 7},
    {513, 8},   {769, 8},   {1025, 9},  {1537, 9},   {2049, 10},  {3073, 10},
    {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13},
}};

// Bits of a deflate stream, from the lowest bit of each byte up.
class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}

    void Bits(std::uint32_t value, int count) {
        for (int bit = 0; bit < count; ++bit) {
            Put((value >> bit) & 1U);
        }
    }

    // A Huffman code goes out from its highest bit down.
    void Code(std::uint32_t code, int length) {
        for (int bit = length - 1; bit >= 0; --bit) {
            Put((code >> bit) & 1U);
        }
    }

    // Unused high bits of the last byte stay 0. With no bits waiting nothing is written, so a
    // stream that ends on a byte boundary gains no stray byte.
    void Flush() {
        if (filled_ > 0) {
            out_.push_back(static_cast<char>(byte_));
            byte_ = 0;
            filled_ = 0;
        }
    }

  private:
    // bit must be 0 or 1, and filled_ is 0 to 7 on entry, so the shift stays within the byte.
    void Put(std::uint32_t bit) {
        byte_ |= static_cast<std::uint8_t>(bit << filled_);
        if (++filled_ == 8) {
            Flush();
        }
    }

    std::string& out_;
    std::uint8_t byte_ = 0;
    int filled_ = 0;
};

// Literal and length symbols with deflate's fixed Huffman codes.
void FixedSymbol(BitWriter& bits, std::uint32_t symbol) {
    if (symbol < 144) {
        bits.Code(0x30 + symbol, 8);
    } else if (symbol < 256) {
        bits.Code(0x190 + symbol - 144, 9);
    } else if (symbol < 280) {
        bits.Code(symbol - 256, 7);
    } else {
        bits.Code(0xC0 + symbol - 280, 8);
    }
}

// Searches down from the last entry for the largest base not above value. value must be at least
// the first base, 1 or 3 here, or the index would run below 0. Starting at the end also gives
// length 258 its own code without extra bits, not the entry of 227 that could reach it too.
template <std::size_t N>
std::size_t RangeIndex(const std::array<CodeRange, N>& ranges, std::size_t value) {
    std::size_t index = N - 1;
    while (ranges[index].base > value) {
        --index;
    }
    return index;
}

void Match(BitWriter& bits, std::size_t length, std::size_t distance) {
    const std::size_t lengthCode = RangeIndex(kLengths, length);
    FixedSymbol(bits, static_cast<std::uint32_t>(257 + lengthCode));
    bits.Bits(static_cast<std::uint32_t>(length - kLengths[lengthCode].base),
              kLengths[lengthCode].extraBits);
    // In a picture 100 pixels wide a row takes 101 bytes, so a match with the row above has
    // distance 101: code 13 with base 97, then 4 in five extra bits.
    const std::size_t distanceCode = RangeIndex(kDistances, distance);
    bits.Code(static_cast<std::uint32_t>(distanceCode), 5);
    bits.Bits(static_cast<std::uint32_t>(distance - kDistances[distanceCode].base),
              kDistances[distanceCode].extraBits);
}

// The source may overlap the bytes being matched, since a decoder copies one byte at a time: in
// five equal bytes, position 1 matches four bytes at distance 1. The result is 0 where nothing
// lies that far back, as in the first row, or where a row is longer than the window, which leaves
// only runs to find.
std::size_t MatchLength(std::string_view data, std::size_t at, std::size_t distance) {
    if (distance == 0 || distance > at || distance > kMaxDistance) {
        return 0;
    }
    const std::size_t most = std::min(kMaxMatch, data.size() - at);
    std::size_t length = 0;
    while (length < most && data[at + length] == data[at + length - distance]) {
        ++length;
    }
    return length;
}

// One fixed-code deflate block, appended to out; matches repeat the byte before (runs) or the
// row above.
void Deflate(std::string_view data, std::size_t rowBytes, std::string& out) {
    BitWriter bits(out);
    bits.Bits(1, 1);  // the final block
    bits.Bits(1, 2);  // fixed Huffman codes
    std::size_t at = 0;
    while (at < data.size()) {
        const std::size_t run = MatchLength(data, at, 1);
        const std::size_t above = MatchLength(data, at, rowBytes);
        const std::size_t length = std::max(run, above);
        if (length >= kMinMatch) {
            // On a tie the run wins, because distance 1 has no extra bits and so never costs more
            // than the row's distance.
            Match(bits, length, run >= above ? 1 : rowBytes);
            at += length;
        } else {
            FixedSymbol(bits, static_cast<std::uint8_t>(data[at]));
            ++at;
        }
    }
    // Symbol 256 ends the block; a decoder needs it even when data is empty.
    FixedSymbol(bits, 256);
    bits.Flush();
}

void AppendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFFU));
    }
}

std::string Zlib(std::string_view data, std::size_t rowBytes) {
    std::string out = "\x78\x01";
    Deflate(data, rowBytes, out);
    // The checksum is taken over the uncompressed bytes and stored high byte first, unlike the
    // bits of the stream before it. Deflate has flushed by now, so it starts on a whole byte.
    AppendBigEndian(out, Adler32(data));
    return out;
}

// The checksum covers the type and the data as they stand in png.
void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png += type;
    png += data;
    AppendBigEndian(png, Crc32(std::string_view(png).substr(typeAt)));
}

std::string Header(const Picture& picture) {
    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(picture.width));
    AppendBigEndian(header, static_cast<std::uint32_t>(picture.height));
    // The length is given because the literal holds zero bytes, at which a plain conversion would
    // stop.
    header += std::string("\x08\x03\x00\x00\x00", 5);  // 8-bit palette indices, no interlace
    return header;
}

std::string Palette(const Picture& picture) {
    std::string palette;
    for (const Rgb& colour : picture.palette) {
        palette.push_back(static_cast<char>(colour.r));
        palette.push_back(static_cast<char>(colour.g));
        palette.push_back(static_cast<char>(colour.b));
    }
    return palette;
}

// Every row behind a filter byte of 0: no filter.
std::string Scanlines(const Picture& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    std::string lines;
    lines.reserve((width + 1) * static_cast<std::size_t>(picture.height));
    for (std::size_t row = 0; row < static_cast<std::size_t>(picture.height); ++row) {
        lines.push_back('\0');
        lines.append(reinterpret_cast<const char*>(picture.pixels.data()) + row * width, width);
    }
    return lines;
}

// Entry n is the remainder after eight shifts of the byte n, lowest bit first, so Crc32 can take a
// byte per lookup.
std::array<std::uint32_t, 256> CrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = CrcTable();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

std::uint32_t Adler32(std::string_view bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char byte : bytes) {
        // Reducing at each step keeps both sums below 65521, so neither overflows and each fits
        // its half of the result. The single byte 97 gives 98 in both halves; empty input gives 1.
        a = (a + static_cast<std::uint8_t>(byte)) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

// The rows are let go once compressed, and the file is made at its final size, so that no more
// than two copies of the picture's size are held at a time.
std::string EncodePng(const Picture& picture) {
    const std::string compressed =
        Zlib(Scanlines(picture), static_cast<std::size_t>(picture.width) + 1);
    const std::string header = Header(picture);
    const std::string palette = Palette(picture);
    constexpr std::size_t kChunkFrame = 12;  // length, type and checksum
    std::string png = "\x89PNG\r\n\x1a\n";
    png.reserve(png.size() + 4 * kChunkFrame + header.size() + palette.size() + compressed.size());
    // PNG requires this order: the header first, the palette before the pixel data, and the empty
    // end chunk last.
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "PLTE", palette);
    AppendChunk(png, "IDAT", compressed);
    AppendChunk(png, "IEND", {});
    return png;
}

void WritePng(const Picture& picture, const std::string& path, const std::string& source) {
    // Encoding comes before the output file object is made, so a failure here, such as running out
    // of memory, leaves before that object exists.
    const std::string png = EncodePng(picture);
    scenario::OutputFile file(scenario::OutputTarget(path, source));
    file.Write(png);
    file.Commit();
}

}  // namespace picture
