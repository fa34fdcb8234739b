#include "filters/postscript/Setup.h"

#include "filters/postscript/JobState.h"
#include "filters/postscript/Output.h"
#include "filters/postscript/PsText.h"
#include "filters/postscript/Spool.h"
#include "filters/postscript/TextHelpers.h"
#include "filters/postscript/UserSettings.h"

#include <vector>

namespace orv::ps {

namespace {

// Pending tasks of the scan.
enum Task : unsigned {
    kCollate = 1,
    kAccount = 2,
    kCoverMedia = 4,
    kMediaType = 8,
    kDuplex = 16,
    kBackingMedia = 32,
    kInsertMedia = 64,
    kInputSlot = 128,
    kWatermarkText = 256,
    kColourAdjust = 512,
    kCollateRequest = 1024,
    kWatermarkDefault = 2048,
};

constexpr std::string_view kDefaultHoldKey = "7261";
constexpr std::string_view kWatermarkPhrase = "WMTRANSPARENT {DrawWatermark}{DrawOverlay}ifelse ";
// The drawing reads the watermark variables from userdict, but a feature may
// define them with "def" wherever the job's setup runs (Ghostscript's
// ps2write runs it inside a dictionary of its own): the value the setup left
// on top of the dictionary stack is the one drawn.
constexpr std::string_view kWatermarkToUserdict =
    "[/WMTEXT /WMFONT /WMSIZE /WMANGLE /WMCOLOR /WMTYPE /WMTRANSPARENT /WMFLAG /WMINTENSITY]"
    "{dup where{1 index get userdict 3 1 roll put}{pop}ifelse}forall\n";

bool isEndFeature(std::string_view line)
{
    return contains(line, "%%EndFeature");
}

bool truncatedNonZero(double v)
{
    return static_cast<int>(v) != 0;
}

// Colour adjustment keeps the scan going past the first "%%EndSetup".
bool colourAdjustment(const JobChoices& choices)
{
    if (!choices.colorJob)
        return choices.brightnessMonoValue != 0 || choices.contrastMonoValue != 0;
    const bool levels = truncatedNonZero(choices.brightnessValue) || truncatedNonZero(choices.contrastValue) ||
                        truncatedNonZero(choices.saturationValue);
    const bool hues = choices.hueMaster != 0 || choices.hueRed != 0 || choices.hueYellow != 0 ||
                      choices.hueGreen != 0 || choices.hueCyan != 0 || choices.hueBlue != 0 || choices.hueMagenta != 0;
    const bool balance = truncatedNonZero(choices.cyanRed) || truncatedNonZero(choices.magentaGreen) ||
                         truncatedNonZero(choices.yellowBlue);
    return levels || hues || balance;
}

// What a custom account feature's value line is replaced by: the account
// number as the PPD's own code hands it to the device, a string of digits: the
// job's account ID (its own, else the settings file's), else the line's
// leading number (0 without one). The feature's code makes the one call.
std::string customAccountValue(const JobChoices& choices, std::string_view valueLine)
{
    std::string digits;
    if (choices.accountId) {
        digits = *choices.accountId;
    } else {
        std::size_t i = 0;
        while (i < valueLine.size() && (valueLine[i] == ' ' || valueLine[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < valueLine.size() && valueLine[j] >= '0' && valueLine[j] <= '9')
            ++j;
        digits = j > i ? std::string(valueLine.substr(i, j - i)) : "0";
    }
    return "(" + digits + ")\n";
}

void replaceFirst(std::string& text, std::string_view from, std::string_view to)
{
    std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
}

std::string_view duplexFeature(DuplexMode mode)
{
    switch (mode) {
    case DuplexMode::Tumble:
        return "%%BeginFeature: *Duplex DuplexTumble\nstatusdict begin true setduplexmode true settumble end\n";
    case DuplexMode::NoTumble:
        return "%%BeginFeature: *Duplex DuplexNoTumble\nstatusdict begin true setduplexmode false settumble end\n";
    case DuplexMode::OneSided:
        break;
    }
    return "%%BeginFeature: *Duplex None\nstatusdict begin false setduplexmode false settumble end\n";
}

std::string coverTemplate(std::string_view which, std::string_view code)
{
    return sheetMediaTemplate(std::string(which) + "\n" + std::string(code));
}

// The scan of the setup section: what it reads for, the current line and
// where the reading stopped; the feature rewrites and captures work on it.
struct Scan {
    Spool& spool;
    std::ostream& out;
    const JobChoices& choices;
    const int covers;  // the cover mode for this document
    const int pageCount;
    SheetMedia& media;
    const UserSettings& settings;
    std::string_view transfer;
    std::string cur;      // the current line, not yet written
    bool recheck = false; // the current line must go through the rules before it is written
    bool exhausted = false;
    // Past the first "%%EndSetup" only a second setup section may follow, and
    // it comes before the pages: the first page comment ends the section then.
    bool pastFirstEnd = false;
    bool atPages = false; // stopped at that page comment, which is left unread

    // Lines are copied out: the spool's views do not outlive the next read.
    bool next(std::string& line)
    {
        std::string_view view;
        if (spool.nextLine(view)) {
            if (!pastFirstEnd || !startsWith(view, "%%Page:")) {
                line.assign(view);
                return true;
            }
            spool.unreadLine();
            atPages = true;
        }
        line.clear();
        exhausted = true;
        return false;
    }

    // The first code line of a captured feature (a second follows when the
    // first is at least three bytes without "<<"). A feature without code
    // gives none and leaves its "%%EndFeature" line current.
    bool readCode1(std::string& code1)
    {
        if (!next(code1)) {
            cur.clear();
            return false;
        }
        if (isEndFeature(code1)) {
            cur = code1;
            return false;
        }
        return true;
    }

    // A feature whose function is off: its code is dropped up to its "%%EndFeature" line.
    void emptyFeature()
    {
        put(out, "%%BeginFeature:\n");
        std::string line;
        while (next(line)) {
            if (isEndFeature(line) || startsWith(line, "%%EndSetup")) {
                cur = line;
                recheck = !isEndFeature(line);
                return;
            }
        }
        cur.clear();
    }

    // Input slot and media type: the code stays in the document; returns the capture.
    std::string captureKeptCode(std::string_view emptyCode2)
    {
        put(out, cur);
        std::string code1;
        if (!readCode1(code1))
            return {};
        std::string captured = code1;
        cur = code1;
        if (code1.size() >= 3 && !contains(code1, "<<")) {
            put(out, code1);
            std::string code2;
            if (!next(code2)) {
                cur.clear();
                return captured;
            }
            cur = code2;
            if (contains(code2, "<<"))
                captured += code2;
            else
                captured = emptyCode2;
        }
        return captured;
    }

    // Backing sheet and insert media: the code leaves the document.
    std::string captureRemovedCode()
    {
        put(out, cur);
        std::string code1;
        if (!readCode1(code1))
            return errorGuard(sheetMediaTemplate("")) + std::string(transfer) + "\n";
        std::string text = sheetMediaTemplate(code1);
        if (code1.size() >= 3 && !contains(code1, "<<")) {
            std::string code2;
            if (next(code2)) {
                if (contains(code2, "<<"))
                    text += code2;
                else
                    text = sheetMediaTemplate("");
                if (contains(code2, "} "))
                    put(out, code2);
            }
        }
        if (!next(cur))
            cur.clear();
        return errorGuard(text) + std::string(transfer) + "\n";
    }

    // Cover media: the code leaves the document for both cover sheets.
    void coverCapture()
    {
        put(out, cur);
        std::string& front = media.frontCoverStr;
        std::string& back = media.backCoverStr;
        std::string code1;
        bool haveCode = readCode1(code1);
        const bool coverChosen = covers & kAnyCover;
        if (coverChosen) {
            front = coverTemplate("%front cover", haveCode ? code1 : "");
            back = coverTemplate("%back cover", haveCode ? code1 : "");
        }
        if (haveCode && code1.size() >= 3 && !contains(code1, "<<")) {
            std::string code2;
            if (next(code2)) {
                if (coverChosen) {
                    if (contains(code2, "<<")) {
                        front += code2;
                        back += code2;
                    } else {
                        front = coverTemplate("%front cover", "");
                        back = coverTemplate("%back cover", "");
                    }
                }
                if (contains(code2, "} "))
                    put(out, code2);
            }
        }
        front = errorGuard(front);
        back = errorGuard(back);

        // The page ends of the sides no document page is printed on.
        const std::string pageEnd(choices.pageEnd());
        const std::string endLine = std::string(transfer) + "\n";
        if ((covers & kBackPrinted) == kBackOutside) {
            back += "showpage\n" + endLine;
        } else if (covers & kBlankFrontAndBack) {
            back += pageEnd + "\n";
            if (choices.duplex())
                back += pageEnd + "\n";
            back += endLine;
        }
        if ((covers & kFrontPrinted) == kFrontInside || (covers & kBlankCovers))
            front += pageEnd + "\n" + endLine;
        // Both pages of a two-page document on the front cover: the back cover ends that sheet.
        if (pageCount == 2 && (covers & kFrontPrinted) == kFrontPrinted && (covers & kBackPrinted))
            back = "\nsetpagedevice\n" + back + "\nshowpage\n";
        if (haveCode && !next(cur))
            cur.clear();
    }

    // Lines of a feature block from the current line up to the one before its
    // "%%EndFeature" line, which is left in endLine; false when the setup
    // section or the spool ends first (then nothing is left over).
    bool collectBlock(std::vector<std::string>& block, std::string& endLine)
    {
        block.push_back(cur);
        std::string line;
        while (next(line)) {
            if (isEndFeature(line)) {
                endLine = line;
                return true;
            }
            if (startsWith(line, "%%EndSetup")) {
                cur = line;
                recheck = true;
                return false;
            }
            block.push_back(line);
        }
        cur.clear();
        return false;
    }

    void collateRewrite()
    {
        std::vector<std::string> lines;
        std::string endLine;
        bool ended = collectBlock(lines, endLine);
        std::string block;
        for (const auto& l : lines)
            block += l;

        const std::string testLine =
            "userdict /UICollateDetails known not {userdict /UICollateDetails 10 dict put} if\n";
        if (settings.localValue("PrivatePrint")) {
            block = "%%BeginFeature: *OCCollate1 PrivatePrint\n" + testLine +
                    "userdict /UICollateDetails get dup /Mode 0 put dup /Type 8 put dup /Hold 1 put dup /HoldType 1 put "
                    "/HoldKey (" + std::string(kDefaultHoldKey) +
                    ") put <</Collate true /CollateDetails UICollateDetails>> setpagedevice\n%%EndFeature\n";
        }
        if (auto code = settings.localValue("AccessCode"); code && isDigits(*code)) {
            replaceFirst(block, "/HoldType 0", "/HoldType 1");
            replaceFirst(block, "/HoldKey (" + std::string(kDefaultHoldKey) + ")", "/HoldKey (" + *code + ")");
            replaceFirst(block, "pop pop pop", "put        ");
        }
        auto box = settings.value("CustomBox");
        auto password = settings.value("CustomBoxPassword");
        if (box && isDigits(*box)) {
            std::string key = password ? "dup /HoldKey (" + psString(*password) + ") put " : "";
            block = "%%BeginFeature: *OCCollate1 None\n" + testLine +
                    "userdict /UICollateDetails get dup /Mode 0 put dup /Type 8 put dup /Hold 4 put dup /HoldType 1 put " +
                    key + "dup /Destination [" + *box +
                    "] put <</Collate true /CollateDetails UICollateDetails>> setpagedevice\n%%EndFeature\n";
        }
        put(out, block);
        if (!ended)
            return;
        if (!std::string_view(block).ends_with("%%EndFeature\n"))
            put(out, endLine);
        if (!next(cur))
            cur.clear();
    }

    void accountRewrite()
    {
        std::vector<std::string> lines;
        std::string endLine;
        bool ended = collectBlock(lines, endLine);
        const std::optional<std::string>& account = choices.accountId;
        if (ended && account) {
            put(out, "%%BeginFeature: *OmManagment Custom\n(" + *account +
                         ") statusdict /setmanagementnumber get exec\n");
            cur = "%%EndFeature\n";
            return;
        }
        // No rewrite: the block goes back as it came.
        for (const auto& l : lines)
            put(out, l);
        if (ended)
            cur = endLine;
    }

    // The Coll feature (a stored default, perhaps) as the job's own request has it.
    void collationRewrite(bool collated)
    {
        std::vector<std::string> lines;
        std::string endLine;
        if (!collectBlock(lines, endLine)) {
            // No end to the feature: it stays as it was.
            for (const auto& line : lines)
                put(out, line);
            return;
        }
        put(out, collated ? "%%BeginFeature: *Coll True\n<</Collate true>> setpagedevice\n"
                          : "%%BeginFeature: *Coll False\n<</Collate false>> setpagedevice\n");
        cur = endLine;
    }

    // The duplex feature as the job's duplex mode asks, whatever the document held.
    void duplexRewrite()
    {
        put(out, duplexFeature(choices.duplexNum));
        std::string code;
        if (!next(code)) {
            cur.clear();
            return;
        }
        // A feature without code keeps its end line.
        if (isEndFeature(code)) {
            cur = code;
            return;
        }
        if (!next(cur))
            cur.clear();
    }

    void customAccountFeature()
    {
        put(out, cur);
        std::string value;
        if (!next(value)) {
            cur.clear();
            return;
        }
        put(out, customAccountValue(choices, value));
        if (!next(cur))
            cur.clear();
    }
};

} // namespace

std::string sheetMediaTemplate(std::string_view code)
{
    std::string text = "\n<</ManualFeed false /MediaType (None) /DeferredMediaSelection true >> setpagedevice\n";
    text += code;
    text += '\n';
    return text;
}

std::string errorGuard(std::string_view text)
{
    std::string guarded = "\nmark{\n";
    guarded += text;
    guarded += "\n}stopped cleartomark\n";
    return guarded;
}

SheetMedia writeSetup(Spool& spool, std::ostream& out, const JobChoices& choices, const DocumentFacts& document,
                      const UserSettings& settings, const RunFlags& flags, std::string_view transfer)
{
    SheetMedia media;
    const int covers = coverModeFor(choices, document);
    Scan scan{spool, out, choices, covers, document.pageCount, media, settings, transfer, {}, false, false};
    if (!scan.next(scan.cur))
        return media;

    const bool inserts = pageInsertsOn(choices.pageinsertCode);
    const bool interleave = choices.transparencyinterleavingCode != InterleaveMode::Off;
    unsigned tasks = kMediaType | kDuplex;
    if (choices.accessCodeFlag || choices.rotation == 7)
        tasks |= kCollate;
    if (choices.accountId)
        tasks |= kAccount;
    if (covers != 0)
        tasks |= kCoverMedia;
    if (interleave)
        tasks |= kBackingMedia;
    if (inserts)
        tasks |= kInsertMedia;
    if (!choices.inputSlot.empty())
        tasks |= kInputSlot;
    if (!choices.watermarkCustomText.empty())
        tasks |= kWatermarkText;
    else if (!choices.watermarkDefaultCode.empty())
        tasks |= kWatermarkDefault;
    if (colourAdjustment(choices))
        tasks |= kColourAdjust;
    if (choices.collateRequest)
        tasks |= kCollateRequest;
    // The features of functions that are off are emptied.
    bool removeCover = covers == 0;
    bool removeBacking = !interleave;
    bool removeInsert = !inserts;

    std::string& cur = scan.cur;
    while (!scan.exhausted && (tasks != 0 || removeCover || removeBacking || removeInsert)) {
        if (!scan.recheck) {
            put(out, cur);
            if (!scan.next(cur))
                break;
        }
        scan.recheck = false;

        if (startsWith(cur, "%%EndSetup")) {
            if (!(tasks & kColourAdjust))
                break;
            tasks &= ~kColourAdjust;
            scan.pastFirstEnd = true;
        } else if (removeCover && contains(cur, "%%BeginFeature: *CvrM")) {
            scan.emptyFeature();
            removeCover = false;
        } else if (removeInsert && contains(cur, "%%BeginFeature: *Pmed")) {
            scan.emptyFeature();
            removeInsert = false;
        } else if (removeBacking && contains(cur, "%%BeginFeature: *Tmed")) {
            scan.emptyFeature();
            removeBacking = false;
        } else if ((tasks & kCollateRequest) && contains(cur, "%%BeginFeature: *Coll ")) {
            scan.collationRewrite(*choices.collateRequest);
            tasks &= ~kCollateRequest;
        } else if ((tasks & kCollate) && contains(cur, "*OCCollate")) {
            scan.collateRewrite();
            tasks &= ~kCollate;
        } else if ((tasks & kInputSlot) && contains(cur, "%%BeginFeature: *InputSlot")) {
            media.inputTrayStr = scan.captureKeptCode("");
            media.cvmediaStr = sheetMediaTemplate(media.inputTrayStr);
            if (choices.monoAdjustment())
                media.cvmediaStr += std::string(transfer) + "\n";
            tasks &= ~kInputSlot;
        } else if ((tasks & kDuplex) && contains(cur, "%%BeginFeature: *Duplex")) {
            scan.duplexRewrite();
            tasks &= ~kDuplex;
        } else if (contains(cur, "*CustomOmManagment")) {
            scan.customAccountFeature();
        } else if ((tasks & kAccount) && contains(cur, "*OmManagment")) {
            scan.accountRewrite();
            tasks &= ~kAccount;
        } else if ((tasks & kWatermarkText) && contains(cur, "/WMTEXT")) {
            cur = "/WMTEXT (" + watermarkString(choices.watermarkCustomText) + ") def\n";
        } else if ((tasks & kWatermarkDefault) && contains(cur, "/WMTEXT")) {
            // An empty custom text: the default text in place of "Custom".
            cur = choices.watermarkDefaultCode + "\n";
            tasks &= ~kWatermarkDefault;
        } else if ((tasks & kCoverMedia) && contains(cur, "%%BeginFeature: *CvrM")) {
            scan.coverCapture();
            tasks &= ~kCoverMedia;
        } else if ((tasks & kBackingMedia) && contains(cur, "%%BeginFeature: *Tmed")) {
            media.timediaStr = scan.captureRemovedCode();
            tasks &= ~kBackingMedia;
        } else if ((tasks & kInsertMedia) && contains(cur, "%%BeginFeature: *Pmed")) {
            media.pimediaStr = scan.captureRemovedCode();
            tasks &= ~kInsertMedia;
        } else if ((tasks & kMediaType) && contains(cur, "%%BeginFeature: *MediaType")) {
            media.mediaTypeStr = scan.captureKeptCode("\n");
            media.cvmediaStr = " ";
            tasks &= ~kMediaType;
        }
        if (cur.empty() && !scan.recheck)
            scan.exhausted = true;
    }
    // The watermark turn and the variables for the drawing follow the end of
    // the setup section, whichever line ends it.
    auto endSection = [&]() {
        if (choices.watermarkOn && choices.orientationFlag)
            put(out, "/WMANGLE WMANGLE 90 sub def\n");
        if (choices.watermarkOn)
            put(out, kWatermarkToUserdict);
    };
    if (cur.empty()) {
        if (scan.atPages)
            endSection();
        return media;
    }

    // The rest of the setup section.
    const bool watermarkHook = choices.watermarkOn && !flags.pageHookWritten;
    std::string line = cur, after;
    for (;;) {
        if (startsWith(line, "%%EndSetup")) {
            put(out, line);
            endSection();
            return media;
        }
        if (contains(line, "*CustomOmManagment")) {
            // The value line is replaced, as in the scan above.
            put(out, line);
            if (!scan.next(line)) {
                if (scan.atPages)
                    endSection();
                return media;
            }
            put(out, customAccountValue(choices, line));
        } else if (watermarkHook && startsWith(line, "showpage")) {
            if (!scan.next(after)) {
                if (!scan.atPages) {
                    put(out, line);
                    return media;
                }
                // The page comment that follows stays with the pages.
                put(out, kWatermarkPhrase);
                put(out, "\nshowpage\n");
                endSection();
                return media;
            }
            if (startsWith(after, "%%PageTrailer") || startsWith(after, "%%Trailer") || startsWith(after, "%%Page:")) {
                put(out, kWatermarkPhrase);
                put(out, "\nshowpage\n");
                put(out, after);
            } else {
                // The line after goes through these rules itself (it may end the section).
                put(out, line);
                line.swap(after);
                continue;
            }
        } else {
            put(out, line);
        }
        if (!scan.next(line)) {
            if (scan.atPages)
                endSection();
            return media;
        }
    }
}

} // namespace orv::ps
