#include "filters/postscript/Setup.h"

#include "filters/postscript/JobOptions.h"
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
};

constexpr std::string_view kDefaultHoldKey = "7261";
constexpr std::string_view kWatermarkPhrase = "WMTRANSPARENT {DrawWatermark}{DrawOverlay}ifelse ";

bool isEndFeature(std::string_view line)
{
    return contains(line, "%%EndFeature");
}

int truncatedNonZero(double v)
{
    return static_cast<int>(v) != 0;
}

void replaceFirst(std::string& text, std::string_view from, std::string_view to)
{
    std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
}

std::string showpageName(const JobState& s)
{
    return s.borderFlag == 1 ? "ESPshowpage" : "showpage";
}

std::string coverTemplate(std::string_view which, std::string_view code)
{
    return sheetMediaTemplate(std::string(which) + "\n" + std::string(code));
}

struct Scan {
    Spool& spool;
    std::ostream& out;
    JobState& s;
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

    // The code lines of a captured feature: code 1, and code 2 when code 1 is
    // at least three bytes without "<<". A feature without code gives none and
    // leaves its "%%EndFeature" line current. Returns the captured text; the
    // line after becomes current; code2Out tells whether code 2 was read.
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

    // Rules 2 to 4: the feature's code is dropped up to its "%%EndFeature" line.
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

