#pragma once

// The page "Finishing": separation, rotation, folding, punching and stapling.

#include "settings/pages/Tab.h"

class FinishingTab : public Tab
{
    Q_OBJECT

public:
    explicit FinishingTab(OrvDialog* owner);

    void initTabName() override;
    void createWidgets() override;
    // When the PPD has one of the page's options (the first fold option alone does not count).
    bool isSupported() const override;
};
