#include "tests/support/picture_bombs.h"

#include <array>
#include <cstdint>

namespace testing_support {

namespace {

std::uint32_t crc32(const std::string& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& out, const std::string& type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    put32(out, crc32(body));
}

// Bits into bytes, the first bit in the lowest place.
class BitWriter {
public:
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            m_byte |= ((value >> i) & 1u) << m_used;
            if (++m_used == 8) flush();
        }
    }
    // A Huffman code goes first bit first: its highest bit.
    void code(std::uint32_t code, int count) {
        for (int i = count - 1; i >= 0; --i) bits((code >> i) & 1u, 1);
    }
    std::string finish() {
        if (m_used > 0) flush();
        return m_out;
    }

private:
    void flush() {
        m_out += static_cast<char>(m_byte);
        m_byte = 0;
        m_used = 0;
    }
    std::string m_out;
    std::uint32_t m_byte = 0;
    int m_used = 0;
};

// A zlib stream of `count` zero bytes: one literal, then copies of 258
// bytes from one byte back, in one block of the fixed codes.
std::string deflated_zeros(std::uint64_t count) {
    std::string out("\x78\x01", 2);
    BitWriter w;
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed codes
    const auto literal_zero = [&] { w.code(0x30, 8); };
    literal_zero();
    std::uint64_t left = count - 1;
    for (; left >= 258; left -= 258) {
        w.code(0xC5, 8);  // length 258
        w.code(0, 5);     // distance 1
    }
    for (; left > 0; --left) literal_zero();
    w.code(0, 7);  // end of block
    out += w.finish();
    const std::uint32_t a = 1;
    const auto b = static_cast<std::uint32_t>(count % 65521);
    put32(out, (b << 16) | a);
    return out;
}

}  // namespace

std::string png_declaring(int width, int height) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", deflated_zeros(static_cast<std::uint64_t>(height) * (static_cast<std::uint64_t>(width) + 1)));
    chunk(out, "IEND", "");
    return out;
}

}  // namespace testing_support
