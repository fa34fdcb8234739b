#pragma once

// A main window for the pages' tests, made anew for each test function: a data
// root of its own, the application state, recording message boxes and commands.

#include "settings/core/AppState.h"
#include "settings/core/CommandRunner.h"
#include "settings/core/MessageBoxes.h"
#include "settings/dialogs/OrvDialog.h"

#include "tests/settings/support/TestText.h"
#include "tests/support/TempDir.h"

struct PageWindow {
    orv::test::TempDir root{"orvroot"};
    AppState state{q(root.str()), QStringLiteral("alice"), QStringLiteral("orvdialog4")};
    RecordingMessageBoxes boxes;
    RecordingCommandRunner runner;
    OrvDialog dialog{state, Services{boxes, runner}};
};
