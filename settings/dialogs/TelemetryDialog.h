#pragma once

// Asks whether usage statistics may be sent and records the answer in the
// consent file, which the filters read before they send anything.

#include <QDialog>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTextEdit;
class MessageBoxes;
struct AppState;

class TelemetryDialog : public QDialog
{
    Q_OBJECT

public:
    TelemetryDialog(AppState& state, MessageBoxes& boxes, QWidget* parent = nullptr);

    QRadioButton* yesButton() const { return m_yesButton; }
    QRadioButton* noButton() const { return m_noButton; }
    QTextEdit* policyView() const { return m_policyView; }

public slots:
    // Presets the answer from the consent file, then runs the dialog modally.
    // Without a file no answer is chosen and OK waits for one.
    int exec() override;

protected slots:
    // Writes the whole consent file, then closes the dialog as accepted
    // (a failed write is told first). Without a chosen answer nothing happens.
    void accept() override;

private:
    bool answerChosen() const;

    AppState& m_state;
    MessageBoxes& m_boxes;
    QTextEdit* m_policyView;
    QRadioButton* m_yesButton;
    QRadioButton* m_noButton;
    QButtonGroup* m_answers;
    QPushButton* m_okButton;
};

// The privacy policy in the language of the locale, or the empty text.
QString policyText(const QString& localeName);
