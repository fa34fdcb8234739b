#pragma once

// The page "Publishing": cover sheets, page inserts and transparency interleaving.

#include "settings/pages/Tab.h"

class PublishingTab : public Tab
{
    Q_OBJECT

public:
    explicit PublishingTab(OrvDialog* owner);

    void initTabName() override;
    void createWidgets() override;
    // When the PPD has one of the three media options.
    bool isSupported() const override;
    // Hidden for this printer: nothing of the previous printer's choices stays.
    void resetDisabledTab() override;
};
