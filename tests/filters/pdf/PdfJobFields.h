/*
 * Flattens a PdfJob record into a name-to-text map so table-driven tests can compare only the
 * fields they care about, all as strings. Numeric members go through std::to_string, so an
 * expected value is written as its decimal text, such as "1" or "25". Text members are placed in
 * the map unchanged.
 */
#pragma once

#include "filters/pdf/PdfJob.h"

#include <map>
#include <string>

namespace orv::pdf::test {

// Every field of the record by name, so table tests can list just the ones they check.
inline std::map<std::string, std::string> fields(const PdfJob& j)
{
    // Each key is spelled exactly like the member it reads. A test row that names a key missing
    // from this list makes std::map::at throw, so a typo fails loudly instead of being skipped.
    return {
        {"title", j.title}, {"user", j.user}, {"modelName", j.modelName}, {"jobName", j.jobName},
        {"copies", std::to_string(j.copies)}, {"copiesNotCollated", std::to_string(j.copiesNotCollated)},
        {"resolution300", std::to_string(j.resolution300)}, {"mono", std::to_string(j.mono)},
        {"paperCode", std::to_string(j.paperCode)}, {"mediaTypeCode", std::to_string(j.mediaTypeCode)},
        {"stapleCode", std::to_string(j.stapleCode)}, {"punchCode", std::to_string(j.punchCode)},
        {"bookletCode", std::to_string(j.bookletCode)}, {"foldCode", std::to_string(j.foldCode)},
        {"foldSideCode", std::to_string(j.foldSideCode)}, {"foldDirectionCode", std::to_string(j.foldDirectionCode)},
        {"trifoldSheets", std::to_string(j.trifoldSheets)}, {"bifoldSheets", std::to_string(j.bifoldSheets)},
        {"jobOffset", std::to_string(j.jobOffset)}, {"jobDate", std::to_string(j.jobDate)},
        {"customJobName", std::to_string(j.customJobName)}, {"duplexCode", std::to_string(j.duplexCode)},
        {"traySelectCode", std::to_string(j.traySelectCode)}, {"holdCode", std::to_string(j.holdCode)},
        {"numberUp", std::to_string(j.numberUp)}, {"managementCode", j.managementCode},
        {"accessCode", j.accessCode}, {"emailNotification", j.emailNotification},
        {"loginName", j.loginName}, {"loginPassword", j.loginPassword},
        {"userBoxNumber", std::to_string(j.userBoxNumber)}, {"userBoxPassword", j.userBoxPassword},
    };
}

} // namespace orv::pdf::test
