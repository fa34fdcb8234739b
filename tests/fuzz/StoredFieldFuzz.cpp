// Stored-password fields as a settings file may hold them: any text.

#include "common/Cipher.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace orv::fuzz {

int fuzzStoredField(const std::uint8_t* data, std::size_t size)
{
    std::string_view field(reinterpret_cast<const char*>(data), size);
    static const CipherSettings settings = packageCipherSettings();
    auto plain = decryptString(field, settings);
    if (plain) {
        // A deciphered text ends at its first NUL and enciphers back to a field that gives it again.
        require(plain->find('\0') == std::string::npos);
        auto again = encryptString(*plain, settings);
        require(again && decryptString(*again, settings) == plain);
    }
    return 0;
}

} // namespace orv::fuzz
