#include "settings/dialogs/OptionLinker.h"

#include "settings/core/AppState.h"
#include "settings/core/PpdAccess.h"
#include "settings/dialogs/OrvDialog.h"
#include "settings/pages/GeneralTab.h"
#include "settings/pages/ImagingTab.h"
#include "settings/widgets/OrvButtonGroup.h"

#include <QCheckBox>

using namespace orv::ppd;

OptionLinker::OptionLinker(OrvDialog* owner, GeneralTab* general, ImagingTab* imaging)
    : m_owner(owner), m_general(general), m_imaging(imaging)
{
    connectOptions();
}

void OptionLinker::connectOptions()
{
    // The check that follows the box's click runs again after the marks,
    // and the imaging group's own reaction comes last.
    QCheckBox* box = m_general->tonerSaveBox();
    connect(box, &QCheckBox::clicked, this, &OptionLinker::tonSparoChanged_GeneralTab);
    connect(box, &QCheckBox::clicked, m_owner, qOverload<bool>(&OrvDialog::setConstraints));
    connect(box, &QCheckBox::clicked, m_imaging, &ImagingTab::tonsparoButtonToggled);
    connect(m_imaging->tonsparoGroup(), qOverload<int>(&OrvButtonGroup::buttonClicked), this,
            &OptionLinker::tonSparoChanged_ImagingTab);
}

void OptionLinker::tonSparoChanged_GeneralTab()
{
    auto* box = qobject_cast<QCheckBox*>(sender());
    ppd_file_t* ppd = m_owner->state().currentPpd.get();
    ppd_option_t* option = findOption(ppd, QStringLiteral("Tosp"));
    if (!box || !option)
        return;
    // The group's buttons are "Off" and "On", in this order; setting one emits no click.
    if (box->isChecked()) {
        m_imaging->tonsparoGroup()->setButton(1);
        markChoice(ppd, QStringLiteral("Tosp"), option->num_choices == 2 ? QStringLiteral("On") : QStringLiteral("Level3"));
    } else {
        m_imaging->tonsparoGroup()->setButton(0);
        markChoice(ppd, QStringLiteral("Tosp"), QStringLiteral("Off"));
    }
}

void OptionLinker::tonSparoChanged_ImagingTab()
{
    auto* group = qobject_cast<OrvButtonGroup*>(sender());
    if (!group)
        return;
    // setChecked emits no click, so this does not come back here.
    m_general->tonerSaveBox()->setChecked(group->checkedIndex() != 0);
}
