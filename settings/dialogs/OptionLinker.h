#pragma once

// Settings that live on two pages at once are kept in step here. This build
// links the toner saving: the basic page's check box and the imaging page's
// group (whose value the settings map takes) move together and mark the PPD.

#include <QObject>

class GeneralTab;
class ImagingTab;
class OrvDialog;

class OptionLinker : public QObject
{
    Q_OBJECT

public:
    // The pages it links so far; it owns none of them.
    OptionLinker(OrvDialog* owner, GeneralTab* general, ImagingTab* imaging);

    // The connections between the pages; run once by the constructor.
    void connectOptions();

public slots:
    // The basic page's box clicked: the imaging group follows and Tosp is
    // marked "On" (two choices) or "Level3", or "Off".
    void tonSparoChanged_GeneralTab();
    // The imaging group clicked: the basic page's box follows, without a click.
    void tonSparoChanged_ImagingTab();

private:
    OrvDialog* m_owner;
    GeneralTab* m_general;
    ImagingTab* m_imaging;
};
