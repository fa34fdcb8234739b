#pragma once

// Small PPDs written at test time, with just the options and attributes a
// test needs (two choices "A" and "B" per option, "A" the default).

#include "common/Ppd.h"

#include <string>
#include <utility>
#include <vector>

namespace orv::test {

class TempDir;

struct PpdSpec {
    std::vector<std::string> options;
    std::vector<std::pair<std::string, std::string>> attributes; // name, value
    std::vector<std::string> lines = {}; // further PPD lines as they are (options of their own, constraints)
};

std::string ppdText(const PpdSpec& spec);

// Writes the PPD into the directory and opens it with its defaults marked.
orv::PpdHandle openTestPpd(const TempDir& dir, const PpdSpec& spec, const std::string& name = "test.ppd");

// One of the package's model PPDs as built ("orvalin-cirra-c5260.ppd", ...),
// and the same opened with its defaults marked. An absolute path (a model
// fixture's) is taken as it is.
std::string modelPpdPath(const std::string& file);
orv::PpdHandle openModelPpd(const std::string& file);

// A model-like PPD of tests/fixtures/ppd/models: the application's edge cases
// no shipped model carries ("partner-edge-cases.ppd": "Custom." defaults, a
// default naming no choice, a watermark on a raster model).
std::string modelFixturePath(const std::string& file);

// A model PPD opened and localised as the application does it for a user of
// the locale ("de_DE", or "C" for English): libcups reads the language from
// the environment when it opens and localises a PPD.
orv::PpdHandle openLocalisedModelPpd(const std::string& file, const std::string& locale);

} // namespace orv::test
