/*
 * Turns the values a job carries in its own options into settings fit for PJL. carriedSetting
 * takes off a "Custom." prefix or unwraps a one-parameter "{...}" value, and drops absent, empty,
 * "off" or "Default" values. The job name, account ID and notice address functions then check that
 * result, and each one logs a warning through quotedForLog for any value it leaves out.
 */
#include "common/JobOwnSetting.h"

#include "common/Logger.h"
#include "common/OptionText.h"
#include "common/PjlValue.h"
#include "common/TextCut.h"

namespace orv {

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // Only the head as long as the prefix is compared, so "custom.x" matches "Custom."; a text
    // shorter than the prefix never matches.
    return text.size() >= prefix.size() && sameOptionName(text.substr(0, prefix.size()), prefix);
}

// The value as it may stand in a status line.
std::string quotedForLog(std::string_view value)
{
    // Example: a 100-byte value is shown as its first part up to 64 bytes, cut by utf8Cut and
    // followed by ..." instead of the closing quote alone.
    return "\"" + forLog(utf8Cut(value, 64)) + (value.size() > 64 ? "...\"" : "\"");
}

} // namespace

bool namesNoSetting(std::string_view value)
{
    return sameOptionName(value, "off") || sameOptionName(value, "Default");
}

std::optional<std::string> carriedSetting(std::optional<std::string_view> option)
{
    if (!option || namesNoSetting(*option))
        return std::nullopt;
    std::string value;
    if (option->starts_with('{')) {
        // libcups reads such a value as the custom value's parameters by
        // name; these options have one.
        const auto parameters = parseOptionText(*option);
        // No parameter or several leave value empty, so the option gives no value.
        if (parameters.size() == 1)
            value = parameters.front().second;
    } else if (startsWithIgnoringCase(*option, "Custom.")) {
        // Seven is the length of "Custom.", so "Custom.Report" yields "Report"; "Custom." alone
        // yields an empty value, which is dropped below.
        value = option->substr(7);
    } else {
        value = *option;
    }
    if (value.empty())
        return std::nullopt;
    return value;
}

std::optional<std::string> carriedJobName(std::optional<std::string_view> option, Logger& log)
{
    auto name = carriedSetting(option);
    // A name is dropped only when cleaning leaves nothing of it; a name that is partly cleanable
    // comes back uncleaned, for the caller to clean.
    if (name && cleanPjlValue(*name).empty()) {
        log.warning("Job name " + quotedForLog(*name) + " left out: a PJL job name can hold none of it");
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> carriedAccountId(std::optional<std::string_view> option, Logger& log)
{
    auto carried = carriedSetting(option);
    if (!carried)
        return std::nullopt;
    std::string_view id = *carried;
    // The prefix match is case-sensitive: "MG1234" gives "1234", while "mg1234" keeps its letters
    // and fails the digit check.
    if (id.starts_with("MG"))
        id.remove_prefix(2);
    // After the prefix, a value such as "MGDefault" names no setting and is dropped without a
    // warning.
    if (namesNoSetting(id))
        return std::nullopt;
    // Examples: "MG" alone leaves an empty id and is refused; "123456789" has nine digits and is
    // refused; "0042" passes with its leading zeros kept.
    if (id.empty() || id.size() > 8 || id.find_first_not_of("0123456789") != std::string_view::npos) {
        log.warning("Account ID " + quotedForLog(*carried) + " left out: the printer takes 1 to 8 digits");
        return std::nullopt;
    }
    return std::string(id);
}

std::optional<std::string> carriedNoticeAddress(std::optional<std::string_view> option, std::size_t room,
                                                Logger& log)
{
    auto address = carriedSetting(option);
    // The address must come through cleanPjlValue unchanged and fit in room bytes; with room 60, a
    // 61-byte address is dropped, not cut.
    if (address && (address->size() > room || cleanPjlValue(*address) != *address)) {
        log.warning("E-mail notice to " + quotedForLog(*address) +
                    " left out: a PJL value cannot carry the address whole");
        return std::nullopt;
    }
    return address;
}

} // namespace orv
