/*
 * Parses a PCL printer stream back into pages and rows so tests can compare filter output by
 * content instead of by raw bytes. decodePcl makes one pass over the bytes and handles five kinds
 * of item: "!R!" device commands, the universal exit followed by PJL lines, form feeds, ESC E
 * resets and parameterised escape sequences. A page opens on its first parameterised command. It
 * closes on a form feed, on "&a0G", or on a reset if it holds a row. Row transfers go through
 * decompressRow in the compression mode then set on the page, and joinBitPlanes merges two 1-bit
 * planes into 2-bit pixels. The first malformed item stops parsing and records its offset in the
 * job's error.
 */
#include "tests/filters/raster/PclDecoder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace orv::raster::test {

// Modes other than 1 and 2 copy the data unchanged. On a decoding failure the function returns the
// bytes decoded so far, so callers must check ok.
Bytes decompressRow(std::string_view data, int mode, bool& ok)
{
    Bytes out;
    ok = true;
    // Reading through uint8_t keeps counts from 128 to 255 positive in mode 1. Mode 2 then casts
    // back to int8_t on purpose, to read the PackBits sign.
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(data[i]); };
    if (mode == 1) {
        if (data.size() % 2) {
            ok = false;
            return out;
        }
        // Each pair is a count and a byte, and the byte is repeated count + 1 times: "02 AA" gives
        // AA AA AA, and "FF 00" gives 256 zero bytes.
        for (std::size_t i = 0; i < data.size(); i += 2)
            out.insert(out.end(), std::size_t(at(i)) + 1, at(i + 1));
        return out;
    }
    if (mode == 2) {
        std::size_t i = 0;
        while (i < data.size()) {
            // PackBits control byte: 0 to 127 copies n + 1 literal bytes, -1 to -127 repeats the
            // next byte 1 - n times (0xFE is -2, so 3 copies), and -128 is a no-op.
            int n = static_cast<std::int8_t>(at(i++));
            if (n >= 0) {
                // A literal run that claims more bytes than remain is refused rather than read
                // past the end.
                if (i + std::size_t(n) + 1 > data.size()) {
                    ok = false;
                    return out;
                }
                out.insert(out.end(), data.begin() + static_cast<long>(i), data.begin() + static_cast<long>(i) + n + 1);
                i += std::size_t(n) + 1;
            } else if (n != -128) {
                // A repeat control byte with no byte after it is refused.
                if (i >= data.size()) {
                    ok = false;
                    return out;
                }
                out.insert(out.end(), std::size_t(1 - n), at(i++));
            }
        }
        return out;
    }
    out.assign(data.begin(), data.end());
    return out;
}

// Each of the 4 * bytes pixels takes bit x from both planes, most significant bit first, and forms
// high << 1 | low. The result is placed two bits per pixel, with the first pixel in bits 7-6.
// Example: low 0x80 and high 0x00 give pixel 0 the value 1, so out[0] is 0x40.
Bytes joinBitPlanes(const Bytes& low, const Bytes& high, std::size_t bytes)
{
    auto bit = [](const Bytes& plane, std::size_t x) {
        // A plane shorter than x / 8 + 1 bytes contributes 0, so short or empty planes read as
        // blank.
        return x / 8 < plane.size() ? (plane[x / 8] >> (7 - x % 8)) & 1 : 0;
    };
    Bytes out(bytes, 0);
    for (std::size_t x = 0; x < 4 * bytes; ++x) {
        const int value = bit(high, x) << 1 | bit(low, x);
        out[x / 4] = static_cast<std::uint8_t>(out[x / 4] | value << (6 - 2 * (x % 4)));
    }
    return out;
}

// resize pads with zeros but also cuts a longer row down to size bytes, so comparisons only see
// the first size bytes.
Bytes DecodedPage::row(unsigned y, std::size_t size) const
{
    Bytes r = y < rows.size() ? rows[y] : Bytes();
    r.resize(size, 0);
    return r;
}

