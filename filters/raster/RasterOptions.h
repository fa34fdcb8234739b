#pragma once

#include <cups/cups.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv::raster {

// The options text with the values of the secret options (access code, login
// name and password) replaced by "***", for the argument trace. Options are
// found as cupsParseOptions finds them, and a name counts as secret in any
// case, as cupsGetOption reads it; everything else is kept as written.
std::string hideSecretOptions(std::string_view options);

// The job's parsed option list (cupsParseOptions), owned.
class OptionList {
public:
    OptionList() = default;
    explicit OptionList(const std::string& text);
    ~OptionList();
    OptionList(const OptionList&) = delete;
    OptionList& operator=(const OptionList&) = delete;

    // The value of the option, or nullptr when the list has no such option.
    const char* get(const char* name) const;
    // The value of the option, or no value when the list has no such option.
    std::optional<std::string_view> find(const char* name) const;
    bool has(const char* name) const { return get(name) != nullptr; }
    // True when the option is present with exactly this value.
    bool is(const char* name, std::string_view value) const;
    void add(const char* name, const char* value);

    // True when the option is present with a true value ("true" in any case).
    bool isTrue(const char* name) const;

private:
    int m_count = 0;
    cups_option_t* m_options = nullptr;
};

// The option's value (its first 255 bytes) read as a decimal number (atof)
// and narrowed to float; absent or not numeric gives 0.
float optionFloat(const OptionList& options, const char* name);

// Sets Coll from the job's own collation request (`jobCollateRequest`: the
// standard collate option, also "nocollate", or multiple-document-handling),
// over a Coll the user stored as a default. Called before the PPD's defaults
// are added, so a default Coll cannot outvote the job either.
void collationFromStandardOption(OptionList& options);

} // namespace orv::raster
