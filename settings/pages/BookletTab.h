#pragma once

// The page "Layout": booklet printing and booklet folding.

#include "settings/pages/Tab.h"

class BookletTab : public Tab
{
    Q_OBJECT

public:
    explicit BookletTab(OrvDialog* owner);

    void initTabName() override;
    void createWidgets() override;
    // When the PPD has booklet printing or folding.
    bool isSupported() const override;
};
