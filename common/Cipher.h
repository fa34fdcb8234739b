#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv {

// Deciphers a stored-password field (lower- or upper-case hexadecimal text of
// AES-256-CBC ciphertext) with the package's pass phrase and salt. No value for
// an empty, odd-length or undecipherable field.
std::optional<std::string> decryptString(std::string_view field);

// Enciphers a text (with its terminating NUL) into a stored-password field.
std::optional<std::string> encryptString(std::string_view plain);

} // namespace orv
