#include "filters/postscript/UserSettings.h"

#include "common/Cipher.h"
#include "common/OwnedFile.h"
#include "common/TextCut.h"
#include "filters/postscript/JobState.h"

namespace orv::ps {

namespace {

// One byte more than a value may keep, so a cut without a partial UTF-8
// character sees where the next character starts.
constexpr std::size_t kFieldReadBytes = kMaxFieldBytes + 1;
constexpr std::size_t kCutBytes = 1023;

} // namespace

bool isLocalAccount(std::string_view user)
{
    return localAccountId(user).has_value();
}

std::optional<std::string> UserSettings::value(std::string_view key) const
{
    return m_file.value(key, kFieldReadBytes);
}

std::optional<std::string> UserSettings::localValue(std::string_view key) const
{
    if (!m_local)
        return std::nullopt;
    return value(key);
}

std::optional<std::string> UserSettings::localValueCut(std::string_view key) const
{
    if (!m_local)
        return std::nullopt;
    auto v = m_file.value(key, kCutBytes + 1);
    if (v)
        *v = utf8Cut(*v, kCutBytes);
    return v;
}

std::optional<std::string> UserSettings::localLoginField(std::string_view key) const
{
    if (!m_local)
        return std::nullopt;
    return m_file.value(key, kLoginFieldReadLimit);
}

} // namespace orv::ps
