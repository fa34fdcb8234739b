// URL encoding with a limit: the first byte is the limit, the rest the text.

#include "common/Cipher.h"
#include "common/UsageTransport.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace orv::fuzz {

int fuzzUrlEncode(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::size_t limit = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string out;
    urlEncode(out, text, limit);
    require(out.size() == encodedLength(text, limit));
    require(limit == 0 || out.size() <= limit);

    // Decoding gives back a prefix of the text: no escape was split or altered.
    std::string decoded;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '%') {
            decoded += out[i];
            continue;
        }
        require(i + 2 < out.size() && std::string_view("0123456789ABCDEF").find(out[i + 1]) != std::string_view::npos
                && std::string_view("0123456789ABCDEF").find(out[i + 2]) != std::string_view::npos);
        decoded += static_cast<char>(hexDigitValue(out[i + 1]) * 16 + hexDigitValue(out[i + 2]));
        i += 2;
    }
    require(text.starts_with(decoded));
    // The cut falls only where the next character or escape would pass the limit.
    if (decoded.size() < text.size())
        require(limit != 0 && out.size() + (encodedLength(text.substr(decoded.size(), 1), 0)) > limit);
    return 0;
}

} // namespace orv::fuzz
