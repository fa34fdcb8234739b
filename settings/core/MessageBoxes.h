#pragma once

// Every message box of the application goes through this interface: the
// dialogs show real ones, tests record them and script the answers.

#include <QList>
#include <QString>

struct MessageBoxRequest {
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, YesNo, OkCancel };

    Icon icon = Icon::None;
    QString title; // empty: a box without title
    QString text;
    Buttons buttons = Buttons::Ok;

    bool operator==(const MessageBoxRequest&) const = default;
};

enum class MessageBoxAnswer { Ok, Yes, No, Cancel };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box modally, without parent, and returns the button pressed
    // (closing the box counts as No or Cancel where the box has them).
    virtual MessageBoxAnswer show(const MessageBoxRequest& request) = 0;
};

// Records the boxes instead of showing them; answers with the scripted
// answers in turn, then with the first button of each box.
class RecordingMessageBoxes : public MessageBoxes {
public:
    MessageBoxAnswer show(const MessageBoxRequest& request) override;
    void setNextAnswer(MessageBoxAnswer answer) { m_answers.append(answer); }
    const QList<MessageBoxRequest>& shown() const { return m_shown; }

private:
    QList<MessageBoxRequest> m_shown;
    QList<MessageBoxAnswer> m_answers;
};
