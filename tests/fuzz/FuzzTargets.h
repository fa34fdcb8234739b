#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace orv::fuzz {

using TargetFn = int (*)(const std::uint8_t*, std::size_t);

struct Target {
    std::string_view name; // also the folder of its corpus and regressions
    TargetFn run;
    friend void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
};

int fuzzConsent(const std::uint8_t* data, std::size_t size);
int fuzzOptionFile(const std::uint8_t* data, std::size_t size);
int fuzzPdfJob(const std::uint8_t* data, std::size_t size);
int fuzzPsJob(const std::uint8_t* data, std::size_t size);
int fuzzRasterJob(const std::uint8_t* data, std::size_t size);
int fuzzStoredField(const std::uint8_t* data, std::size_t size);
int fuzzUrlEncode(const std::uint8_t* data, std::size_t size);

// Every target, for the regression runner.
inline constexpr Target kTargets[] = {
    {"consent", fuzzConsent},
    {"option_file", fuzzOptionFile},
    {"pdf_job", fuzzPdfJob},
    {"ps_job", fuzzPsJob},
    {"raster_job", fuzzRasterJob},
    {"stored_field", fuzzStoredField},
    {"url_encode", fuzzUrlEncode},
};

} // namespace orv::fuzz
