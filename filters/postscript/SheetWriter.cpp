#include "filters/postscript/SheetWriter.h"

#include "filters/postscript/JobState.h"
#include "filters/postscript/Output.h"
#include "filters/postscript/PageBlocks.h"
#include "filters/postscript/PsText.h"

namespace orv::ps {

namespace {

// In a job that turned setpagedevice and showpage off, the sheets call the
// operators the job saved, so covers, inserts and backing sheets still get
// their paper and come out while the document's own pages stay locked.
constexpr std::string_view kSheetOperators =
    "userdict/orvsetpagedevice userdict/CUPSsetpagedevice known"
    "{userdict/CUPSsetpagedevice get}{systemdict/setpagedevice get}ifelse put\n"
    "userdict/orvshowpage userdict/ESPshowpage known{userdict/ESPshowpage get}{/showpage load}ifelse put\n";

// Whether the name at pos is a whole token that calls it (not "/name").
bool isCallAt(const std::string& text, std::size_t pos, std::string_view name)
{
    std::size_t end = pos + name.size();
    bool starts = pos == 0 || (isNameEnd(text[pos - 1]) && text[pos - 1] != '/');
    bool ends = end == text.size() || isNameEnd(text[end]);
    return starts && ends;
}

int countCalls(const std::string& text, std::string_view name)
{
    int calls = 0;
    for (std::size_t pos = text.find(name); pos != std::string::npos; pos = text.find(name, pos + 1))
        calls += isCallAt(text, pos, name);
    return calls;
}

// Every token of the text that is the name calls the replacement instead.
std::string renameToken(const std::string& text, std::string_view name, std::string_view replacement)
{
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t at = 0;
    for (std::size_t pos = text.find(name); pos != std::string::npos; pos = text.find(name, pos + 1)) {
        std::size_t end = pos + name.size();
        if (!isCallAt(text, pos, name))
            continue;
        out.append(text, at, pos - at);
        out += replacement;
        at = end;
    }
    out.append(text, at, std::string::npos);
    return out;
}

} // namespace

SheetWriter::SheetWriter(const JobChoices& choices, const DocumentFacts& document, std::string_view transfer)
    : m_pageEnd(choices.pageEnd()), m_transfer(transfer), m_pageCount(document.pageCount),
      m_pageDeviceLocked(document.pageDeviceLocked)
{
}

void SheetWriter::writePrelude(std::ostream& out) const
{
    if (m_pageDeviceLocked)
        orv::ps::put(out, kSheetOperators);
}

std::string SheetWriter::sheet(std::string text) const
{
    // The cover texts the setup makes may end a side with either operator.
    m_pagesEjected += countCalls(text, "showpage") + countCalls(text, "ESPshowpage");
    if (!m_pageDeviceLocked)
        return text;
    return renameToken(renameToken(text, "setpagedevice", "orvsetpagedevice"), "showpage", "orvshowpage");
}

void SheetWriter::put(std::ostream& out, std::string text) const
{
    orv::ps::put(out, sheet(std::move(text)));
}

void SheetWriter::insert(BlockStream& blocks, std::size_t pos, std::string text) const
{
    blocks.insert(pos, sheet(std::move(text)));
}

} // namespace orv::ps
