#pragma once

#include <string_view>

// The package's own PostScript, embedded at build time from filters/postscript/ps/.
namespace orv::ps::resources {

extern const std::string_view kWatermarkVariables;  // WatermarkVariables.ps: the watermark variables with defaults
extern const std::string_view kWatermarkProcs;      // WatermarkProcs.ps: DrawOverlay, DrawWatermark
extern const std::string_view kWatermarkEndPage;    // WatermarkEndPage.ps: EndPage draws what no hook drew
extern const std::string_view kShowPageHook;        // ShowPageHook.ps: showpage draws the watermark
extern const std::string_view kMacroBasic;          // MacroBasic.ps: the Macro_Basic resource
extern const std::string_view kPageHooks;           // PageHooks.ps: the four page-hook replacement lines

} // namespace orv::ps::resources
