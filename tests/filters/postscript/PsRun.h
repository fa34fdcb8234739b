#pragma once

// In-process runs of the PostScript filter's road with a recording logger,
// a fixed clock, a recording usage reporter and the test PPD.

#include "common/Clock.h"
#include "common/Logger.h"
#include "common/Ppd.h"
#include "filters/postscript/PsFilter.h"
#include "tests/filters/postscript/PsTestJobs.h"
#include "tests/support/LocalAccount.h"
#include "tests/support/RecordingUsageReporter.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace orv::ps::test {

inline std::tm fixedTime()
{
    return orv::test::localTime(2026, 5, 17, 8, 30, 59);
}

struct PsRun {
    orv::test::TempDir root{"orvps-root"};
    orv::test::TempDir tmp{"orvps-tmp"};
    orv::test::TempDir markers{"orvps-markers"};
    StringLogger log;
    FixedClock clock{fixedTime()};
    orv::test::RecordingUsageReporter usage;
    PpdHandle ppd = openPpdWithDefaults(kTestPpd.c_str());
    NoCancel noCancel;
    CancelSignal* cancel = &noCancel; // a test may put its own cancel here
    std::string output;

    PsFilterContext context(std::vector<std::string> args)
    {
        return PsFilterContext{{std::move(args), std::nullopt, std::nullopt, root.str(), log, clock, usage},
                               ppd.get(),
                               tmp.str(),
                               markers.str(),
                               *cancel};
    }

    // Runs a job for the user with the options; the output lands in `output`.
    RunResult run(std::string_view job, const std::string& user = "orv-no-such-user",
                  const std::string& options = "", const std::string& title = "Report")
    {
        std::istringstream in{std::string(job)};
        std::ostringstream out;
        RunResult r = runPsFilter(context({"Office", "17", user, title, "1", options}), in, out);
        output = out.str();
        return r;
    }
};

// A suite whose tests need a local account: one is made for the suite (root only).
class LocalAccountSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_account = std::make_unique<orv::test::LocalAccount>(); }
    static void TearDownTestSuite() { s_account.reset(); }
    static inline std::unique_ptr<orv::test::LocalAccount> s_account;
};

} // namespace orv::ps::test
