// orvdialog4: the settings application. Its edition is the file name it was
// started under (orvdialog4, jx_mevo_dialog4, dalmorin_dialog4).

#include "orv/BuildConfig.h"
#include "settings/core/AppState.h"
#include "settings/core/ProgramTable.h"
#include "settings/core/TelemetrySwitch.h"
#include "settings/dialogs/ApplicationStart.h"
#include "settings/dialogs/QtMessageBoxes.h"

#include <iostream>

int main(int argc, char* argv[])
{
    // The consent switch needs no display: it is handled before the application object exists.
    const QString user = userFromEnvironment();
    if (auto status = handleTelemetryArgument(argc, argv, UserDirectory(orv::config::kDataRoot, user), std::cerr))
        return *status;

    QtMessageBoxes boxes;
#ifdef ORV_TEST_PROGRAM_DIR
    // The whole-window test's build only (never installed): its stand-ins for sudo and su.
    ProgramTable programs = ProgramTable::find();
    for (const QString& name : {QStringLiteral("sudo"), QStringLiteral("su")})
        programs.set(name, QStringLiteral(ORV_TEST_PROGRAM_DIR "/") + name);
    return startSettingsApplication(argc, argv, user, boxes, {}, programs);
#else
    return startSettingsApplication(argc, argv, user, boxes);
#endif
}
