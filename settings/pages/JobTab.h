#pragma once

// The page "Job": job name, e-mail notice, job storage, job accounting and user login.

#include "settings/pages/Tab.h"

class JobTab : public Tab
{
    Q_OBJECT

public:
    explicit JobTab(OrvDialog* owner);

    void initTabName() override;
    void createWidgets() override;
    // When the PPD has job storage or announces one of the job features.
    bool isSupported() const override;
    // Hidden for this printer: nothing of the previous printer's choices stays.
    void resetDisabledTab() override;
};
