#pragma once

// The main window's page container, tabs down the left side drawn by an
// OrvTabBar; the translucent dark column of the tabs continues down to the
// bottom of the page area. Tabs are enabled and disabled through the tab widget
// (setTabEnabled), which keeps the tab bar's layout current.

#include <QTabWidget>

class OrvTabBar;

class OrvTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit OrvTabWidget(QWidget* parent = nullptr);

    OrvTabBar* orvTabBar() const;
    // The widget that holds the pages. A page made inside it is added without
    // being moved, so its widgets are not restyled again as it is added.
    QWidget* pageHolder() const;
    // The area below the tabs painted in the column's colour.
    QRect columnBelowTabs() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void tabInserted(int index) override;
    // A page's enabled change is a tab's: the tab bar lays its tabs out again,
    // so a disabled tab vanishes at once.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
