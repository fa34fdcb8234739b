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

// "rpm -q cups" when rpm exists, its first line searched for "cups-X.Y.Z".
CupsVersion queryRpmCupsVersion(CommandRunner& runner);
// "dpkg -s cups | grep 'Version'" when dpkg exists, searched for "Version: X.Y.Z".
CupsVersion queryDpkgCupsVersion(CommandRunner& runner);
// The greater of the two.
CupsVersion queryCupsVersion(CommandRunner& runner);
