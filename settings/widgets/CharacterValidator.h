#pragma once

// A field's validator that refuses, besides what its pattern refuses, every
// character a rule refuses, and remembers which character made it refuse the
// last input, so the field's caption can name it.

#include <QRegularExpressionValidator>
#include <QString>

#include <optional>

class CharacterValidator : public QRegularExpressionValidator
{
public:
    // True for a character the field must not take.
    using Rule = bool (*)(char32_t);

    CharacterValidator(const QString& pattern, Rule refused, QObject* parent);
    State validate(QString& input, int& pos) const override;
    // The first refused character of the last input refused; none when that
    // input was accepted or refused only for its form (length, first character).
    std::optional<char32_t> refusedCharacter() const { return m_refusedCharacter; }

private:
    Rule m_refused;
    mutable std::optional<char32_t> m_refusedCharacter;
};

// A character as a message names it: itself, or "U+XXXX" when it has no
// visible form (a control or format character).
QString characterName(char32_t c);
