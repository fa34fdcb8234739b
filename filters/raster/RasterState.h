#pragma once

#include "filters/raster/DeviceFlags.h"

#include <string>

namespace orv::raster {

// What the job header decides once, from the options and the first page's
// header; the page set-ups and the trailer follow it.
struct JobDecisions {
    bool rotate = false;             // the options text holds " Rotate"
    bool duplexOn = false;           // two-sided job
    bool copiesAsQty = false;        // copies go as a PJL quantity (collated)
    bool bookletOn = false;          // OCBooklet Left or Right
    bool finishingRequested = false; // one of Stpl, Pnch, FldA, FldB, FldC, FldD, Scnt is set
    int colorPlanes = 1;             // 3 for RGB/CMY, 4 for CMYK, else 1; from the first page
    std::string jobName;             // as written on the PJL JOB line; empty until then
};

// What one job of the raster filter keeps for all its pages, by who writes it.
struct RasterState {
    int pageNumber = 0;  // page loop: pages read so far; 1 while the first page is processed
    DeviceFlags device;  // set-up: the queue's PPD flags
    JobDecisions job;    // job header, on the first page
};

// Planes of a CUPS colour space: 4 for CMYK, 3 for RGB and CMY, 1 otherwise.
int colorPlanesOf(unsigned colorSpace);

} // namespace orv::raster