    void coverCapture()
    {
        put(out, cur);
        int& c = s.covermodeCode;
        std::string code1;
        bool haveCode = readCode1(code1);
        if (c & 63) {
            s.frontCoverStr = coverTemplate("%front cover", haveCode ? code1 : "");
            s.backCoverStr = coverTemplate("%back cover", haveCode ? code1 : "");
        }
        if (haveCode && code1.size() >= 3 && !contains(code1, "<<")) {
            std::string code2;
            if (next(code2)) {
                if (c & 63) {
                    if (contains(code2, "<<")) {
                        s.frontCoverStr += code2;
                        s.backCoverStr += code2;
                    } else {
                        s.frontCoverStr = coverTemplate("%front cover", "");
                        s.backCoverStr = coverTemplate("%back cover", "");
                    }
                }
                if (contains(code2, "} "))
                    put(out, code2);
            }
        }
        s.frontCoverStr = errorGuard(s.frontCoverStr);
        s.backCoverStr = errorGuard(s.backCoverStr);

        const std::string S = showpageName(s);
        const std::string T(transfer);
        if ((c & 4) && !(c & 8)) {
            s.backCoverStr += "showpage\n" + T + "\n";
        } else if (c & 32) {
            s.backCoverStr += S + "\n";
            if (s.duplexFlag == 1)
                s.backCoverStr += S + "\n";
            s.backCoverStr += T + "\n";
        }
        if (((c & 2) && !(c & 1)) || (c & 16) || (c & 32))
            s.frontCoverStr += S + "\n" + T + "\n";
        if (s.jobInfo.pageCount == 2 && (c & 1) && (c & 2) && (c & 12))
            s.backCoverStr = "\nsetpagedevice\n" + s.backCoverStr + "\nshowpage\n";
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
        auto account = settings.localValue("CustomAccountID");
        if (ended && account && isDigits(*account)) {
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

    void duplexRewrite()
    {
        static constexpr std::string_view kBlocks[] = {
            "%%BeginFeature: *Duplex None\nstatusdict begin false setduplexmode false settumble end\n",
            "%%BeginFeature: *Duplex DuplexTumble\nstatusdict begin true setduplexmode true settumble end\n",
            "%%BeginFeature: *Duplex DuplexNoTumble\nstatusdict begin true setduplexmode false settumble end\n",
        };
        put(out, s.duplexNum == 1 || s.duplexNum == 2 ? kBlocks[s.duplexNum] : kBlocks[0]);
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

    void customAccountValue()
    {
        put(out, cur);
        std::string value;
        if (!next(value)) {
            cur.clear();
            return;
        }
        std::size_t i = 0;
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < value.size() && value[j] >= '0' && value[j] <= '9')
            ++j;
        std::string digits = j > i ? value.substr(i, j - i) : "0";
        put(out, "(" + digits + ") statusdict /setmanagementnumber get exec\n");
        if (!next(cur))
            cur.clear();
    }
};

} // namespace

std::string sheetMediaTemplate(std::string_view code)
{
    std::string t = "\n<</ManualFeed false /MediaType (None) /DeferredMediaSelection true >> setpagedevice\n";
    t += code;
    t += '\n';
    return t;
}

std::string errorGuard(std::string_view text)
{
    std::string t = "\nmark{\n";
    t += text;
    t += "\n}stopped cleartomark\n";
    return t;
}

void adjustCoverModeForOnePage(JobState& s)
{
    if (s.jobInfo.pageCount != 1)
        return;
    int& c = s.covermodeCode;
    if ((c & 3) && (c & 12))
        c &= ~12;
    else if ((c & 1) && (c & 2))
        c &= ~2;
    else if ((c & 4) && (c & 8))
        c &= ~4;
}

void writeSetup(Spool& spool, std::ostream& out, JobState& s, const JobOptions& options,
                const UserSettings& settings, const RunFlags& flags, std::string_view transfer)
{
    Scan scan{spool, out, s, settings, transfer, {}, false, false};
    if (!scan.next(scan.cur))
        return;
    adjustCoverModeForOnePage(s);

    unsigned tasks = kMediaType | kDuplex;
    if (s.jobInfo.accessCodeFlag == 1 || s.jobInfo.rotation == 7)
        tasks |= kCollate;
    if (s.jobInfo.accountFlag == 1)
        tasks |= kAccount;
    if (s.covermodeCode != 0)
        tasks |= kCoverMedia;
    if (s.transparencyinterleavingCode != 0)
        tasks |= kBackingMedia;
    if (s.pageinsertCode >= 0)
        tasks |= kInsertMedia;
    if (!s.inputSlot.empty())
        tasks |= kInputSlot;
    if (!s.watermarkCustomText.empty())
        tasks |= kWatermarkText;
    const bool colourAdjust =
        s.colorMode == 1
            ? (truncatedNonZero(s.brightnessValue) || truncatedNonZero(s.contrastValue) ||
               truncatedNonZero(s.saturationValue) || s.hueMaster != 0 || s.hueRed != 0 || s.hueYellow != 0 ||
               s.hueGreen != 0 || s.hueCyan != 0 || s.hueBlue != 0 || s.hueMagenta != 0 ||
               truncatedNonZero(s.cyanRed) || truncatedNonZero(s.magentaGreen) || truncatedNonZero(s.yellowBlue))
            : (s.brightnessMonoValue != 0 || s.contrastMonoValue != 0);
    if (colourAdjust)
        tasks |= kColourAdjust;
    bool removeCover = s.covermodeCode == 0;
    bool removeBacking = s.transparencyinterleavingCode == 0;
    bool removeInsert = s.pageinsertCode < 0;
    const bool monoTransfer = s.colorMode == 0 && (s.brightnessMonoValue != 0 || s.contrastMonoValue != 0);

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
        } else if ((tasks & kCollate) && contains(cur, "*OCCollate")) {
            scan.collateRewrite();
            tasks &= ~kCollate;
        } else if ((tasks & kInputSlot) && contains(cur, "%%BeginFeature: *InputSlot")) {
            s.inputTrayStr = scan.captureKeptCode("");
            s.cvmediaStr = sheetMediaTemplate(s.inputTrayStr);
            if (monoTransfer)
                s.cvmediaStr += std::string(transfer) + "\n";
            tasks &= ~kInputSlot;
        } else if ((tasks & kDuplex) && contains(cur, "%%BeginFeature: *Duplex")) {
            scan.duplexRewrite();
            tasks &= ~kDuplex;
        } else if (contains(cur, "*CustomOmManagment")) {
            scan.customAccountValue();
        } else if ((tasks & kAccount) && contains(cur, "*OmManagment")) {
            scan.accountRewrite();
            tasks &= ~kAccount;
        } else if ((tasks & kWatermarkText) && contains(cur, "/WMTEXT")) {
            cur = "/WMTEXT (" + psString(s.watermarkCustomText) + ") def\n";
        } else if (s.covermodeCode != 0 && (tasks & kCoverMedia) && contains(cur, "%%BeginFeature: *CvrM")) {
            scan.coverCapture();
            tasks &= ~kCoverMedia;
        } else if (s.transparencyinterleavingCode != 0 && (tasks & kBackingMedia) &&
                   contains(cur, "%%BeginFeature: *Tmed")) {
            s.timediaStr = scan.captureRemovedCode();
            tasks &= ~kBackingMedia;
        } else if (s.pageinsertCode >= 0 && (tasks & kInsertMedia) && contains(cur, "%%BeginFeature: *Pmed")) {
            s.pimediaStr = scan.captureRemovedCode();
            tasks &= ~kInsertMedia;
        } else if ((tasks & kMediaType) && contains(cur, "%%BeginFeature: *MediaType")) {
            s.mediaTypeStr = scan.captureKeptCode("\n");
            s.cvmediaStr = " ";
            tasks &= ~kMediaType;
        }
        if (cur.empty() && !scan.recheck)
            scan.exhausted = true;
    }
    // The watermark turn follows the end of the setup section, whichever line ends it.
    auto endSection = [&]() {
        if (s.watermarkCode == "On" && s.orientationFlag != 0)
            put(out, "/WMANGLE WMANGLE 90 sub def\n");
    };
    if (cur.empty()) {
        if (scan.atPages)
            endSection();
        return;
    }

    // The rest of the setup section.
    const bool watermarkHook = s.watermarkCode == "On" && !flags.pageHookWritten;
    std::string line = cur, after;
    for (;;) {
        if (startsWith(line, "%%EndSetup")) {
            put(out, line);
            endSection();
            return;
        }
        if (contains(line, "*CustomOmManagment")) {
            put(out, line);
            // Built by appending: GCC 12 at -O3 warns (wrongly) about "(" + a temporary.
            std::string code = "(";
            code += psString(options.get("OmManagment").value_or(""));
            code += ") statusdict /setmanagementnumber get exec\n";
            put(out, code);
        } else if (watermarkHook && startsWith(line, "showpage")) {
            if (!scan.next(after)) {
                if (!scan.atPages) {
                    put(out, line);
                    return;
                }
                // The page comment that follows stays with the pages.
                put(out, kWatermarkPhrase);
                put(out, "\nshowpage\n");
                endSection();
                return;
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
            return;
        }
    }
}

} // namespace orv::ps
