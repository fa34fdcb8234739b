#pragma once

// A PPD option with a few choices shown as pictures: a caption line above a row
// of checkable icon buttons, exactly one checked. A button's accessible name is
// the choice's translated text; pages bind the group to its option by that name.

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;

// The picture a button shows while it is the chosen one: "<name>-selected.svg"
// beside "<name>.svg".
QString selectedPicture(const QString& picture);

class OrvButtonGroup : public QFrame
{
    Q_OBJECT

public:
    OrvButtonGroup(QWidget* parent, const QString& caption);

    // Appends a button for one choice; iconPath + "-selected" is its checked picture.
    void addButton(const QString& name, const QString& iconPath);
    // Checks the button of that name, or the first button when none has it.
    void setButtonByName(const QString& name);

    QString checkedButtonName() const; // empty when none is checked
    int checkedIndex() const;          // -1 when none is checked
    QPushButton* button(int index) const; // null outside the buttons
    int buttonCount() const { return static_cast<int>(m_buttons.size()); }
    QLabel* captionLabel() const { return m_captionLabel; }

    // Caption colour: the parent's text colour at construction, or grey.
    void setCaptionEnabled(bool on);
    void setErrorMark(bool on);

signals:
    void buttonClicked(int index);
    void buttonClicked(QAbstractButton* button);

public slots:
    virtual void setButton(int index);
    virtual void setButton(QAbstractButton* button);
    // Ignored while the group itself is disabled, so the button keeps its state.
    void enableButton(QAbstractButton* button, bool on);
    void enableButton(int index, bool on);
    void constructLabel();

protected:
    // The caption greys and recolours with every enabled change, whoever makes
    // it (QWidget::setEnabled cannot be overridden).
    void changeEvent(QEvent* event) override;

private slots:
    void emit_buttonClicked(QAbstractButton* button);

private:
    QGridLayout* m_grid;
    QButtonGroup* m_buttonGroup;
    QList<QPushButton*> m_buttons; // index = position in insertion order
    QList<QString> m_iconPaths;    // parallel to m_buttons
    QLabel* m_captionLabel;
    QString m_caption;
    int m_nextColumn = 0;
    QColor m_captionColor;
};
