#include "settings/widgets/ErrorMark.h"

QString withoutErrorMarks(const QString& caption)
{
    QString text = caption;
    text.remove(kErrorMarkTag);
    return text;
}

QString withErrorMark(const QString& caption)
{
    // Whole marks first, so marking again and again does not pile up blanks.
    QString text = caption;
    text.remove(kErrorMark);
    return withoutErrorMarks(text) + kErrorMark;
}

qsizetype errorMarkCount(const QString& caption)
{
    return caption.count(QLatin1StringView("<img src=':/icons/error'>"));
}
