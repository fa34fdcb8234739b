/*
 * Runs one hostile job through a filter program and checks what every filter must keep. runBadJob
 * writes the user's settings file under the test data root, then builds the argument list and
 * environment from the job and the filter. It runs the process once and checks the outcome with
 * non-fatal gtest expectations, so every failed check is reported and the result still comes back
 * for the suite's own device-stream checks.
 */
#include "tests/support/BadJob.h"

#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv::test {

ProcessResult runBadJob(const BadJobFilter& filter, const BadJob& job, const std::string& user)
{
    TempDir tmp("orvbadjob");
    std::filesystem::create_directories(tmp.path() / "tmp");
    UserFiles files(ORV_TEST_DATA_ROOT, user);
    files.write("Office.cfg", job.settings);

    ProcessSpec spec;
    spec.program = filter.program;
    spec.argv = {"Office"};
    // An argument is replaced only when it is exactly "{user}"; a longer argument that contains it
    // is passed unchanged.
    for (const std::string& a : job.args)
        spec.argv.push_back(a == "{user}" ? user : a);
    // With asFile the input is written to a file whose path follows the job's arguments; otherwise
    // the same text is fed on standard input.
    if (job.asFile)
        spec.argv.push_back(tmp.write("job", job.input));
    else
        spec.stdinData = job.input;
    std::map<std::string, std::string> env = filter.env;
    // Chosen in order: ppdMissing wins even when ppd text is set, giving a path under an "absent"
    // folder that is not created here; then an empty ppd means the filter's test PPD; otherwise
    // the text is written to a file.
    const std::string ppd = job.ppdMissing       ? (tmp.path() / "absent" / "queue.ppd").string()
                            : job.ppd.empty() ? filter.testPpd
                                              : tmp.write("queue.ppd", job.ppd);
    env["PPD"] = ppd;
    env["TMPDIR"] = job.tmpdir.empty() ? (tmp.path() / "tmp").string() : job.tmpdir;
    spec.env = filterEnv(env);
    spec.closeStdout = job.closeStdout;
    ProcessResult r = runProcess(spec);

    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitStatus, job.exitStatus) << r.err.substr(0, 3000);
    if (job.errorLine) {
        EXPECT_NE(r.err.find("ERROR: "), std::string::npos) << r.err.substr(0, 3000);
    }
    if (!job.warning.empty()) {
        std::string warning = job.warning;
        // Only the first "{ppd}" is replaced; 5 is its length.
        if (std::size_t at = warning.find("{ppd}"); at != std::string::npos)
            warning.replace(at, 5, ppd);
        EXPECT_EQ(occurrences(r.err, warning), 1u) << warning << "\n" << r.err.substr(0, 3000);
    }
    for (const std::string& secret : filter.secrets)
        EXPECT_EQ(r.err.find(secret), std::string::npos) << secret;
    // When the job sets its own tmpdir, the folder checked here is never handed to the filter.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path() / "tmp"));
    return r;
}

} // namespace orv::test
