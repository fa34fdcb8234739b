#pragma once

// The consent file "Settings" in a user's directory: one line,
// "Telemetry=True\n" or "Telemetry=False\n", written by the settings application.

#include <string_view>

namespace orv {

class Logger;

// The filters' reader: yes only when the last line of <root>/<user>/Settings
// that is exactly "Telemetry=True\n" or "Telemetry=False\n" is the first.
// Lines are compared whole, whatever their length; a line without its newline
// matches neither. The file is opened by the owner rule of openOwnedFile (the
// user's or root's own regular file, no link, no blocking). No file, or a user
// name that is not a safe path component (empty, ".", "..", holding "/"): no,
// silently. A file that is there but refused or unreadable: no, and one
// warning line naming it and the reason when a logger is given.
bool readTelemetryConsent(std::string_view dataRoot, std::string_view user, Logger* log = nullptr);

// The filters' line rule on a file open at its start: the answer above. A read
// error gives no, with its errno in *readError (else 0).
bool telemetryConsentIn(int fd, int* readError = nullptr);

// The settings application's reader, which presets its consent dialog: creates
// <root>/<user>/ when missing (one level, mode 0775 less the umask); yes when
// the file cannot be opened, else yes when its text up to a first NUL holds
// "Telemetry=True" anywhere. An unsafe user name is treated as no file (yes),
// and nothing is created.
bool isTelemetryEnabled(std::string_view dataRoot, std::string_view user);

} // namespace orv
