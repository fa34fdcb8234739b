#pragma once

#include <string>

namespace orv::raster {

// What one job of the raster filter decides once and keeps for all its pages.
struct RasterState {
    int pageNumber = 0;         // pages read so far; 1 while the first page is processed
    bool sfpDevice = false;     // the queue's PPD carries "*SFPFlag:"
    bool monoDevice = false;    // the queue's PPD carries "*monoDevFlag:"
    bool rotate = false;        // the options text holds " Rotate"
    bool duplexOn = false;      // two-sided job
    bool copiesAsQty = false;   // copies go as a PJL quantity (collated)
    bool bookletOn = false;     // OCBooklet Left or Right
    bool finishingRequested = false;
    int colorPlanes = 1;        // 3 for RGB/CMY, 4 for CMYK, else 1; from the first page
    std::string jobName;        // as written on the PJL JOB line; empty until then
};

// Planes of a CUPS colour space: 4 for CMYK, 3 for RGB and CMY, 1 otherwise.
int colorPlanesOf(unsigned colorSpace);

} // namespace orv::raster
