#pragma once

// A field's validator that, besides what its pattern refuses, finds every
// character a rule refuses. Such a character is kept as it was typed or
// pasted (the text is then only intermediate, never acceptable), so the page
// can name it on the field's caption for as long as the text holds it.

#include <QRegularExpressionValidator>
#include <QString>

#include <optional>

class CharacterValidator : public QRegularExpressionValidator
{
public:
    // True for a character the field must not take.
    using Rule = bool (*)(char32_t);

    CharacterValidator(const QString& pattern, Rule refused, QObject* parent);
    // The pattern is checked as if each refused character were an accepted
    // one: a text the pattern refuses stays refused (the edit is undone); one
    // that holds a refused character is intermediate.
    State validate(QString& input, int& pos) const override;
    // The first character of the text the rule refuses; none when it holds none.
    std::optional<char32_t> firstRefused(const QString& text) const;

private:
    Rule m_refused;
};

// Whether a message can show the character itself (not a control, format
// or blank character).
bool hasVisibleForm(char32_t c);
// The character's code point as "U+XXXX" (four hexadecimal digits at least).
QString codePointName(char32_t c);
