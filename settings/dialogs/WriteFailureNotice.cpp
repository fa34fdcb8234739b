/*
 * Turns a failed write into one warning box. Problems with the user directory can be limited to a
 * single box for the whole run.
 */
#include "settings/dialogs/WriteFailureNotice.h"

#include "settings/core/AppState.h"
#include "settings/core/MessageBoxes.h"

void WriteFailureNotice::show(AppState& state, MessageBoxes& boxes, const WriteResult& result, Repeat repeat)
{
    if (result.ok())
        return;
    QString text;
    if (result.isDirectoryProblem()) {
        if (state.userDirProblemShown && repeat == Repeat::DirectoryOnce)
            return;
        // Set on every directory-problem box, even with EveryTime, so a later DirectoryOnce call
        // stays quiet.
        state.userDirProblemShown = true;
        text = tr("Your settings cannot be saved: %1. The application works on without saving them.")
                   .arg(describeWriteFailure(result));
    } else {
        text = tr("Your settings could not be saved: %1.").arg(describeWriteFailure(result));
    }
    boxes.show({MessageBoxRequest::Icon::Warning, tr("Error"), text});
}
