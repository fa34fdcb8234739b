#include "settings/widgets/CharacterValidator.h"

#include <QChar>
#include <QRegularExpression>

CharacterValidator::CharacterValidator(const QString& pattern, Rule refused, QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(pattern), parent), m_refused(refused)
{
}

QValidator::State CharacterValidator::validate(QString& input, int& pos) const
{
    m_refusedCharacter.reset();
    for (const char32_t c : input.toUcs4()) {
        if (m_refused(c)) {
            m_refusedCharacter = c;
            return Invalid;
        }
    }
    return QRegularExpressionValidator::validate(input, pos);
}

QString characterName(char32_t c)
{
    if (QChar::isPrint(c) && !QChar::isSpace(c))
        return QString::fromUcs4(&c, 1);
    return QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}
