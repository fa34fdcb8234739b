#pragma once

#include "common/UsageReport.h"

#include <cups/ppd.h>

namespace orv::ps {

class JobOptions;
class UserSettings;

// The usage report of a job: model from the PPD, duplex, colour, toner saving,
// staple and punch from the job options or else the PPD's defaults, job
// accounting and login from the presence of their settings keys.
UsageReport buildUsageReport(std::string_view user, const JobOptions& options, ppd_file_t* ppd,
                             const UserSettings& settings);

} // namespace orv::ps
