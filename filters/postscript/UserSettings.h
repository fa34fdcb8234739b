#pragma once

#include "common/OptionFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::ps {

// True when the system's user database knows the name.
bool isLocalAccount(std::string_view user);

// The user's settings file for the queue, and whether the user is a local
// account (only then do the keys that shape the job apply).
class UserSettings {
public:
    UserSettings(SettingsFile file, bool localUser) : m_file(std::move(file)), m_local(localUser) {}

    bool localUser() const { return m_local; }
    // Looked up for every user (presence tests, user box).
    std::optional<std::string> value(std::string_view key) const;
    // Looked up only for a local account; no value otherwise.
    std::optional<std::string> localValue(std::string_view key) const;
    // Values placed into the device stream are cut to 1023 bytes.
    std::optional<std::string> localValueCut(std::string_view key) const;
    // A stored login field (local accounts only), read no further than a
    // field the filter deciphers.
    std::optional<std::string> localLoginField(std::string_view key) const;

private:
    SettingsFile m_file;
    bool m_local;
};

} // namespace orv::ps
