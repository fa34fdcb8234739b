#pragma once

// Small conversions the application's tests share.

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"

inline QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// A file's bytes, or none when there is no file.
inline std::optional<std::string> contentOf(const std::string& path)
{
    if (!std::filesystem::exists(path))
        return std::nullopt;
    return orv::test::readFile(path);
}
