/*
 * Reads a user's telemetry consent file in two ways. readTelemetryConsent opens it under the owner
 * rule and hands the descriptor to telemetryConsentIn, where the last exact accepted line decides.
 * isTelemetryEnabled reads the whole regular file and looks for the yes text anywhere, defaulting
 * to yes. So "Telemetry=True\nTelemetry=False\n" gives no to the filters and yes to the settings
 * application.
 */
#include "common/Consent.h"

#include "common/FdStream.h"
#include "common/Logger.h"
#include "common/OwnedFile.h"
#include "common/PathCheck.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace orv {

namespace {

constexpr std::string_view kConsentFile = "Settings";
constexpr std::string_view kYesLine = "Telemetry=True";
constexpr std::string_view kNoLine = "Telemetry=False";

} // namespace

bool readTelemetryConsent(std::string_view dataRoot, std::string_view user, Logger* log)
{
    auto path = userFilePath(dataRoot, user, kConsentFile);
    if (!path)
        return false;
    OwnedFile file = openOwnedFile(*path, FileOwners::ofUser(user));
    int readError = 0;
    // The file is scanned only when it opened; any other status gives no.
    const bool answer = file.status == OwnedFile::Status::Open && telemetryConsentIn(file.fd.get(), &readError);
    if (readError)
        file.reason = std::strerror(readError);
    // A file that is simply absent stays silent; only a refusal or a read error is logged.
    if (log && (file.status == OwnedFile::Status::Refused || readError))
        log->warning("Cannot read consent file \"" + forLog(*path) + "\": " + forLog(file.reason));
    return answer;
}

bool telemetryConsentIn(int fd, int* readError)
{
    if (readError)
        *readError = 0;
    // Only the first bytes of a line are kept; a longer line can match neither
    // accepted line, so no fragment of it is ever compared.
    bool answer = false;
    std::string line;
    bool tooLong = false;
    char buffer[4096];
    for (;;) {
        long n = readSomeFd(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (readError)
                *readError = errno;
            return false;
        }
        if (n == 0)
            break;
        for (long i = 0; i < n; ++i) {
            char c = buffer[i];
            if (c != '\n') {
                // The cap is 15 bytes, the length of the no line and one more than the yes line,
                // so both can still match; a 16th byte marks the line too long.
                if (line.size() < kNoLine.size())
                    line += c;
                else
                    tooLong = true;
                continue;
            }
            // Each newline closes a line: an accepted line overrides earlier answers, and any
            // other line leaves the answer as it was.
            if (!tooLong && line == kYesLine)
                answer = true;
            else if (!tooLong && line == kNoLine)
                answer = false;
            line.clear();
            tooLong = false;
        }
    }
    // Bytes after the last newline are never compared.
    return answer;
}

bool isTelemetryEnabled(std::string_view dataRoot, std::string_view user)
{
    auto dir = userDirectory(dataRoot, user);
    if (!dir)
        return true;
    struct stat st {};
    // The directory is created only when stat fails, one level deep.
    if (::stat(dir->c_str(), &st) != 0)
        ::mkdir(dir->c_str(), 0775);

    auto path = userFilePath(dataRoot, user, kConsentFile);
    if (!path)
        return true;
    auto text = readRegularFileBytes(*path);
    if (!text)
        return true;
    std::string_view content(*text);
    // For "Telemetry=True\0x", the text is cut at the NUL. The search is for a substring, so
    // "xTelemetry=Truey" also gives yes.
    content = content.substr(0, content.find('\0'));
    return content.find(kYesLine) != std::string_view::npos;
}

} // namespace orv
