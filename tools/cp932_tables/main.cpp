// Writes the CP932 conversion tables of the text codec as a C++ source, asked
// from the build machine's iconv, so that no program spends its start-up on
// the tens of thousands of conversions the tables take.
//
// usage: quirelta_cp932_tables OUTPUT.cpp
//
// Only characters whose CP932 form decodes back to the same code point are
// encodable, so that a name never turns into a look-alike (U+301C would
// otherwise come back as U+FF5E). Without a CP932 converter the tables are
// written empty: every non-ASCII character is then escaped, still reversibly.
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kNoChar = 0xFFFFFFFF;

bool is_lead_byte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool is_trail_byte(unsigned b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

struct Tables {
    std::vector<std::uint32_t> single = std::vector<std::uint32_t>(0x100, kNoChar);  // bytes 0x80..0xFF
    std::vector<std::uint32_t> pair = std::vector<std::uint32_t>(0x8000, kNoChar);   // (lead-0x80)<<8 | trail
    std::vector<std::uint32_t> encode = std::vector<std::uint32_t>(0x10000, 0);      // BMP -> bytes, 0 = none
};

// One CP932 character (1 or 2 bytes) -> code point, or kNoChar.
std::uint32_t decode(iconv_t cd, const unsigned char* bytes, std::size_t length) {
    char in[2] = {static_cast<char>(bytes[0]), length > 1 ? static_cast<char>(bytes[1]) : '\0'};
    unsigned char out[8] = {};
    char* in_ptr = in;
    char* out_ptr = reinterpret_cast<char*>(out);
    std::size_t in_left = length, out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) || in_left != 0 ||
        sizeof out - out_left != 4)
        return kNoChar;
    return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<std::uint32_t>(out[3]) << 24);
}

// Code point -> CP932 bytes packed as (lead << 8 | trail) or a single byte; 0 when none.
std::uint32_t encode(iconv_t cd, std::uint32_t cp) {
    unsigned char in[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8),
                           static_cast<unsigned char>(cp >> 16), static_cast<unsigned char>(cp >> 24)};
    unsigned char out[4] = {};
    char* in_ptr = reinterpret_cast<char*>(in);
    char* out_ptr = reinterpret_cast<char*>(out);
    std::size_t in_left = sizeof in, out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<std::size_t>(-1) || in_left != 0) return 0;
    const std::size_t written = sizeof out - out_left;
    if (written == 1) return out[0];
    if (written == 2) return static_cast<std::uint32_t>(out[0] << 8 | out[1]);
    return 0;
}

bool build(Tables& t) {
    const iconv_t decoder = iconv_open("UTF-32LE", "CP932");
    const iconv_t encoder = iconv_open("CP932", "UTF-32LE");
    const iconv_t none = reinterpret_cast<iconv_t>(-1);
    if (decoder == none || encoder == none) return false;
    std::vector<std::uint32_t> seen;
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
        if (is_lead_byte(b)) continue;
        const unsigned char byte = static_cast<unsigned char>(b);
        t.single[b] = decode(decoder, &byte, 1);
        if (t.single[b] != kNoChar) seen.push_back(t.single[b]);
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!is_lead_byte(lead)) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (!is_trail_byte(trail)) continue;
            const unsigned char bytes[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            const std::uint32_t cp = decode(decoder, bytes, 2);
            t.pair[((lead - 0x80) << 8) | trail] = cp;
            if (cp != kNoChar) seen.push_back(cp);
        }
    }
    // Only code points some CP932 character decodes to can round-trip.
    for (std::uint32_t cp : seen) {
        if (cp < 0x80 || cp > 0xFFFF || t.encode[cp] != 0) continue;
        const std::uint32_t bytes = encode(encoder, cp);
        std::uint32_t back = kNoChar;
        if (bytes >= 0x100)
            back = t.pair[((bytes >> 8) - 0x80) << 8 | (bytes & 0xFF)];
        else if (bytes >= 0x80)
            back = t.single[bytes];
        if (back == cp) t.encode[cp] = bytes;
    }
    iconv_close(decoder);
    iconv_close(encoder);
    return true;
}

void write_array(std::FILE* out, const char* type, const char* name, const std::vector<std::uint32_t>& values) {
    std::fprintf(out, "const %s %s[0x%zX] = {\n", type, name, values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "0x%X,%s", static_cast<unsigned>(values[i]), i % 16 == 15 ? "\n" : "");
    std::fprintf(out, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    Tables tables;
    if (!build(tables)) std::fprintf(stderr, "%s: no CP932 converter; the tables are written empty\n", argv[0]);
    const std::string path = argv[1];
    const std::string temporary = path + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) {
        std::perror(temporary.c_str());
        return 1;
    }
    std::fprintf(out, "// Written by quirelta_cp932_tables; not to be edited.\n");
    std::fprintf(out, "#include \"platform/text/cp932_tables.h\"\n\nnamespace platform::text::detail {\n\n");
    write_array(out, "std::uint32_t", "kCp932Single", tables.single);
    write_array(out, "std::uint32_t", "kCp932Pairs", tables.pair);
    write_array(out, "std::uint16_t", "kCp932Encode", tables.encode);
    std::fprintf(out, "\n}  // namespace platform::text::detail\n");
    const bool written = std::fflush(out) == 0 && !std::ferror(out);
    if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::perror(path.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