DecodedJob decodePcl(std::string_view data)
{
    DecodedJob job;
    DecodedPage page;
    bool inPage = false;
    // Device commands met before a page opens are held here and moved into that page when it
    // opens.
    std::vector<std::string> pendingDevice;
    std::vector<Bytes> pendingPlanes; // V transfers of the row being sent
    std::size_t i = 0;
    // i is the offset of the item being parsed, not of the byte inside it that failed.
    auto fail = [&](const std::string& why) {
        job.error = why + " at offset " + std::to_string(i);
        return job;
    };
    // Runs on every parameterised command but resets state only when no page is open, so repeated
    // calls within a page change nothing.
    auto startPage = [&] {
        if (!inPage) {
            page = DecodedPage{};
            page.device = std::move(pendingDevice);
            pendingDevice.clear();
            pendingPlanes.clear();
            inPage = true;
        }
    };

    while (i < data.size()) {
        std::string_view rest = data.substr(i);
        if (rest.starts_with("!R!")) {
            // A device command runs to its "EXIT;" (either case).
            std::size_t end = std::string_view::npos;
            // The search for the terminator ignores case, so "!R!spsz8;stm0;exit;" ends at
            // "exit;", giving end = 19.
            for (std::size_t k = 3; k + 5 <= rest.size(); ++k) {
                std::string word(rest.substr(k, 5));
                for (char& c : word)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (word == "EXIT;") {
                    end = k + 5;
                    break;
                }
            }
            if (end == std::string_view::npos)
                return fail("unterminated !R! command");
            (inPage ? page.device : pendingDevice).emplace_back(rest.substr(0, end));
            i += end;
            continue;
        }
        // The universal exit sequence is 9 bytes long. It is followed by any number of "@PJL"
        // lines, each kept with its '\n'.
        if (rest.starts_with("\033%-12345X")) {
            i += 9;
            while (data.substr(i).starts_with("@PJL")) {
                std::size_t nl = data.find('\n', i);
                if (nl == std::string_view::npos)
                    return fail("unterminated PJL line");
                job.pjl.emplace_back(data.substr(i, nl + 1 - i));
                i = nl + 1;
            }
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(rest[0]);
        // A form feed closes the open page. Outside a page it is an error.
        if (c == '\f') {
            if (!inPage)
                return fail("form feed outside a page");
            page.end = "\f";
            job.pages.push_back(std::move(page));
            inPage = false;
            ++i;
            continue;
        }
        if (c != 0x1B)
            return fail("unexpected byte " + std::to_string(c));
        if (rest.size() >= 2 && rest[1] == 'E') {
            // A reset prints what an open page holds; a page without a row
            // transfer gives no sheet.
            if (inPage) {
                // A reset drops a page whose rows are all empty or absent, for example one holding
                // only "*bY" skips.
                if (std::any_of(page.rows.begin(), page.rows.end(), [](const Bytes& r) { return !r.empty(); })) {
                    page.end = "\033E";
                    job.pages.push_back(std::move(page));
                }
                inPage = false;
            }
            ++job.resets;
            i += 2;
            continue;
        }
        // Parameterised command: ESC, parameter and group characters, then
        // value/letter pairs; a lower-case letter continues, upper case ends.
        if (rest.size() < 4)
            return fail("short escape sequence");
        const char param = rest[1];
        const char group = rest[2];
        std::size_t k = 3;
        bool done = false;
        while (!done) {
            std::size_t valueStart = k;
            // The value may be empty, and atol then gives 0. Decimals such as "2510.40" are kept
            // whole in the command text but read as 2510 for the number.
            while (k < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[k])) || rest[k] == '.'
                                       || rest[k] == '-' || rest[k] == '+'))
                ++k;
            if (k >= rest.size())
                return fail("unterminated escape sequence");
            const std::string value(rest.substr(valueStart, k - valueStart));
            // A lower-case letter means another value/letter pair follows with the same parameter
            // and group. ESC "*b2m5W" yields "*b2M" and then "*b5W".
            char letter = rest[k++];
            if (letter >= 'a' && letter <= 'z')
                letter = static_cast<char>(letter - 'a' + 'A');
            else if (letter >= '@' && letter <= '^')
                done = true;
            else
                return fail("bad escape letter");
            const std::string command = std::string{param, group} + value + letter;
            const long number = std::atol(value.c_str());
            startPage();
            page.commands.push_back(command);
            // "*bW" and "*bV" carry row data. Any other "W" command carries a block, such as
            // "*v6W" colour configuration, whose bytes are skipped, but only "v" blocks mark the
            // page as colour.
            const bool rowData = param == '*' && group == 'b' && (letter == 'W' || letter == 'V');
            const bool blockData = letter == 'W' && !rowData;
            if (rowData || blockData) {
                // The payload follows the terminating letter, so a data command must end its
                // sequence.
                if (!done)
                    return fail("data command inside a combined sequence");
                if (number < 0 || k + std::size_t(number) > rest.size())
                    return fail("data runs past the end");
                std::string_view payload = rest.substr(k, std::size_t(number));
                k += std::size_t(number);
                if (rowData) {
                    bool ok = true;
                    Bytes row = decompressRow(payload, page.compression, ok);
                    if (!ok)
                        return fail("row does not decompress");
                    // "V" transfers pile up as planes, and the "W" that ends the row stores the
                    // row together with those planes. This keeps rows and planes the same length.
                    if (letter == 'W') {
                        page.rows.push_back(std::move(row));
                        page.planes.push_back(std::move(pendingPlanes));
                        pendingPlanes.clear();
                    } else {
                        pendingPlanes.push_back(std::move(row));
                    }
                } else if (group == 'v') {
                    page.color = true;
                }
                continue;
            }
            if (param == '*' && group == 'b' && letter == 'Y') {
                // "*bY" skips rows by appending number empty rows. planes is resized with it so
                // indices stay aligned.
                page.rows.resize(page.rows.size() + std::size_t(number));
                page.planes.resize(page.rows.size());
            }
            else if (param == '*' && group == 'b' && letter == 'M')
                page.compression = static_cast<int>(number);
            else if (param == '*' && group == 'r' && letter == 'S')
                page.width = static_cast<unsigned>(number);
            else if (param == '*' && group == 'r' && letter == 'T')
                page.height = static_cast<unsigned>(number);
            else if (param == '*' && group == 't' && letter == 'R')
                page.resolution = static_cast<unsigned>(number);
            else if (param == '*' && group == 'r' && letter == 'C')
                page.rasterEnded = true;
            else if (param == '&' && group == 'a' && letter == 'G' && number == 0) {
                // "&a0G" closes the page without a form feed.
                page.end = "\033&a0G";
                job.pages.push_back(std::move(page));
                inPage = false;
            }
        }
        // k already points past every pair and payload of the sequence.
        i += k;
    }
    // Output that stops with a page still open is treated as truncated.
    if (inPage)
        return fail("stream ends inside a page");
    // Device commands left pending after the last page belong to the job, not to a page.
    for (auto& d : pendingDevice)
        job.device.push_back(std::move(d));
    return job;
}

} // namespace orv::raster::test
