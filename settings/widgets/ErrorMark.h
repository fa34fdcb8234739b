#pragma once

// The error picture that invalid or conflicting fields carry after their caption.
// A marked caption is rich text ending in " <img src=':/icons/error'> ";
// clearing removes every "<img src=':/icons/error'> " (the blank before it stays).

#include <QLatin1StringView>
#include <QString>

class QLabel;

inline constexpr QLatin1StringView kErrorPicture{":/icons/error.svg"};
// What marking appends to a caption.
inline constexpr QLatin1StringView kErrorMark{" <img src=':/icons/error'> "};
// What clearing removes from a caption, every occurrence.
inline constexpr QLatin1StringView kErrorMarkTag{"<img src=':/icons/error'> "};

// The caption without any error picture.
QString withoutErrorMarks(const QString& caption);
// The caption with exactly one error picture at its end (a caption marked
// again keeps its length).
QString withErrorMark(const QString& caption);
// How many error pictures the caption shows.
qsizetype errorMarkCount(const QString& caption);

// A caption label marked: its text shown as rich text, with exactly one error
// picture at its end. A caption shown as plain text until then (a PPD's texts
// always are) is escaped first, so its "<" and "&" stay what they were.
void addCaptionErrorMark(QLabel* label);
// Every error picture taken from the caption; it stays rich text.
void removeCaptionErrorMarks(QLabel* label);
