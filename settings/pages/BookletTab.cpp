/*
 * Builds the "Layout" page from a binding button group and a fold check box, and binds them to the
 * PPD keywords OCBooklet and Fold in the base class's option and caption maps. Loading, marking
 * and collecting values are left to the base. The widgets are created before connectOptionWidgets
 * runs, so the maps it works on are already filled.
 */
#include "settings/pages/BookletTab.h"

#include "settings/widgets/OrvButtonGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>

BookletTab::BookletTab(const PageServices& services)
    : Tab(services)
{
    m_iconStem = QStringLiteral("layout");
    createWidgets();
    connectOptionWidgets();

    auto* grid = new QGridLayout;
    grid->addWidget(m_bookletGroup, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_foldBox, 1, 1, Qt::AlignLeft);
    // Column 2 and row 3 take the spare space, which keeps both widgets packed at the top left.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    auto* box = new QHBoxLayout(this);
    box->addLayout(grid);
}

void BookletTab::initTabName()
{
    m_pageName = tr("Layout");
    m_pageName = tabName();
}

void BookletTab::createWidgets()
{
    m_pageName += tr("Layout");
    m_bookletGroup = new OrvButtonGroup(this, tr("Booklet") + QStringLiteral(":"));
    m_bookletGroup->addButton(tr("Off"), QStringLiteral(":/icons/booklet-off.svg"));
    m_bookletGroup->addButton(tr("Left edge binding"), QStringLiteral(":/icons/booklet-left.svg"));
    m_bookletGroup->addButton(tr("Right edge binding"), QStringLiteral(":/icons/booklet-right.svg"));
    m_foldBox = new QCheckBox(tr("Booklet fold"), this);

    // Each widget is also its own caption entry, because neither option has a separate label.
    m_optionWidgets.insert(QStringLiteral("OCBooklet"), m_bookletGroup);
    m_optionWidgets.insert(QStringLiteral("Fold"), m_foldBox);
    m_labelWidgets.insert(QStringLiteral("OCBooklet"), m_bookletGroup);
    m_labelWidgets.insert(QStringLiteral("Fold"), m_foldBox);
}

bool BookletTab::isSupported() const
{
    return currentPpdHasOption({"OCBooklet", "Fold"});
}
