#pragma once

#include "common/BooleanChoice.h"

#include <optional>
#include <string_view>

namespace orv {

// Whether the job itself asked for collated copies. The scheduler hands a
// filter the user's stored defaults (the application stores Coll) and the
// job's own options in one options text, but the standard "collate" option
// (collate=false arrives as "nocollate") and "multiple-document-handling"
// come only when the job asked for them, so they win over Coll. No value
// when the job asked neither.
inline std::optional<bool> jobCollateRequest(std::optional<std::string_view> collate,
                                             std::optional<std::string_view> documentHandling)
{
    if (collate)
        if (auto collated = booleanChoice(*collate))
            return collated;
    if (documentHandling) {
        if (*documentHandling == "separate-documents-uncollated-copies")
            return false;
        if (*documentHandling == "separate-documents-collated-copies" || documentHandling->starts_with("single-document"))
            return true;
    }
    return std::nullopt;
}

} // namespace orv
