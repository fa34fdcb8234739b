#pragma once

#include <ostream>
#include <string_view>

namespace orv::ps {

// Writes the bytes as they are, NUL bytes included.
inline void put(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Flags that pass from one output phase to the next.
struct RunFlags {
    bool creatorSeen = false;      // the document header had a "%%Creator: " line
    bool pageHookWritten = false;  // a page hook already draws the watermark
};

} // namespace orv::ps
