/*
 * Builds and checks test data: the kernel's count of bytes read, substring counts, sparse files,
 * seeded byte strings, PPD text, and PJL job framing in a device stream. The option-block builders
 * return plain text that ppdWithOption splices in after the first *OpenGroup line of a fixture
 * PPD, writing the copy into a TempDir under the fixture's file name.
 */
#include "tests/support/TestData.h"

#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace orv::test {

std::uint64_t bytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    // Each line of /proc/self/io is read as a "name:" word followed by a number; if rchar is never
    // found, or a value fails to parse, the loop ends and the function throws.
    while (io >> name >> value)
        if (name == "rchar:")
            return value;
    throw std::runtime_error("/proc/self/io has no rchar line");
}

std::size_t occurrences(std::string_view text, std::string_view what)
{
    std::size_t count = 0;
    // An empty what yields 0, because find would match an empty string at every position. Matches
    // do not overlap: "aaaa" with "aa" is found at 0 and then 2, giving 2.
    for (std::size_t at = text.find(what); !what.empty() && at != std::string_view::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

void makeSparse(const std::string& path, std::uint64_t size)
{
    // truncate also shrinks the file when size is smaller than it is now.
    if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0)
        throw std::runtime_error("cannot resize " + path);
}

std::string randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    // A fixed seed gives the same mt19937 sequence, and each byte keeps the low 8 bits of one
    // draw.
    for (char& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

std::string ppdWithOption(const TempDir& dir, const std::string& fixturePpd, std::string_view optionBlock)
{
    std::string ppd = readFile(fixturePpd);
    const std::string group = "*OpenGroup:";
    std::size_t at = ppd.find(group);
    if (at == std::string::npos)
        throw std::runtime_error(fixturePpd + " has no option group");
    // The block goes directly after the line that holds *OpenGroup:, ahead of any options already
    // in that group.
    at = ppd.find('\n', at) + 1;
    ppd.insert(at, "\n" + std::string(optionBlock));
    return dir.write(std::filesystem::path(fixturePpd).filename().string(), ppd);
}

std::string collOptionBlock(std::string_view defaultChoice)
{
    return "*OpenUI *Coll/Collate: Boolean\n*OrderDependency: 20 AnySetup *Coll\n*DefaultColl: " +
           std::string(defaultChoice) + "\n*Coll True/On: \"\"\n*Coll False/Off: \"\"\n*CloseUI: *Coll\n";
}

std::string pjlJobFramingProblem(std::string_view stream)
{
    constexpr std::string_view uel = "\033%-12345X";
    auto isCommand = [](std::string_view line, std::string_view command) {
        // The command must be followed by the line end, a space or a CR, so a longer word that
        // only starts with it does not count.
        return line.starts_with(command) &&
               (line.size() == command.size() || line[command.size()] == ' ' || line[command.size()] == '\r');
    };
    int open = 0;
    int jobs = 0;
    std::string_view rest = stream;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (const std::size_t at = line.rfind(uel); at != std::string_view::npos)
            line.remove_prefix(at + uel.size());
        if (isCommand(line, "@PJL JOB")) {
            ++open;
            ++jobs;
        } else if (isCommand(line, "@PJL EOJ") && open > 0) {
            --open;
        }
    }
    std::string problem;
    if (open > 0)
        problem += std::to_string(open) + " of " + std::to_string(jobs) + " @PJL JOB lines have no @PJL EOJ; ";
    // The UEL must be the very last bytes, so a trailing newline after it is reported as a
    // problem.
    if (!stream.ends_with(uel))
        problem += "the stream does not end with the UEL";
    return problem;
}

std::string pickOneOptionBlocks(std::string_view prefix, int count, bool secondChoice)
{
    std::string blocks;
    for (int i = 0; i < count; ++i) {
        const std::string k = std::string(prefix) + std::to_string(i);
        blocks += "*OpenUI *" + k + "/" + k + ": PickOne\n*Default" + k + ": A\n*" + k + " A/A: \"\"\n";
        if (secondChoice)
            blocks += "*" + k + " B/B: \"\"\n";
        blocks += "*CloseUI: *" + k + "\n";
    }
    return blocks;
}

} // namespace orv::test
