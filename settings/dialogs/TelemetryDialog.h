#pragma once

// Asks whether usage statistics may be sent and records the answer in the
// consent file, which the filters read before they send anything.

#include <QDialog>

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
    int exec() override;

protected slots:
    // Writes the whole consent file, then closes the dialog as accepted
    // (a failed write is told first).
    void accept() override;

private:
    AppState& m_state;
    MessageBoxes& m_boxes;
    QTextEdit* m_policyView;
    QRadioButton* m_yesButton;
    QRadioButton* m_noButton;
};

// The privacy policy in the language of the locale, or the empty text.
QString policyText(const QString& localeName);
