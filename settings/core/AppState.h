#pragma once

// What the main dialog, the pages and the other dialogs of the settings
// application share for the life of the process: who runs it and as which
// edition, the selected queue with its two PPD handles, the file the pages
// load from. One object, made at the start and handed to the main dialog.

#include "common/Ppd.h"
#include "settings/core/CupsVersion.h"
#include "settings/core/Edition.h"
#include "settings/core/PrinterList.h"
#include "settings/core/QueuePpd.h"
#include "settings/core/SettingsFiles.h"
#include "settings/core/UserDirectory.h"

#include <QSet>
#include <QString>

#include <functional>

// Time limits of the outside work the application waits for. Tests shorten them.
struct TimeLimits {
    int lpoptionsMs = 30000;
    // The privileged writer through sudo or su, the writer's own run included;
    // a run that hangs (sudo waiting for a terminal) ends here as a failure.
    int privilegedWriterMs = 90000;
    int sudoResetMs = 10000; // "sudo -k"
    int homeWalkStallMs = 30000;
    int fileOperationMs = 30000;
};

struct AppState {
    AppState(const QString& dataRoot, const QString& userName, const QString& appName);

    // Set at the start, then fixed.
    const QString appName;   // the executable's file name (at most 255 bytes)
    const Edition edition;   // the edition that name stands for
    const UserDirectory userDir; // "<data root>/<USER>/"

    // The CUPS version: asked for through cupsVersionProbe (set by the main
    // dialog) when a queue's PPD is first opened, not at the start, where the
    // package tools would take a fifth of the window's time. Read it through
    // knownCupsVersion().
    CupsVersion cupsVersion;
    std::function<CupsVersion()> cupsVersionProbe;
    // Every CUPS destination name seen by the last build of the printer list.
    QSet<QString> knownPrinters;
    // Where the printer list and its check take the scheduler's queues from.
    DestinationSource destinations = schedulerDestinations;
    // The last change of the queues the user was told of: the same change
    // seen again (an answer that comes and goes) is not told twice.
    QueueChange toldQueueChange;

    // The selected queue (empty when none), written by the printer selection
    // and emptied when the selection is dropped.
    QString queueName;
    // Where the queue's PPD was read from: the server's file, or the
    // scheduler's copy, which is removed as soon as it is open.
    QString ppdPath;
    // The queue's PPD, whose marked choices are the current settings; and a
    // second handle on it marked with the installed options only.
    orv::PpdHandle currentPpd;
    orv::PpdHandle installablePpd;
    // The file the pages load from: the queue's settings file or a profile.
    QString selectedSettingsPath;
    // That file is a profile (or "Factory Default"): it gives the settings,
    // while the stored custom watermarks and account IDs stay the user's,
    // with the profile's own added. A printer selection clears it.
    bool profileSelected = false;
    // The pages' reads of the file they load from: once per load.
    SettingsFileCache settingsFile;
    // The last constraint check found no page in conflict.
    bool settingsConsistent = false;

    // The user was told once that the per-user directory cannot be used.
    bool userDirProblemShown = false;

    TimeLimits limits;
    // The privileged PPD writer, started by this absolute path (tests start a build's).
    QString ppdWriterPath;
    // The folder of the model PPDs the profile details read: the data root's
    // "ppd4" (tests name the build's, which the superuser owns).
    QString modelPpdFolder;
};

// The user the application works for: the USER environment variable (empty when unset).
// The CUPS version, the probe run the first time it is asked for (and
// dropped); without a probe, the version the state holds.
const CupsVersion& knownCupsVersion(AppState& state);

QString userFromEnvironment();
