// Both consent readers on arbitrary consent files, checked against the rule
// they must follow.

#include "common/Consent.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "common/FdStream.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::fuzz {

namespace {

// The filters' rule: the last whole line "Telemetry=True\n" or "Telemetry=False\n" decides.
bool expectedFilterAnswer(std::string_view text)
{
    bool answer = false;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        if (nl == std::string_view::npos)
            break; // a last line without its newline matches neither
        std::string_view line = text.substr(0, nl + 1);
        if (line == "Telemetry=True\n")
            answer = true;
        else if (line == "Telemetry=False\n")
            answer = false;
        text.remove_prefix(nl + 1);
    }
    return answer;
}

} // namespace

int fuzzConsent(const std::uint8_t* data, std::size_t size)
{
    // One data root for the whole run, removed when the process ends.
    static const std::string root = [] {
        static char tmpl[] = "/tmp/orvfuzzconsent-XXXXXX";
        require(mkdtemp(tmpl) != nullptr);
        require(mkdir((std::string(tmpl) + "/user").c_str(), 0700) == 0);
        std::atexit([] {
            unlink((std::string(tmpl) + "/user/Settings").c_str());
            rmdir((std::string(tmpl) + "/user").c_str());
            rmdir(tmpl);
        });
        return std::string(tmpl);
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int fd = open((root + "/user/Settings").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    require(fd >= 0 && writeAllFd(fd, text.data(), text.size()));
    close(fd);
    // The filters' line rule on the file as written (whose owner the test does not choose).
    UniqueFd reading(open((root + "/user/Settings").c_str(), O_RDONLY | O_CLOEXEC));
    require(reading && telemetryConsentIn(reading.get()) == expectedFilterAnswer(text));
    // The application's reader looks for the text before any NUL.
    std::string_view beforeNul = text.substr(0, text.find('\0'));
    require(isTelemetryEnabled(root, "user") == (beforeNul.find("Telemetry=True") != std::string_view::npos));
    return 0;
}

} // namespace orv::fuzz
