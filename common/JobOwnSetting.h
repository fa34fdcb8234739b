#pragma once

// The job name, e-mail notice and account ID a job carries in its own options.
// A print dialog offers them as custom values of the queue's PPD and sends
// "JobName=Custom.Quarterly", "Email=Custom.me@example.com",
// "OmManagment=Custom.1234"; lp may send them bare; the settings application
// stores "JobName=off", "Email=<address>" or "off", "OmManagment=<ID>" or
// "Default". A value a job carries wins over the user's settings file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

class Logger;

// The PPD's own choice for none of the three: "off" or "Default", in any case
// (libcups matches choices so).
bool namesNoSetting(std::string_view value);

// What a job's own option carries: the value without a leading "Custom." (in
// any case, as libcups reads a custom value), or of a custom value written as
// "{Param=value}" its one parameter's value. None for an absent option, one
// naming none, or an empty value (an empty custom value included).
std::optional<std::string> carriedSetting(std::optional<std::string_view> option);

// The job name a job's own JobName carries, to be cleaned and cut for the
// device as a title is. A name of which nothing can stand in a PJL value is
// left out with a warning.
std::optional<std::string> carriedJobName(std::optional<std::string_view> option, Logger& log);

// The account ID (job manager code) a job's own OmManagment carries: 1 to 8
// digits, the range the model PPDs give it, an "MG" before them dropped.
// Anything else is left out with a warning, never sent in part.
std::optional<std::string> carriedAccountId(std::optional<std::string_view> option, Logger& log);

// The address a job's own Email carries for the job-finish notice: only when
// a PJL value of at most room bytes holds it whole (no double quote or control
// byte, not longer); otherwise it is left out with a warning, never sent cut.
std::optional<std::string> carriedNoticeAddress(std::optional<std::string_view> option, std::size_t room,
                                                Logger& log);

} // namespace orv
