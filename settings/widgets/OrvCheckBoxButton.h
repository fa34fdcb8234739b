#pragma once

// A feature switch: a large picture button with a small check box over its
// lower-left corner. The widgets that configure the feature are linked to it and
// are enabled only while it is checked; each carries its linked value, the text
// of the choice its option takes while the feature is off ("no_default" when
// there is none).

#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>

class QCheckBox;
class QIcon;
class QPushButton;

class OrvCheckBoxButton : public QFrame
{
    Q_OBJECT

public:
    // The name is not used; it names the switch where it is built.
    OrvCheckBoxButton(QWidget* parent, const QString& name, const QIcon& icon);

    // Every change of the check box, by click or by program, enables or
    // disables the widget from now on.
    void addLinkedWidget(QWidget* widget, const QString& value);
    QList<QWidget*> linkedWidgets() const;
    // The value linked with the widget's first occurrence; empty when not linked.
    QString linkedValue(QWidget* widget) const;

    // Sets the state without emitting toggled(bool).
    void setChecked(bool on);
    bool isChecked() const;

    // After the linked combo boxes were refilled: each drops the item of its
    // linked value (the switch expresses "off"); an empty one means its option
    // is missing, which disables and unchecks the switch; an unchecked switch
    // disables every linked widget.
    void pruneLinkedCombos();

    QPushButton* iconButton() const { return m_iconButton; }
    QCheckBox* checkBox() const { return m_checkBox; }

    // The caption beside the switch names the feature for screen readers:
    // the switch, its picture and its check box take its text as their
    // accessible name, now and again whenever updateAccessibleName runs (the
    // switch runs it when it is shown and when the language changes; a page
    // runs it after it captioned its widgets from the PPD).
    void setCaption(QLabel* caption);
    QLabel* caption() const { return m_caption; }
    void updateAccessibleName();

signals:
    // Only clicks emit it, after the check box has turned over.
    void toggled(bool on);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void emit_toggled();
    void fire_signals();

private:
    QPushButton* m_iconButton;
    QCheckBox* m_checkBox;
    // Linked widgets are not owned; one that is destroyed drops out.
    QList<QPointer<QWidget>> m_linkedWidgets;
    QList<QString> m_linkedValues; // parallel to m_linkedWidgets
    QPointer<QLabel> m_caption;
};

// A caption as a feature's name: its plain text without error pictures,
// line breaks or the closing colon ("Staple:" names "Staple").
QString featureName(const QLabel* caption);
