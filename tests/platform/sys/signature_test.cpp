/*
 * Checks signing and verifying of files with freshly made keys. The fixture creates a key pair,
 * signs a short content in memory and writes the same content to a file; each test then varies the
 * signature, the key or the file and expects verification to accept only the matching three. Two
 * small encoders rewrite the hex texts into the other accepted forms.
 */
#include "platform/sys/signature.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace sys = platform::sys;
using testing_support::TempFolder;

// Expects an even number of hex digits: a single last digit is dropped, and std::stoi throws on a
// pair that does not start with a digit.
std::string hex_to_bytes(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits, with '=' for missing bytes.
// For example, "MZ" (4D 5A) gives the digits 19, 21 and 40, so "TVo=".
std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast keeps bytes from 0x80 up from turning negative and filling the upper bits.
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

class SignedFile : public testing::Test {
protected:
    void SetUp() override {
        keys = sys::new_signing_keys();
        // Keys and signatures are hex text: 64 digits for 32 bytes, 128 for 64.
        ASSERT_EQ(keys.public_key.size(), 64u);
        signature = sys::sign_data(content, keys.secret_key);
        ASSERT_EQ(signature.size(), 128u);
        path = temp.write("downsoft.exe", content);
    }

    TempFolder temp;
    // The explicit length keeps the zero byte inside; without it the content would end after three
    // bytes.
    const std::string content = std::string("MZ\x90\0\x03 updater body", 18);
    sys::SigningKeys keys;
    std::string signature;
    std::string path;
};

TEST_F(SignedFile, VerifiesInEveryTextForm) {
    struct Case {
        const char* name;
        std::string signature;
        std::string key;
    };
    const Case cases[] = {
        {"hex", signature, keys.public_key},
        {"hex with blanks", "  " + signature + "\n", "\t" + keys.public_key + "\r\n"},
        {"base64", base64(hex_to_bytes(signature)), base64(hex_to_bytes(keys.public_key))},
        {"raw signature bytes", hex_to_bytes(signature), keys.public_key},
    };
    for (const Case& c : cases) EXPECT_TRUE(sys::verify_file_signature(path, c.signature, c.key)) << c.name;
}

TEST_F(SignedFile, AnythingElseFails) {
    std::string other_key = sys::new_signing_keys().public_key;
    std::string tampered = signature;
    // Picks a digit that differs from the present one, so the signature is altered whatever it
    // starts with.
    tampered[0] = tampered[0] == '0' ? '1' : '0';
    struct Case {
        const char* name;
        std::string signature;
        std::string key;
    };
    const Case cases[] = {
        {"another signer's key", signature, other_key},
        {"altered signature", tampered, keys.public_key},
        {"signature of other data", sys::sign_data("other", keys.secret_key), keys.public_key},
        {"empty signature", "", keys.public_key},
        {"empty key", signature, ""},
        {"short key", signature, keys.public_key.substr(0, 62)},
        {"key that is not hex or base64", signature, std::string(64, 'z') + "!"},
        {"secret key in place of the public one", signature, keys.secret_key},
    };
    for (const Case& c : cases) EXPECT_FALSE(sys::verify_file_signature(path, c.signature, c.key)) << c.name;
}

TEST_F(SignedFile, ChangedOrMissingFilesFail) {
    temp.write("changed.exe", content + "!");
    EXPECT_FALSE(sys::verify_file_signature(temp / "changed.exe", signature, keys.public_key));
    EXPECT_FALSE(sys::verify_file_signature(temp / "missing.exe", signature, keys.public_key));
    // A folder in place of the file fails as well.
    EXPECT_FALSE(sys::verify_file_signature(temp.path(), signature, keys.public_key));
}

// Two bytes are far too short for a key; failure shows as an empty signature.
TEST(SignData, RefusesAMalformedSecretKey) { EXPECT_EQ(sys::sign_data("data", "00ff"), ""); }

}  // namespace
