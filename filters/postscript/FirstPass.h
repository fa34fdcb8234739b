#pragma once

#include "filters/postscript/JobState.h"

#include <string>

namespace orv::ps {

class JobOptions;
class Spool;

// Scans the spool from "%%BeginSetup" to "%%EOF": feature choices the job
// options lack are added to them, page count and first page label are noted.
// The page comments are counted in the whole spool (outside embedded
// documents), with the device copies a NumCopies feature asks for.
DocumentFacts scanSpool(Spool& spool, JobOptions& options);

// True when a "%!PS-Adobe" line (the one the device lines are written in front
// of) comes before any DSC comment ("%%") and before the end of the job.
// Without it the job is no PostScript job as CUPS's pstops writes them, and
// the device would read its bytes as PJL commands.
bool startsAsPostScript(Spool& spool);

// Keyword and choice of a "%%BeginFeature: *Keyword Choice" line; false when
// either is missing. Each is cut to 255 bytes.
bool parseFeatureLine(std::string_view line, std::string& keyword, std::string& choice);

} // namespace orv::ps
