#pragma once

// The CUPS command-line tools the application runs: lpoptions stores one of
// the user's defaults for a queue, lpstat tells a queue's state. Both run
// without a shell, through the CommandRunner, within a time limit.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class CommandRunner;

constexpr int kLpoptionsTimeoutMs = 30000;
constexpr int kLpstatTimeoutMs = 10000;

// "lpoptions -p <queue> -o <keyword>=<value>", each argument whole: a value
// with blanks or quotes stays one argument. True only when lpoptions ran to
// its end within the time and exited with status 0.
bool runLpoptions(CommandRunner& runner, const QString& queue, const QString& keyword, const QString& value,
                  int timeoutMs = kLpoptionsTimeoutMs);

// Several defaults in one run: "lpoptions -p <queue> -o k1=v1 -o k2=v2 ...",
// in the given order, each "-o" argument whole. lpoptions applies them in
// turn and stores the result once, so ~/.cups/lpoptions ends as one run per
// option in the same order would leave it. Nothing is run for an empty list
// (true). One exit status for all: true only when it is 0.
bool runLpoptions(CommandRunner& runner, const QString& queue, const QList<QPair<QString, QString>>& options,
                  int timeoutMs = kLpoptionsTimeoutMs);

// The state of a queue from "lpstat -p <queue>": "Idle", "Paused" or
// "Printing" (translated), else lpstat's own text; an error text when lpstat
// cannot be started or overruns its time.
QString printerState(CommandRunner& runner, const QString& queue);

// lpstat's output with its line breaks dropped (the lines joined without a
// separator), at most size - 1 bytes of it.
QByteArray streamText(const QByteArray& output, int size = 1023);

// "Idle", "Paused" or "Printing" (translated) when the text holds one of the
// words lpstat uses for that state in English, Spanish, Italian, French,
// German or Portuguese; else the text itself (decoded as UTF-8). The words
// are looked for byte by byte, case-sensitive, the idle words first, so a
// queue whose name holds such a word is taken for that state.
QString classifyPrinterState(const QByteArray& text);

// The caption of the 180-degree rotation in the language of the locale name
// ("fr_CA" -> "Tourner 180°"); English for any language without its own.
QString rotate180Label(const QString& localeName);
