/*
 * Declares every fuzz target's entry function, one per kind of input, and gathers them in kTargets
 * under a name. This lets a regression runner loop over all targets, while a libFuzzer build calls
 * a single one through ORV_FUZZ_TARGET. Each function has libFuzzer's signature of bytes and
 * length returning int. The targets shown return 0 and report a broken property by aborting
 * through require, not through the return value.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string_view>

namespace orv::fuzz {

using TargetFn = int (*)(const std::uint8_t*, std::size_t);

// The name doubles as a folder name, so it must stay a valid path component. PrintTo is the hook
// GoogleTest uses to print a test parameter, so a parameterised run is labelled with the target's
// name rather than raw struct bytes.
struct Target {
    std::string_view name; // also the folder of its corpus and regressions
    TargetFn run;
    friend void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }
};

// Each declaration must match a definition of the same name, or linking fails. Adding a target
// also needs its entry in kTargets to reach the regression runner.
int fuzzAppSettings(const std::uint8_t* data, std::size_t size);
int fuzzCommandOutput(const std::uint8_t* data, std::size_t size);
int fuzzConsent(const std::uint8_t* data, std::size_t size);
int fuzzOptionFile(const std::uint8_t* data, std::size_t size);
int fuzzPdfJob(const std::uint8_t* data, std::size_t size);
int fuzzPdfPageCount(const std::uint8_t* data, std::size_t size);
int fuzzQueuePpd(const std::uint8_t* data, std::size_t size);
int fuzzProfileFile(const std::uint8_t* data, std::size_t size);
int fuzzPsJob(const std::uint8_t* data, std::size_t size);
int fuzzRasterJob(const std::uint8_t* data, std::size_t size);
int fuzzSettingsFile(const std::uint8_t* data, std::size_t size);
int fuzzStoredField(const std::uint8_t* data, std::size_t size);
int fuzzUrlEncode(const std::uint8_t* data, std::size_t size);
int fuzzWatermarkStore(const std::uint8_t* data, std::size_t size);

// Every target, for the regression runner.
inline constexpr Target kTargets[] = {
    {"app_settings", fuzzAppSettings},
    {"command_output", fuzzCommandOutput},
    {"consent", fuzzConsent},
    {"option_file", fuzzOptionFile},
    {"pdf_job", fuzzPdfJob},
    {"pdf_page_count", fuzzPdfPageCount},
    {"profile_file", fuzzProfileFile},
    {"ps_job", fuzzPsJob},
    {"queue_ppd", fuzzQueuePpd},
    {"raster_job", fuzzRasterJob},
    {"settings_file", fuzzSettingsFile},
    {"stored_field", fuzzStoredField},
    {"url_encode", fuzzUrlEncode},
    {"watermark_store", fuzzWatermarkStore},
};

} // namespace orv::fuzz
