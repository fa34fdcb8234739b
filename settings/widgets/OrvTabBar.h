#pragma once

// The main window's page tabs: the style draws each tab's shape and background,
// then the page icon and the page name in white are painted over it. A
// disabled tab's text is fully transparent (the window's style sheet also gives
// it zero size).

#include <QTabBar>

class OrvTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit OrvTabBar(QWidget* parent = nullptr);

    // Where a tab's icon and text are painted.
    QRect tabIconArea(int index) const;
    QRect tabTextArea(int index) const;
    // The pen of a tab's text.
    QColor tabTextColor(int index) const;

    // Lays the tabs out again. Enabling or disabling a tab does not, so a
    // disabled tab would keep its place until the next change of the tabs.
    void relayoutTabs();

protected:
    void paintEvent(QPaintEvent* event) override;
};
