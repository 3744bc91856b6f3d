/*
 * Makes and checks Ed25519 signatures with libsodium. Keys and signatures given as text pass
 * through decode, which accepts just the exact byte count, so that the libsodium calls get buffers
 * of the length they read. The signing and checking functions first ask sodium_ready, and report
 * failure as false or empty strings.
 */
#include "platform/sys/signature.h"

#include <sodium.h>

#include <optional>
#include <vector>

#include "platform/fs/fs.h"

namespace platform::sys {
namespace {

using Bytes = std::vector<unsigned char>;

bool sodium_ready() {
    // sodium_init gives 0 the first time and 1 when already initialised; the static keeps the
    // outcome, a failure included.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string_view trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Exactly `size` bytes from hex or base64 text, or nothing.
std::optional<Bytes> decode(std::string_view text, std::size_t size) {
    text = trimmed(text);
    Bytes out(size);
    std::size_t length = 0;
    const char* end = nullptr;
    // For a 32-byte key, 64 characters are tried as hex; base64 takes 44 with padding or 43
    // without. When given `end`, libsodium stops at a foreign character and still succeeds, so
    // comparing it with the text's end rejects anything trailing.
    if (text.size() == size * 2 &&
        sodium_hex2bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end) == 0 &&
        length == size && end == text.data() + text.size())
        return out;
    for (int variant : {sodium_base64_VARIANT_ORIGINAL, sodium_base64_VARIANT_ORIGINAL_NO_PADDING,
                        sodium_base64_VARIANT_URLSAFE, sodium_base64_VARIANT_URLSAFE_NO_PADDING}) {
        if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end, variant) == 0 &&
            length == size && end == text.data() + text.size())
            return out;
    }
    return std::nullopt;
}

std::optional<Bytes> decode_signature(std::string_view text) {
    // Tested before any trimming, as raw bytes may happen to be blanks. Text forms are longer, at
    // least 86 characters, so 64 cannot be mistaken for one.
    if (text.size() == crypto_sign_BYTES) return Bytes(text.begin(), text.end());
    return decode(text, crypto_sign_BYTES);
}

std::string to_hex(const unsigned char* data, std::size_t size) {
    // sodium_bin2hex also writes a closing zero: 32 bytes need room for 65 characters, and the
    // last is dropped.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, size);
    out.pop_back();
    return out;
}

}  // namespace

bool verify_signature(std::string_view data, std::string_view signature, std::string_view public_key) {
    if (!sodium_ready()) return false;
    std::optional<Bytes> key = decode(public_key, crypto_sign_PUBLICKEYBYTES);
    std::optional<Bytes> sig = decode_signature(signature);
    if (!key || !sig) return false;
    return crypto_sign_verify_detached(sig->data(), reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                       key->data()) == 0;
}

bool verify_file_signature(std::string_view file_path, std::string_view signature, std::string_view public_key) {
    std::string data;
    if (!fs::is_file(file_path) || !fs::read_file(file_path, data, fs::FinalLink::follow, fs::kMostOwnFileBytes))
        return false;
    return verify_signature(data, signature, public_key);
}

SigningKeys new_signing_keys() {
    SigningKeys keys;
    if (!sodium_ready()) return keys;
    unsigned char public_key[crypto_sign_PUBLICKEYBYTES];
    unsigned char secret_key[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(public_key, secret_key);
    keys.public_key = to_hex(public_key, sizeof public_key);
    keys.secret_key = to_hex(secret_key, sizeof secret_key);
    // Unlike a plain memset, this wipe is not optimised away although the buffer is not read
    // again.
    sodium_memzero(secret_key, sizeof secret_key);
    return keys;
}

std::string sign_data(std::string_view data, std::string_view secret_key) {
    if (!sodium_ready()) return {};
    std::optional<Bytes> key = decode(secret_key, crypto_sign_SECRETKEYBYTES);
    if (!key) return {};
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                         key->data());
    sodium_memzero(key->data(), key->size());
    return to_hex(signature, sizeof signature);
}

}  // namespace platform::sys
