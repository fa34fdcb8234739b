#pragma once

// The outside world the dialogs reach through: message boxes and commands.
// The application passes the real ones, tests recording ones.

class CommandRunner;
class MessageBoxes;

struct Services {
    MessageBoxes& boxes;
    CommandRunner& runner;
};
