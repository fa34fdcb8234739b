#include "settings/widgets/ErrorMark.h"

QString withoutErrorMarks(const QString& caption)
{
    QString text = caption;
    text.remove(kErrorMarkTag);
    return text;
}

QString withErrorMark(const QString& caption)
{
    return withoutErrorMarks(caption) + kErrorMark;
}

qsizetype errorMarkCount(const QString& caption)
{
    return caption.count(QLatin1StringView("<img src=':/icons/error'>"));
}
