// The account list's entry check, which decides before the edit dialog's
// warning box: a missing ID, an ID another entry holds, and an edit that keeps
// or renames its own entry.

#include "settings/pages/job/JobAccounting.h"

#include <gtest/gtest.h>

namespace {

TEST(JobAccounting, EntryProblems)
{
    const AccountIds ids{{QStringLiteral("11"), QStringLiteral("a")}, {QStringLiteral("22"), QStringLiteral("b")}};
    struct Case {
        const char* id;
        bool newEntry;
        const char* editedId;
        AccountEntryProblem problem;
    };
    const Case cases[] = {
        {"", true, "", AccountEntryProblem::NoId},
        {"", false, "11", AccountEntryProblem::NoId},
        {"33", true, "", AccountEntryProblem::None},
        {"11", true, "", AccountEntryProblem::IdTaken},
        {"11", false, "11", AccountEntryProblem::None},    // the entry keeps its own ID
        {"22", false, "11", AccountEntryProblem::IdTaken}, // renamed onto another entry
        {"33", false, "11", AccountEntryProblem::None},    // renamed to a free ID
    };
    for (const Case& c : cases) {
        EXPECT_EQ(accountEntryProblem(ids, QString::fromLatin1(c.id), c.newEntry, QString::fromLatin1(c.editedId)),
                  c.problem)
            << c.id << ' ' << c.newEntry << ' ' << c.editedId;
    }
}

} // namespace
