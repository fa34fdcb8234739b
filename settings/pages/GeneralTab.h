#pragma once

// The page "Basic": media size, type, source and destination, collation, two-sided printing, colour and toner saving.

#include "settings/pages/Tab.h"

class GeneralTab : public Tab
{
    Q_OBJECT

public:
    explicit GeneralTab(OrvDialog* owner);

    void initTabName() override;
    void createWidgets() override;
    // Whenever a PPD is open.
    bool isSupported() const override;
};
