// Detached Ed25519 signatures (libsodium), so that downloaded code runs only
// when it was signed by the holder of the expected key.
#pragma once

#include <string>
#include <string_view>

namespace platform::sys {

// True when `signature` is a valid detached signature of the whole file at
// `file_path` (CP932) under `public_key`. The key (32 bytes) and the
// signature (64 bytes) are hex or base64 text, surrounding blanks ignored;
// the signature may also be its 64 raw bytes (a ".sig" file as fetched).
// Any malformed input, or an unreadable file, gives false.
bool verify_file_signature(std::string_view file_path, std::string_view signature, std::string_view public_key);
bool verify_signature(std::string_view data, std::string_view signature, std::string_view public_key);

// For the release tool (and tests): a fresh key pair and signing, all as
// lower-case hex text. An invalid secret key gives an empty signature.
struct SigningKeys {
    std::string public_key;
    std::string secret_key;
};
SigningKeys new_signing_keys();
std::string sign_data(std::string_view data, std::string_view secret_key);

}  // namespace platform::sys
