#include "filters/raster/RasterOptions.h"

#include "common/BooleanChoice.h"
#include "common/CollateRequest.h"
#include "common/OptionText.h"
#include "common/TextCut.h"

#include <array>
#include <cstdlib>

namespace orv::raster {

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when the name holds the secret's name in any case: cupsGetOption finds
// options by name without regard to case, so every spelling must be hidden.
bool namesSecret(std::string_view name, std::string_view secret)
{
    for (std::size_t at = 0; at + secret.size() <= name.size(); ++at) {
        std::size_t i = 0;
        while (i < secret.size() && asciiLower(name[at + i]) == asciiLower(secret[i]))
            ++i;
        if (i == secret.size())
            return true;
    }
    return false;
}

} // namespace

std::string hideSecretOptions(std::string_view options)
{
    static constexpr std::array<std::string_view, 3> kSecrets = {
        "AccessCodeValue", "OmUserLoginIDValue", "OmUserLoginPasswordValue"};

    // The options are found as cupsParseOptions finds them (the filter reads
    // them through it): a text wrapped in braces is read inside them, names end
    // at a blank or "=", blanks may stand before the "=", and an empty name
    // ends the reading. Only the values of secret options are replaced.
    std::string_view text = options;
    if (text.size() > 1 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, text.size() - 2);
    const std::size_t base = static_cast<std::size_t>(text.data() - options.data());
    std::string out;
    std::size_t copied = 0; // bytes of options already in out
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isOptionSpace(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        const std::size_t nameStart = i;
        while (i < text.size() && !isOptionSpace(text[i]) && text[i] != '=')
            ++i;
        if (i == nameStart)
            break;
        const std::string_view name = text.substr(nameStart, i - nameStart);
        skipBlanks();
        if (i >= text.size() || text[i] != '=')
            continue; // a name alone: a boolean option
        const std::size_t valueStart = ++i;
        i = optionValueEnd(text, i);
        bool secret = false;
        for (std::string_view s : kSecrets)
            secret = secret || namesSecret(name, s);
        if (secret) {
            out.append(options.substr(copied, base + valueStart - copied));
            out += "***";
            copied = base + i;
        }
        if (i < text.size())
            ++i;
        skipBlanks();
    }
    out.append(options.substr(copied));
    return out;
}

OptionList::OptionList(const std::string& text)
{
    m_count = cupsParseOptions(text.c_str(), 0, &m_options);
}

OptionList::~OptionList()
{
    cupsFreeOptions(m_count, m_options);
}

const char* OptionList::get(const char* name) const
{
    return cupsGetOption(name, m_count, m_options);
}

std::optional<std::string_view> OptionList::find(const char* name) const
{
    const char* v = get(name);
    return v ? std::optional<std::string_view>(v) : std::nullopt;
}

bool OptionList::is(const char* name, std::string_view value) const
{
    const char* v = get(name);
    return v && value == v;
}

bool OptionList::isTrue(const char* name) const
{
    const char* v = get(name);
    return v && booleanChoice(v).value_or(false);
}

void OptionList::add(const char* name, const char* value)
{
    m_count = cupsAddOption(name, value, m_count, &m_options);
}

float optionFloat(const OptionList& options, const char* name)
{
    const char* value = options.get(name);
    if (!value)
        return 0.0f;
    const std::string text = cutBytes(value, 255);
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

void collationFromStandardOption(OptionList& options)
{
    auto value = [&](const char* name) -> std::optional<std::string_view> {
        const char* v = options.get(name);
        return v ? std::optional<std::string_view>(v) : std::nullopt;
    };
    if (auto collated = jobCollateRequest(value("collate"), value("multiple-document-handling")))
        options.add("Coll", *collated ? "True" : "False");
}

} // namespace orv::raster
