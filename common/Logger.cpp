#include "common/Logger.h"

#include "common/FdStream.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace orv {

namespace {

// A line on standard error: the CUPS prefix (none for a plain line), the
// message and the line end.
std::string statusLine(std::string_view prefix, std::string_view message)
{
    std::string s(prefix);
    s += message;
    s += '\n';
    return s;
}

} // namespace

void Logger::line(std::string_view text)
{
    write(statusLine("", text));
}

void Logger::error(std::string_view message)
{
    write(statusLine("ERROR: ", message));
}

void Logger::info(std::string_view message)
{
    write(statusLine("INFO: ", message));
}

void Logger::warning(std::string_view message)
{
    write(statusLine("WARNING: ", message));
}

void Logger::page(int page, int copies)
{
    format("PAGE: %d %d\n", page, copies);
}

void Logger::pages(int count, int copies, int first)
{
    // A long document's lines go out in a few writes, not one each.
    constexpr std::size_t kBatch = 64 * 1024;
    std::string batch;
    batch.reserve(std::min<std::size_t>(kBatch + 64, static_cast<std::size_t>(std::max(count, 0)) * 32));
    const std::string tail = " " + std::to_string(copies) + "\n";
    char number[16];
    for (int n = first; count > 0; ++n, --count) {
        batch += "PAGE: ";
        batch.append(number, std::to_chars(number, number + sizeof number, n).ptr);
        batch += tail;
        if (batch.size() >= kBatch) {
            write(batch);
            batch.clear();
        }
    }
    if (!batch.empty())
        write(batch);
}

void Logger::format(const char* fmt, ...)
{
    char small[512];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(small, sizeof small, fmt, ap);
    va_end(ap);
    if (n < 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        write(std::string_view(small, static_cast<std::size_t>(n)));
        return;
    }
    // Long lines (a path, a header copy) get a buffer of their own, bounded.
    std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(n) + 1, 65536);
    std::vector<char> big(size);
    va_start(ap, fmt);
    n = std::vsnprintf(big.data(), big.size(), fmt, ap);
    va_end(ap);
    if (n < 0)
        return;
    write(std::string_view(big.data(), std::min<std::size_t>(static_cast<std::size_t>(n), size - 1)));
}

std::string forLog(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return out;
}

void StderrLogger::write(std::string_view text)
{
    writeAllFd(2, text.data(), text.size());
}

} // namespace orv
