#pragma once

// The page "Printer": the queues of the running edition and their installable options. Always shown.

#include "settings/pages/Tab.h"

class PrinterTab : public Tab
{
    Q_OBJECT

public:
    explicit PrinterTab(OrvDialog* owner);

    void initTabName() override;
    void createWidgets() override;
    // Always: the printer list is where everything starts.
    bool isSupported() const override;
};
