/*
 * Holds the one rule of what a job header cannot carry (a double quote, a character below 0x20, or
 * 0x7f) and builds the validators and messages on that rule.
 */
#include "settings/pages/job/JobHeaderFields.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool refusedByJobHeader(char32_t c)
{
    // The same ranges as kNoControl, plus the double quote.
    return c == U'"' || c < 0x20 || c == 0x7f;
}

} // namespace

QValidator* patternValidator(const QString& pattern, QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

bool hasDoubleQuote(const QString& text)
{
    return text.contains(QLatin1Char('"'));
}

bool hasRefusedCharacter(const QString& text)
{
    // Compares UTF-16 units, and a surrogate unit is never below 0x20, so characters beyond the
    // BMP pass.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return refusedByJobHeader(c.unicode()); });
}

// The page's texts, kept in its translation context.
QString doubleQuoteMessage()
{
    return QCoreApplication::translate("JobTab", "Value cannot contain the double quote (\") character.");
}

QString refusedCharactersMessage()
{
    return QCoreApplication::translate("JobTab", "Value cannot contain the double quote (\") or control characters.");
}

QString storedValueMessage(const QString& text)
{
    // Gives the narrower quote message when a quote is present, and the broader one otherwise.
    return hasDoubleQuote(text) ? doubleQuoteMessage() : refusedCharactersMessage();
}

CharacterValidator* headerFieldValidator(const QString& pattern, QObject* parent)
{
    // The field refuses the same characters that hasRefusedCharacter finds in stored values.
    return new CharacterValidator(pattern, refusedByJobHeader, parent);
}
