/*
 * Validates a field's text against its pattern while letting through the characters a rule
 * refuses, and names characters for messages.
 */
#include "settings/widgets/CharacterValidator.h"

#include <QChar>
#include <QRegularExpression>

CharacterValidator::CharacterValidator(const QString& pattern, Rule refused, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(pattern), parent), m_refused(refused)
{
}

QValidator::State CharacterValidator::validate(QString& input, int& pos) const
{
    if (!firstRefused(input))
        return QRegularExpressionValidator::validate(input, pos);
    // Each UTF-16 unit of a refused character stands in as an "x", so the
    // pattern's lengths count as the field's do.
    QString standIn;
    standIn.reserve(input.size());
    // Iterates by code point: a refused character outside the BMP becomes "xx", so lengths stay in
    // UTF-16 units. With tab refused, "ab<tab>c" is checked as "abxc".
    for (const char32_t c : input.toUcs4()) {
        if (m_refused(c))
            standIn.append(QString(QChar::requiresSurrogates(c) ? 2 : 1, QLatin1Char('x')));
        else
            standIn.append(QString::fromUcs4(&c, 1));
    }
    // Works on a copy, so the caller's cursor position is left alone.
    int standInPos = pos;
    // The result is never Acceptable while a refused character remains.
    return QRegularExpressionValidator::validate(standIn, standInPos) == Invalid ? Invalid : Intermediate;
}

std::optional<char32_t> CharacterValidator::firstRefused(const QString& text) const
{
    for (const char32_t c : text.toUcs4()) {
        if (m_refused(c))
            return c;
    }
    return std::nullopt;
}

bool hasVisibleForm(char32_t c)
{
    return QChar::isPrint(c) && !QChar::isSpace(c);
}

QString codePointName(char32_t c)
{
    // 0x7 gives "U+0007", and 0x1F600 gives "U+1F600".
    return QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}
