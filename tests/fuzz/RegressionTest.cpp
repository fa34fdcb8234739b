// Runs every fuzz target on its committed seed corpus and on every input a
// fuzzer once found a fault with, so the ordinary test suite keeps them fixed.

#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace orv::fuzz {
namespace {

const fs::path kFuzzDir = ORV_TEST_SOURCE_DIR "/tests/fuzz";

class FuzzRegression : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, CorpusAndRegressionsRunClean)
{
    const Target& target = GetParam();
    int inputs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        fs::path dir = kFuzzDir / kind / target.name;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file())
                continue;
            std::string data = test::readFile(entry.path().string());
            SCOPED_TRACE(entry.path().string());
            target.run(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0) << "no seed inputs for " << target.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orv::fuzz
