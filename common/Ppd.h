#pragma once

#include <cups/ppd.h>

#include <memory>

namespace orv {

// Owns an open PPD; closed with ppdClose.
struct PpdCloser {
    void operator()(ppd_file_t* ppd) const;
};
using PpdHandle = std::unique_ptr<ppd_file_t, PpdCloser>;

// Opens a PPD file and marks its default choices; no value (a null handle)
// when the path is absent or the file cannot be read or parsed.
PpdHandle openPpdWithDefaults(const char* path);

} // namespace orv
