#include "filters/postscript/UserSettings.h"

#include "common/OptionFile.h"
#include "common/TextCut.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace orv::ps {

bool isLocalAccount(std::string_view user)
{
    if (user.empty() || user.find('\0') != std::string_view::npos)
        return false;
    std::string name(user);
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int rc;
    while ((rc = getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return rc == 0 && found != nullptr;
}

std::optional<std::string> UserSettings::value(std::string_view key) const
{
    return readOptionFileValue(m_path, key);
}

std::optional<std::string> UserSettings::localValue(std::string_view key) const
{
    if (!m_local)
        return std::nullopt;
    return value(key);
}

std::optional<std::string> UserSettings::localValueCut(std::string_view key) const
{
    auto v = localValue(key);
    if (v)
        *v = utf8Cut(*v, 1023);
    return v;
}

} // namespace orv::ps
