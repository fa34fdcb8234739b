#pragma once

// Tells the user that a file of the per-user directory could not be written.
// A directory that cannot be used is the same problem for every file, so where
// the application writes on its own it is told once per run and the
// application works on without the directory; any other failure, and any
// failure of a write the user asked for, is told each time.

#include <QObject>

struct AppState;
class MessageBoxes;
struct WriteResult;

class WriteFailureNotice : public QObject
{
    Q_OBJECT

public:
    enum class Repeat { DirectoryOnce, EveryTime };
    static void show(AppState& state, MessageBoxes& boxes, const WriteResult& result,
                     Repeat repeat = Repeat::DirectoryOnce);
};
