#pragma once

// A main window for the pages' tests, made anew for each test function: a data
// root of its own, the application state, recording message boxes and commands.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/Tab.h"

#include "common/Ppd.h"

#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

struct PageWindow {
    orv::test::TempDir root{"orvroot"};
    AppState state{q(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4")};
    RecordingMessageBoxes boxes;
    RecordingCommandRunner runner;
    OrvDialog dialog{state, Services{boxes, runner}};

    // A printer selected as the dialog selects one: the PPD's two handles,
    // the settings file (none for an empty text), the tabs and the pages loaded.
    void load(orv::PpdHandle current, orv::PpdHandle installable, const QString& settings)
    {
        state.currentPpd = std::move(current);
        state.installablePpd = std::move(installable);
        state.selectedSettingsPath = settings.isEmpty() ? QString() : q(root.write("Queue.cfg", settings.toStdString()));
        for (Tab* page : dialog.tabs())
            dialog.updateTabEnabled(page);
        dialog.profileChanged();
    }
};
