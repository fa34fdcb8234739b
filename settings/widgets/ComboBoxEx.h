#pragma once

// The combo box of every option choice. Its drop-down list is always wide
// enough for its longest item, shows at most 10 rows and scrolls past them.
// Pages recognise it by its class name.

#include <QComboBox>

class ComboBoxEx : public QComboBox
{
    Q_OBJECT

public:
    // Carries its own style sheet (the scrolling list); a page that sets
    // another must keep "combobox-popup: 0" in it.
    explicit ComboBoxEx(QWidget* parent = nullptr);

    // Width the drop-down list gets: the larger of the combo box's own width and
    // the width its longest item needs, plus a scroll bar past 10 items.
    int popupWidth() const;

    void showPopup() override;

    // Follows its items' widths from its first show on. The policy set at
    // once makes the drop-down list's window at once: for every list on
    // every page, most of the window's start.
    void adjustToContentsFromFirstShow();
    // Takes that policy now if it waits for the first show; whether it did.
    bool adjustToContentsIfPending();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_adjustWhenShown = false;
};

// Every list under root still waiting for its first show takes its items'
// widths now, and root's layouts measure again: called just before a page or
// window first shows, its first frame already has the lists' widths. Whether
// any list was waiting.
bool adjustWaitingListsIn(QWidget* root);
