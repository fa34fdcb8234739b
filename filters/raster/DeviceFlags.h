#pragma once

#include <cstdio>
#include <string>

namespace orv::raster {

struct DeviceFlags {
    bool sfpDevice = false;
    bool monoDevice = false;
};

// Scans a PPD's lines up to the first one holding "*cupsFilter:": a line with
// "*SFPFlag:" marks an SFP device, otherwise one with "*monoDevFlag:" a mono
// device. Lines are read in pieces of at most 1023 bytes.
DeviceFlags scanDeviceFlags(std::FILE* ppd);

// Asks the scheduler for the queue's PPD, scans the copy and removes it, with
// SIGTERM held meanwhile (useSchedulerPpd). No copy (no scheduler, unknown
// queue): both flags false.
DeviceFlags fetchDeviceFlags(const std::string& queue);

} // namespace orv::raster
