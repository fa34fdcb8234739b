/*
 * Turns user and queue names taken from a job into paths under the data root. Any name that is not
 * one safe component is refused, and so is any file path longer than kMaxPathBytes. The directory
 * form ends in "/" so that a file name can be appended to it directly.
 */
#include "common/PathCheck.h"

namespace orv {

bool isSafePathComponent(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::string> userDirectory(std::string_view dataRoot, std::string_view user)
{
    if (!isSafePathComponent(user))
        return std::nullopt;
    std::string dir(dataRoot);
    dir += '/';
    dir += user;
    dir += '/';
    return dir;
}

std::optional<std::string> userFilePath(std::string_view dataRoot, std::string_view user,
                                        std::string_view file)
{
    if (!isSafePathComponent(file))
        return std::nullopt;
    auto dir = userDirectory(dataRoot, user);
    if (!dir)
        return std::nullopt;
    *dir += file;
    // Only the finished file path is measured: root "/data", user "ann" and file "q.cfg" give
    // "/data/ann/q.cfg", which is 15 bytes.
    if (dir->size() > kMaxPathBytes)
        return std::nullopt;
    return dir;
}

std::optional<std::string> settingsFilePath(std::string_view dataRoot, std::string_view user,
                                            std::string_view queue)
{
    // The queue name alone must be a safe component; ".cfg" is appended after the check.
    if (!isSafePathComponent(queue))
        return std::nullopt;
    std::string file(queue);
    file += ".cfg";
    return userFilePath(dataRoot, user, file);
}

} // namespace orv
