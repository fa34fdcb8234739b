/*
 * Overloads PrintTo so that failure messages show strings and byte arrays in quotes and lists in
 * braces, with a comma after each item.
 */
#pragma once

// Readable Qt values in GoogleTest's failure messages.

#include "settings/core/CommandRunner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (const QString& text : list) {
        PrintTo(text, os);
        *os << ',';
    }
    *os << '}';
}

inline void PrintTo(const Command& command, std::ostream* os)
{
    *os << command.program.toStdString();
    // Brackets keep spaces and empty arguments visible: program lp with arguments -d and an empty
    // text prints lp [-d] [].
    for (const QString& arg : command.arguments)
        *os << " [" << arg.toStdString() << "]";
}
