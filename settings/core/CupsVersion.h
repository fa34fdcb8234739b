#pragma once

// The installed CUPS version, from the RPM or the Debian package database,
// whichever gives the greater; (0, 0, 0) when neither knows it. It decides how
// a queue's PPD is found.

#include <compare>

class CommandRunner;

struct CupsVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;

    auto operator<=>(const CupsVersion&) const = default;
};

// "rpm -q cups" (no rpm: (0, 0, 0)), its first line searched for "cups-X.Y.Z".
CupsVersion queryRpmCupsVersion(CommandRunner& runner);
// The "Version:" field of "dpkg -s cups"; where the package "cups" is not
// installed, that of "cups-daemon", which carries the scheduler on its own.
CupsVersion queryDpkgCupsVersion(CommandRunner& runner);
// The greater of the two.
CupsVersion queryCupsVersion(CommandRunner& runner);

// Whether queue PPDs are fetched from the scheduler (CUPS 2.1 and later) rather
// than read from the server's PPD directory. Compared as the pair (major,
// minor), so 3.0 is newer than 2.4.
bool fetchesPpdFromScheduler(const CupsVersion& version);
