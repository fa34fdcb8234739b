#pragma once

// The page "Layout": booklet printing and booklet folding. Loading, marking
// and the settings map are the base class's.

#include "settings/pages/Tab.h"

class BookletTab : public Tab
{
    Q_OBJECT

public:
    explicit BookletTab(const PageServices& services);

    void initTabName() override;
    void createWidgets() override;
    // When the PPD has booklet printing or folding.
    bool isSupported() const override;

    OrvButtonGroup* bookletGroup() const { return m_bookletGroup; }
    QCheckBox* foldBox() const { return m_foldBox; }

private:
    OrvButtonGroup* m_bookletGroup = nullptr;
    QCheckBox* m_foldBox = nullptr;
};
