#pragma once

// What a page uses from the application, handed in by whoever makes the page
// (the main dialog, or a test without one). A page tells about its changes
// through its own signals; it never reaches up into the window.

class MessageBoxes;
class QWidget;
struct AppState;

struct PageServices {
    // The state every page shares: the PPD handles, the selected settings.
    AppState& state;
    MessageBoxes& boxes;
    // The page's parent from its construction on, which decides how the
    // page is styled while it is built.
    QWidget* parent;
};
