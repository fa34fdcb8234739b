#include "settings/pages/job/JobHeaderFields.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

bool refusedByJobHeader(QChar c)
{
    return c == QLatin1Char('"') || c.unicode() < 0x20 || c.unicode() == 0x7f;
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
    return std::any_of(text.cbegin(), text.cend(), refusedByJobHeader);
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
    return hasDoubleQuote(text) ? doubleQuoteMessage() : refusedCharactersMessage();
}

HeaderFieldValidator::HeaderFieldValidator(const QString& pattern, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(pattern), parent)
{
}

QValidator::State HeaderFieldValidator::validate(QString& input, int& pos) const
{
    const State state = QRegularExpressionValidator::validate(input, pos);
    m_refusedCharacter = state == Invalid && hasRefusedCharacter(input);
    return state;
}
