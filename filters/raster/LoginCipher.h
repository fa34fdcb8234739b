#pragma once

#include "common/Cipher.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::raster {

using DesBlock = std::array<std::uint8_t, 8>;

// 16 hex digits to 8 bytes (the package's DES settings); no value otherwise.
std::optional<DesBlock> desBlockFromHex(std::string_view hex);

// DES-CBC decipher without padding. No value when the input is empty or not a
// whole number of 8-byte blocks, or the cipher is not available.
std::optional<std::vector<std::uint8_t>> desCbcDecrypt(const std::vector<std::uint8_t>& cipherText,
                                                       const DesBlock& key, const DesBlock& iv);

// A login job option (hexadecimal DES-CBC ciphertext under the package's key
// and vector) deciphered up to its first NUL. No value for bad hexadecimal, a
// length that is not whole blocks, or a plain text starting with NUL.
std::optional<std::string> loginOptionDecipher(std::string_view hex, const DesBlock& key, const DesBlock& iv);

// The same with the key and vector from the package settings.
std::optional<std::string> loginOptionDecipher(std::string_view hex);

} // namespace orv::raster
