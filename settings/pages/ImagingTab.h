#pragma once

// The page "Imaging": print quality, colour mode, resolution, toner saving, halftone and colour adjustment.

#include "settings/pages/Tab.h"

class ImagingTab : public Tab
{
    Q_OBJECT

public:
    explicit ImagingTab(OrvDialog* owner);

    void initTabName() override;
    void createWidgets() override;
    // When the PPD has one of the page's options (toner saving alone does not count).
    bool isSupported() const override;
};
