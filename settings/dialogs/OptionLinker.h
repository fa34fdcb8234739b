#pragma once

// Settings that live on two pages, and combinations of settings on different
// pages the device cannot print although the PPD does not say so. The linker
// keeps the toner saving and the colour mode of the basic and imaging pages
// in step, and runs six cross-page rules: while a rule's combination holds it
// registers paired marks on both pages, which the next constraint check
// shows (and which block OK, Apply and "Save As..."); when the combination is
// gone it removes them. Each rule connects before the constraint check of the
// same widget, so the check sees the marks of this change.

#include <QObject>

#include <array>
#include <memory>

class BookletTab;
class FinishingTab;
class GeneralTab;
class ImagingTab;
class JobTab;
class OrvDialog;
class PrinterTab;
class PublishingTab;
class OrvCheckBoxButton;
class QComboBox;
class QWidget;
class Tab;
class WatermarkTab;

class OptionLinker : public QObject
{
    Q_OBJECT

public:
    // The pages it links; it owns none of them.
    OptionLinker(OrvDialog* owner, BookletTab* layout, FinishingTab* finishing, GeneralTab* general,
                 ImagingTab* imaging, JobTab* job, PrinterTab* printer, PublishingTab* publishing,
                 WatermarkTab* watermark);
    ~OptionLinker() override;

    // The connections between the pages; run once by the constructor.
    void connectOptions();
    // The watermark page's switch, colour list and its caption take part in
    // the colour rule once the page offers them.
    void linkWatermark(OrvCheckBoxButton* watermarkSwitch, QComboBox* colourCombo, QWidget* colourCaption);

public slots:
    // The basic page's box clicked: the imaging group follows and Tosp is
    // marked "On" (two choices) or "Level3", or "Off".
    void tonSparoChanged_GeneralTab();
    // The imaging group clicked: the basic page's box follows, without a click.
    void tonSparoChanged_ImagingTab();
    void booklet_publishing_constraint();
    void duplex_publishing_constraint();
    void collate_publishing_constraint();
    void media_publishing_constraint();
    void color_watermark_constraint();
    void collate_job_settings_constraint();

private:
    // One entry of one page's registry per rule, page and condition, so that
    // one rule's removal leaves the other rules' marks in place.
    enum Key {
        DuplexBasic, DuplexInterleave, DuplexCover, DuplexInsert,
        BookletLayout, BookletCover, BookletInsert, BookletInterleave,
        CollateBasic, CollateCover, CollateInsert, CollateInterleave,
        MediaBasic, MediaInterleave,
        ColourBasic, ColourImaging, ColourWatermark,
        JobBasic, JobCaption,
        KeyCount
    };
    void setMark(Tab* page, Key key, QWidget* mark, bool on);
    bool publishingOn(const OrvCheckBoxButton* featureSwitch) const;
    bool collateOff() const;

    OrvDialog* m_owner;
    BookletTab* m_layout;
    FinishingTab* m_finishing;
    GeneralTab* m_general;
    ImagingTab* m_imaging;
    JobTab* m_job;
    PrinterTab* m_printer;
    PublishingTab* m_publishing;
    WatermarkTab* m_watermark;
    OrvCheckBoxButton* m_watermarkSwitch = nullptr;
    QComboBox* m_watermarkColour = nullptr;
    QWidget* m_watermarkCaption = nullptr;
    // The registries' keys: widgets never shown, standing only for an entry.
    std::array<std::unique_ptr<QWidget>, KeyCount> m_keys;
};
