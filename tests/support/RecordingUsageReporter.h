#pragma once

#include "common/UsageReport.h"

#include <string>
#include <string_view>
#include <vector>

namespace orv::test {

// A usage reporter that consents as told and keeps what it was asked and sent.
class RecordingUsageReporter final : public UsageReporter {
public:
    bool consent = false;
    std::vector<std::string> asked;  // the users whose consent was asked, in order
    std::vector<UsageReport> sent;

    bool consented(std::string_view user) override
    {
        asked.emplace_back(user);
        return consent;
    }
    void send(const UsageReport& report) override { sent.push_back(report); }
};

} // namespace orv::test
