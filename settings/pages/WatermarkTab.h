#pragma once

// The page "Watermark": watermark and super watermark.

#include "settings/pages/Tab.h"

class WatermarkTab : public Tab
{
    Q_OBJECT

public:
    explicit WatermarkTab(OrvDialog* owner);

    void initTabName() override;
    void createWidgets() override;
    // When the PPD has one of the page's options.
    bool isSupported() const override;
    // Hidden for this printer: nothing of the previous printer's choices stays.
    void resetDisabledTab() override;
};
