#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv {

// Paths the filters form hold at most this many bytes.
inline constexpr std::size_t kMaxPathBytes = 255;

// True when the text may stand as one component of a path under the data root:
// not empty, not "." or "..", and without "/" or NUL. User and queue names come
// from the job's submitter, so they must never lead out of the data root.
bool isSafePathComponent(std::string_view name);

// "<root>/<user>/" or no value when the user name is not a safe component.
std::optional<std::string> userDirectory(std::string_view dataRoot, std::string_view user);

// "<root>/<user>/<file>" or no value when a component is unsafe or the path
// would exceed kMaxPathBytes.
std::optional<std::string> userFilePath(std::string_view dataRoot, std::string_view user,
                                        std::string_view file);

// The settings file of a queue: "<root>/<user>/<queue>.cfg", same rules.
std::optional<std::string> settingsFilePath(std::string_view dataRoot, std::string_view user,
                                            std::string_view queue);

} // namespace orv
