/*
 * Copies the PostScript header and prolog from the spool line by line, adding the watermark
 * variables and procedures, Macro_Basic and a page hook. writeProlog reads in three stretches:
 * header to %%BeginProlog, prolog to %%EndProlog, then up to %%BeginSetup. Each stretch stops by
 * unreading %%BeginSetup so the setup phase reads it again. Recognised prolog lines are replaced
 * with lines that pageHookLine takes from the page-hook resource. RunFlags.pageHookWritten lets
 * only the first match get a hook.
 */
#include "filters/postscript/Prolog.h"

#include "filters/postscript/JobState.h"
#include "filters/postscript/Output.h"
#include "filters/postscript/PsResources.h"
#include "filters/postscript/PsText.h"
#include "filters/postscript/Spool.h"
#include "filters/postscript/TextHelpers.h"

#include <array>

namespace orv::ps {

namespace {

constexpr std::string_view kEspShowpageLine = "userdict/ESPshowpage/showpage load put";

// The n-th line (from 0) of the page-hook file that is not a comment, with its newline.
std::string_view pageHookLine(int n)
{
    // Built once, on the first call: lines starting with '%' are skipped and the first four others
    // are kept, and entries the resource cannot fill stay empty. n must be 0 to 3.
    static const std::array<std::string_view, 4> lines = [] {
        std::array<std::string_view, 4> found{};
        std::string_view text = resources::kPageHooks;
        int index = 0;
        while (!text.empty() && index < 4) {
            std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
            text.remove_prefix(line.size());
            if (!line.starts_with('%'))
                found[static_cast<std::size_t>(index++)] = line;
        }
        return found;
    }();
    return lines[static_cast<std::size_t>(n)];
}


// Reads the next line for copying as it is; the end of the prolog is left to
// the caller's rules so it is never passed over.
bool nextPlainLine(Spool& spool, std::string_view& line)
{
    if (!spool.nextLine(line))
        return false;
    if (startsWith(line, "%%EndProlog")) {
        // Unread so that the caller's own loop meets %%EndProlog and can write the hook before it.
        spool.unreadLine();
        return false;
    }
    return true;
}

void copyNextPlain(Spool& spool, std::ostream& out)
{
    std::string_view line;
    if (nextPlainLine(spool, line))
        put(out, line);
}

} // namespace

std::string watermarkVariables(std::string_view text)
{
    std::string vars(resources::kWatermarkVariables);
    const std::string_view empty = "/WMTEXT () def";
    // Only the first empty WMTEXT definition is replaced; without one the variables go out
    // unchanged.
    std::size_t at = vars.find(empty);
    if (at != std::string::npos)
        vars.replace(at, empty.size(), "/WMTEXT (" + watermarkString(text) + ") def");
    return vars;
}

std::string_view epReplacement() { return pageHookLine(0); }
std::string_view qxEndPageReplacement() { return pageHookLine(1); }
std::string_view pmRestoreReplacement() { return pageHookLine(2); }
std::string_view pgrsReplacement() { return pageHookLine(3); }

bool firstTokenIs(std::string_view line, std::string_view name)
{
    return line.starts_with(name) && (line.size() == name.size() || isNameEnd(line[name.size()]));
}

void writeProlog(Spool& spool, std::ostream& out, const JobChoices& choices, DocumentFacts& document,
                 RunFlags& flags)
{
    const bool watermark = choices.watermarkOn;
    std::string_view line;

    // Header tail up to the prolog; the first "/Pages " line gives the page count.
    bool pagesSeen = false;
    bool prologFound = false;
    // A %%BeginSetup before any prolog leaves the output without additions; a spool that ends
    // first leaves prologFound false.
    while (spool.nextLine(line)) {
        if (startsWith(line, "%%BeginSetup")) {
            spool.unreadLine();
            return;
        }
        if (startsWith(line, "%%BeginProlog")) {
            prologFound = true;
            break;
        }
        if (!pagesSeen && startsWith(line, "/Pages ")) {
            document.pageCount = firstNumber(line);
            pagesSeen = true;
        }
        put(out, line);
    }
    if (!prologFound)
        return;

    // The watermark resources and Macro_Basic go out before the held %%BeginProlog line.
    if (watermark) {
        put(out, watermarkVariables(choices.watermarkCustomText));
        put(out, resources::kWatermarkProcs);
        put(out, resources::kWatermarkEndPage);
    }
    if (!choices.colorJob)
        put(out, resources::kMacroBasic);
    put(out, line);

    // A pstops prolog that keeps showpage as ESPshowpage gets the hook first.
    if (watermark && nextPlainLine(spool, line)) {
        // Only the first prolog line is checked, and only when no creator was seen.
        if (!flags.creatorSeen && startsWith(line, kEspShowpageLine)) {
            put(out, resources::kShowPageHook);
            flags.pageHookWritten = true;
        }
        put(out, line);
    }

    while (spool.nextLine(line)) {
        if (startsWith(line, "%%EndProlog")) {
            // No hook line matched inside the prolog, so the full hook goes just before
            // %%EndProlog.
            if (watermark && !flags.pageHookWritten) {
                put(out, resources::kShowPageHook);
                flags.pageHookWritten = true;
            }
            put(out, line);
            break;
        }
        if (startsWith(line, "%%BeginSetup")) {
            spool.unreadLine();
            return;
        }
        if (firstTokenIs(line, "/ep")) {
            // The /ep swap depends only on the mono adjustment, with or without a watermark.
            put(out, choices.monoAdjustment() ? epReplacement() : line);
        } else if (watermark && !flags.pageHookWritten && startsWith(line, "/QXEndPage")) {
            put(out, qxEndPageReplacement());
            flags.pageHookWritten = true;
            copyNextPlain(spool, out);
        } else if (watermark && !flags.pageHookWritten && startsWith(line, "/endp")) {
            put(out, line);
            copyNextPlain(spool, out);
            // Only the third line of the /endp definition is replaced, and only if it begins with
            // "pm restore". If %%EndProlog comes first, nextPlainLine returns false and the main
            // loop reaches it.
            if (nextPlainLine(spool, line)) {
                if (startsWith(line, "pm restore")) {
                    put(out, pmRestoreReplacement());
                    flags.pageHookWritten = true;
                } else {
                    put(out, line);
                }
                copyNextPlain(spool, out);
            }
        } else if (watermark && !flags.pageHookWritten && startsWith(line, "/pgrs")) {
            put(out, line);
            if (nextPlainLine(spool, line)) {
                // The line after /pgrs is replaced whatever it holds.
                put(out, pgrsReplacement());
                flags.pageHookWritten = true;
                copyNextPlain(spool, out);
            }
        } else {
            put(out, line);
        }
    }

    // Up to the setup section, which is the next phase's.
    while (spool.nextLine(line)) {
        // This loop is also reached when the spool ended inside the prolog; it then reads nothing.
        if (startsWith(line, "%%BeginSetup")) {
            spool.unreadLine();
            return;
        }
        put(out, line);
    }
}

} // namespace orv::ps
