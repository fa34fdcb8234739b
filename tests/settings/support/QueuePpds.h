#pragma once

// PPDs of printer queues for the printer list and the printer page, written at
// test time: the maker, the device ID and the filter lines the list is decided
// by, a job option group, and optionally a group of installable options.

#include <string>
#include <vector>

namespace orv::test {

struct QueuePpdSpec {
    std::string manufacturer = "Orvalin";
    std::string deviceId = "MFG:Orvalin;MDL:TestJet Q1;CMD:PJL,POSTSCRIPT;"; // empty: no 1284DeviceID
    std::vector<std::string> filters{"application/vnd.cups-postscript 0 orvfilter_E"}; // *cupsFilter
    std::vector<std::string> filters2;                                             // *cupsFilter2
    // The group InstallableOptions: Option17 (Boolean "Duplex Unit"), Option18
    // (Storage: None, SSDrive, HardDisk), Option19 (Finisher: None, Fin1),
    // Option20 (PickMany). HardDisk needs Option17, Fin1 needs storage, and
    // two-sided printing needs Option17.
    bool installable = false;
    // Further PPD lines as they are, after the job options (options of their own).
    std::vector<std::string> lines = {};
};

std::string queuePpdText(const QueuePpdSpec& spec);

} // namespace orv::test
