/*
 * Builds PPD text for a test queue. It starts with a fixed header naming the spec's manufacturer,
 * then adds the optional device ID and filter lines, the job-option group, the spec's extra lines
 * and, when asked, the installable-options group. Callers write the returned text wherever a queue
 * PPD is needed.
 */
#include "tests/settings/support/QueuePpds.h"

namespace orv::test {

namespace {

// Job options every queue PPD carries. PageSize and PageRegion offer the same two sizes with the
// same PostScript, and Duplex defaults to None so that no constraint with Option17 is triggered by
// default.
const char* const kJobOptions = R"(*OpenGroup: General/General
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "12 12 583 830"
*ImageableArea Letter/Letter: "12 12 600 780"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/Letter: "612 792"
*OpenUI *Duplex/Two-Sided: PickOne
*OrderDependency: 20 AnySetup *Duplex
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
*CloseGroup: General
)";

// Installable options with their constraints. Each conflict is listed in both orders because every
// UIConstraints line names one direction. For example, HardDisk with Option17 False conflicts, and
// so does either duplex choice with Option17 False.
const char* const kInstallableOptions = R"(*OpenGroup: InstallableOptions/Installed Options
*OpenUI *Option17/Duplex Unit: Boolean
*OrderDependency: 30 AnySetup *Option17
*DefaultOption17: False
*Option17 True/Installed: ""
*Option17 False/Not Installed: ""
*CloseUI: *Option17
*OpenUI *Option18/Storage: PickOne
*OrderDependency: 30 AnySetup *Option18
*DefaultOption18: None
*Option18 None/None: ""
*Option18 SSDrive/SSD: ""
*Option18 HardDisk/Hard Disk: ""
*CloseUI: *Option18
*OpenUI *Option19/Finisher: PickOne
*OrderDependency: 30 AnySetup *Option19
*DefaultOption19: None
*Option19 None/None: ""
*Option19 Fin1/Stapler: ""
*CloseUI: *Option19
*OpenUI *Option20/Trays: PickMany
*OrderDependency: 30 AnySetup *Option20
*DefaultOption20: T1
*Option20 T1/Tray 1: ""
*Option20 T2/Tray 2: ""
*CloseUI: *Option20
*CloseGroup: InstallableOptions
*UIConstraints: *Option17 False *Option18 HardDisk
*UIConstraints: *Option18 HardDisk *Option17 False
*UIConstraints: *Option18 None *Option19 Fin1
*UIConstraints: *Option19 Fin1 *Option18 None
*UIConstraints: *Option17 False *Duplex DuplexNoTumble
*UIConstraints: *Duplex DuplexNoTumble *Option17 False
*UIConstraints: *Option17 False *Duplex DuplexTumble
*UIConstraints: *Duplex DuplexTumble *Option17 False
)";

} // namespace

std::string queuePpdText(const QueuePpdSpec& spec)
{
    // The manufacturer goes into Manufacturer, ModelName and NickName, so a different
    // spec.manufacturer changes all three while the product stays TestJet Q1.
    std::string text = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                       "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"ORVQUEUE.PPD\"\n"
                       "*Manufacturer: \"" + spec.manufacturer + "\"\n"
                       "*Product: \"(TestJet Q1)\"\n*ModelName: \"" + spec.manufacturer + " TestJet Q1\"\n"
                       "*ShortNickName: \"TestJet Q1\"\n*NickName: \"" + spec.manufacturer + " TestJet Q1\"\n"
                       "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
                       "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"20\"\n"
                       "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n";
    // An empty device ID leaves out the 1284DeviceID line entirely rather than writing an empty
    // value.
    if (!spec.deviceId.empty())
        text += "*1284DeviceID: \"" + spec.deviceId + "\"\n";
    // One line per entry: cupsFilter lines come first, then cupsFilter2 lines, in the order each
    // vector holds them.
    for (const std::string& filter : spec.filters)
        text += "*cupsFilter: \"" + filter + "\"\n";
    for (const std::string& filter : spec.filters2)
        text += "*cupsFilter2: \"" + filter + "\"\n";
    text += kJobOptions;
    // Extra lines follow the job options and come before the installable group, so they can add
    // options of their own outside both groups.
    for (const std::string& line : spec.lines)
        text += line + "\n";
    if (spec.installable)
        text += kInstallableOptions;
    return text;
}

} // namespace orv::test
