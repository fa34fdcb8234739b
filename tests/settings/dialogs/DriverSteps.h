#pragma once

// What the programs that drive the real application as a user would share:
// finding its main window once shown, and giving up with a reason.

#include "settings/dialogs/OrvDialog.h"

#include <QApplication>
#include <QString>

#include <cstdio>

// The application's main window once it is shown; null before.
inline OrvDialog* shownMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<OrvDialog*>(window);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Says why on standard error and ends the event loop with status 3.
inline void fail(const QString& why)
{
    std::fprintf(stderr, "driver failed: %s\n", qPrintable(why));
    QCoreApplication::exit(3);
}
