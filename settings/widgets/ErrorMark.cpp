/*
 * Adds and strips the error mark on field captions, switching a label to rich text so that the
 * mark shows.
 */
#include "settings/widgets/ErrorMark.h"

#include <QLabel>
#include <QTextDocument>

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
    // "Name" marked twice still ends with a single mark.
    return withoutErrorMarks(text) + kErrorMark;
}

qsizetype errorMarkCount(const QString& caption)
{
    return caption.count(QLatin1StringView("<img src=':/icons/error'>"));
}

void addCaptionErrorMark(QLabel* label)
{
    if (!label)
        return;
    QString text = label->text();
    const Qt::TextFormat format = label->textFormat();
    // A plain caption is escaped first, so a "<" in it stays visible text once the label shows
    // rich text.
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        text = text.toHtmlEscaped();
    label->setTextFormat(Qt::RichText);
    label->setText(withErrorMark(text));
}

void removeCaptionErrorMarks(QLabel* label)
{
    // The label keeps its rich text format after the marks are removed.
    if (label)
        label->setText(withoutErrorMarks(label->text()));
}
