#pragma once

// What the application asks of CUPS: lpoptions stores one of the user's
// defaults for a queue (without a shell, through the CommandRunner, within a
// time limit); the scheduler tells a queue's state.

#include <cups/cups.h>

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class CommandRunner;

constexpr int kLpoptionsTimeoutMs = 30000;

// "lpoptions -p <queue> -o <keyword>=<value>", each argument whole: a value
// with blanks or quotes stays one argument. True only when lpoptions ran to
// its end within the time and exited with status 0.
bool runLpoptions(CommandRunner& runner, const QString& queue, const QString& keyword, const QString& value,
                  int timeoutMs = kLpoptionsTimeoutMs);

// Several defaults in one run: "lpoptions -p <queue> -o k1=v1 -o k2=v2 ...",
// in the given order, each "-o" argument whole, then "-r <keyword>" for each
// stored default to remove. lpoptions applies them in turn, in the order
// given, and stores the result once, so ~/.cups/lpoptions ends as one run per
// option in the same order would leave it. Nothing is run when there is
// nothing to store or remove (true). One exit status for all: true only when
// it is 0.
bool runLpoptions(CommandRunner& runner, const QString& queue, const QList<QPair<QString, QString>>& options,
                  int timeoutMs = kLpoptionsTimeoutMs);
bool runLpoptions(CommandRunner& runner, const QString& queue, const QList<QPair<QString, QString>>& options,
                  const QStringList& removals, int timeoutMs = kLpoptionsTimeoutMs);

// The states of every destination from one request to the scheduler (the
// destination list carries each one's printer-state and
// printer-state-reasons; a queue's name is data, never an option to a
// command): queue name -> printerStateText. A queue missing from it (or no
// name) has no state; stateOf gives the error text for it.
QHash<QString, QString> printerStates();
// One destination's state text, from the attributes its entry carries.
QString destinationState(const cups_dest_t& dest);
QString stateOf(const QHash<QString, QString>& states, const QString& queue);

// "Paused" (translated) when the reasons (comma-separated keywords) hold
// "paused" or the state is 5 (stopped), "Printing" for 4 (processing),
// "Idle" for 3 (idle); the error text for anything else or nothing.
QString printerStateText(const char* state, const char* reasons);

// The caption of the 180-degree rotation in the language of the locale name
// ("fr_CA" -> "Tourner 180°"); English for any language without its own.
QString rotate180Label(const QString& localeName);
