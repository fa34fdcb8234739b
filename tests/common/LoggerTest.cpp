// The page lines a filter writes for the scheduler: every page in order, in
// few writes, never a line cut between two of them.

#include "common/Logger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

class WriteRecorder final : public Logger {
public:
    void write(std::string_view text) override { writes.emplace_back(text); }
    std::vector<std::string> writes;
};

TEST(LoggerPages, EveryPageInOrderInWholeLines)
{
    for (int count : {0, 1, 3, 20000}) {
        SCOPED_TRACE(count);
        WriteRecorder log;
        log.pages(count, 2);
        std::string expected, written;
        for (int n = 1; n <= count; ++n)
            expected += "PAGE: " + std::to_string(n) + " 2\n";
        for (const std::string& w : log.writes) {
            EXPECT_TRUE(w.ends_with('\n'));
            written += w;
        }
        EXPECT_EQ(written, expected);
        // A long document's lines go out many to a write.
        EXPECT_LE(log.writes.size(), expected.size() / 60000 + 1);
    }
}

} // namespace
} // namespace orv
