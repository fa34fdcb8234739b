#include "common/Cipher.h"

namespace orv {

// Placeholder until the stored-password cipher lands.
std::optional<std::string> decryptString(std::string_view)
{
    return std::nullopt;
}

std::optional<std::string> encryptString(std::string_view)
{
    return std::nullopt;
}

} // namespace orv
