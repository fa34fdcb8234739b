#include "filters/postscript/PageEngine.h"

#include "filters/postscript/CoverSheets.h"
#include "filters/postscript/Interleave.h"
#include "filters/postscript/JobState.h"
#include "filters/postscript/PageBlocks.h"
#include "filters/postscript/PageInserts.h"
#include "filters/postscript/PageLines.h"
#include "filters/postscript/SheetWriter.h"

#include <ostream>

namespace orv::ps {

bool pagesGoThroughEngine(const JobChoices& choices)
{
    return pageInsertsOn(choices.pageinsertCode) || choices.covermodeCode > 0 ||
           static_cast<int>(choices.transparencyinterleavingCode) > 0;
}

int processPages(Spool& spool, std::ostream& out, const JobChoices& choices, const DocumentFacts& document,
                  const SheetMedia& media, std::string_view transfer, const std::function<bool()>& cancelled,
                  PageLines& pageLines)
{
    BlockStream blocks(spool, out, document);
    // Without page comments there is no page to put a sheet before.
    if (document.pageCount <= 0) {
        blocks.copyRest(cancelled, [&](std::uint64_t at) { pageLines.sent(out, at, 0); });
        return 0;
    }
    // Nothing left (the setup scan ran to the end): no sheet may follow the job.
    if (!blocks.start())
        return 0;

    const SheetWriter sheets(choices, document, transfer);
    CoverSheets covers(choices, document, media, sheets);
    PageInserts inserts(choices, media, sheets);
    Interleave interleave(media, sheets);
    sheets.writePrelude(out);
    covers.start(out);

    // Covers and inserts first; interleave only on blocks without their work.
    // Every sheet made for a block goes out with it.
    auto added = [&] { return sheets.pagesEjected() + interleave.reprints(); };
    for (bool more = true; more && out && !cancelled();) {
        if (covers.pending() || inserts.on()) {
            covers.writeFrontCover(blocks);
            covers.writeBackCover(blocks, inserts.duplexPhase());
            inserts.write(blocks, covers);
        } else if (choices.transparencyinterleavingCode == InterleaveMode::BlankBacking) {
            interleave.writeBackingSheets(blocks);
        } else if (choices.transparencyinterleavingCode == InterleaveMode::PrintedBacking) {
            interleave.writeReprints(blocks);
        }
        more = blocks.next();
        pageLines.sent(out, blocks.writtenTo(), added());
    }
    return added();
}

} // namespace orv::ps
