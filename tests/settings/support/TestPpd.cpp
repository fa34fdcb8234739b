/*
 * Builds small PPD files from a spec, writes them into a temporary directory and opens them with
 * their defaults marked. It also finds and opens the package's model PPDs, optionally localised.
 * For localisation, LC_ALL is switched only around the open and ppdLocalize calls, then put back
 * as it was.
 */
#include "tests/settings/support/TestPpd.h"

#include "tests/support/TempDir.h"

#include <cups/ppd.h>

#include <cstdlib>
#include <optional>

namespace orv::test {

std::string ppdText(const PpdSpec& spec)
{
    // Every generated PPD starts with this fixed header. The spec's content is then appended in
    // three groups, in this order: attributes, options, raw lines.
    std::string text = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                       "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n"
                       "*Manufacturer: \"Orvalin\"\n*Product: \"(Test)\"\n*ModelName: \"Orvalin Test\"\n"
                       "*ShortNickName: \"Orvalin Test\"\n*NickName: \"Orvalin Test\"\n*PSVersion: \"(3010.000) 0\"\n";
    // Each attribute becomes one quoted keyword line, so {"ColorModel", "Gray"} gives *ColorModel:
    // "Gray".
    for (const auto& [name, value] : spec.attributes)
        text += "*" + name + ": \"" + value + "\"\n";
    // Each option becomes a PickOne group with choices A and B and A as the default. For example,
    // "Duplex" gives *OpenUI *Duplex/Duplex: PickOne, *DefaultDuplex: A, two choice lines and
    // *CloseUI: *Duplex.
    for (const std::string& option : spec.options) {
        text += "*OpenUI *" + option + "/" + option + ": PickOne\n*Default" + option + ": A\n";
        text += "*" + option + " A/A: \"\"\n*" + option + " B/B: \"\"\n*CloseUI: *" + option + "\n";
    }
    // Raw lines come after all generated options, so constraints here can name those options.
    for (const std::string& line : spec.lines)
        text += line + "\n";
    return text;
}

orv::PpdHandle openTestPpd(const TempDir& dir, const PpdSpec& spec, const std::string& name)
{
    // The path returned by write is a temporary, and it lives until the end of this full
    // expression, so the c_str pointer stays valid for the whole open call.
    return orv::openPpdWithDefaults(dir.write(name, ppdText(spec)).c_str());
}

} // namespace orv::test

namespace orv::test {

std::string modelPpdPath(const std::string& file)
{
    if (file.starts_with('/'))
        return file;
    // ORV_TEST_MODEL_PPDS is a compile-time definition naming the built model directory.
    return std::string(ORV_TEST_MODEL_PPDS) + "/" + file;
}

std::string modelFixturePath(const std::string& file)
{
    return std::string(ORV_TEST_MODEL_FIXTURES) + "/" + file;
}

orv::PpdHandle openModelPpd(const std::string& file)
{
    return orv::openPpdWithDefaults(modelPpdPath(file).c_str());
}

orv::PpdHandle openLocalisedModelPpd(const std::string& file, const std::string& locale)
{
    const char* was = std::getenv("LC_ALL");
    // getenv's result is copied because the setenv below may invalidate that pointer.
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    // "de_DE" becomes "de_DE.UTF-8", while "C" is passed unchanged.
    setenv("LC_ALL", locale == "C" ? "C" : (locale + ".UTF-8").c_str(), 1);
    orv::PpdHandle ppd = openModelPpd(file);
    // Localisation happens only when the open succeeded, and while LC_ALL still holds the
    // requested locale.
    if (ppd)
        ppdLocalize(ppd.get());
    // Restores the earlier LC_ALL, or unsets it when there was none, so later tests see the
    // environment as before.
    if (saved)
        setenv("LC_ALL", saved->c_str(), 1);
    else
        unsetenv("LC_ALL");
    return ppd;
}

} // namespace orv::test
