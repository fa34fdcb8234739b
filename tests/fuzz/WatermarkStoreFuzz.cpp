// The custom-watermark store as the watermark page reads it from a settings
// file: every "CustomWatermarkStore" value parsed; what is kept is safe to
// send and writes back to a line that reads the same.

#include "settings/core/CustomWatermarks.h"
#include "settings/core/SettingsFiles.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace orv::fuzz {

int fuzzWatermarkStore(const std::uint8_t* data, std::size_t size)
{
    DiskFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const QString& line : readCfgValues(QString::fromStdString(file.path()), QStringLiteral("CustomWatermarkStore"))) {
        const auto entry = parseCustomWatermarkLine(line);
        if (!entry)
            continue;
        const auto& [name, look] = *entry;
        require(isSafeWatermarkName(name), "a kept name is safe");
        const QString again = customWatermarkLine(name, look);
        if (again.mid(name.size() + 1).toUtf8().size() <= kWatermarkNumbersLimit)
            require(parseCustomWatermarkLine(again) == entry, "a kept watermark writes back to itself");
        (void)quotedWatermarkText(name);
    }
    return 0;
}

} // namespace orv::fuzz
