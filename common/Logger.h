#pragma once

#include <string>
#include <string_view>

namespace orv {

// The one way a filter talks to the scheduler on standard error: CUPS status
// lines ("ERROR: ", "INFO: ", "PAGE: ") and the plain trace lines some filters write.
class Logger {
public:
    virtual ~Logger() = default;

    // Writes the text exactly as given; the caller supplies any "\n".
    virtual void write(std::string_view text) = 0;

    void line(std::string_view text);          // text + "\n"
    void error(std::string_view message);      // "ERROR: " message "\n"
    void info(std::string_view message);       // "INFO: " message "\n"
    void warning(std::string_view message);    // "WARNING: " message "\n"
    void page(int page, int copies);           // "PAGE: %d %d\n"
    // "PAGE: <n> <copies>" for count pages from first on, many lines to a write.
    void pages(int count, int copies, int first = 1);
    // printf-style formatting for fixed line formats; output is cut at 64 KiB.
    void format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
};

// Outside text (a user, queue or title) made fit for a status line: the
// scheduler reads standard error line by line ("PPD:", "ATTR:", "PAGE:" ...
// change its state), so control bytes and DEL become "?" and can never start
// a line of their own.
std::string forLog(std::string_view text);

// Unbuffered standard error (file descriptor 2); writes are retried on EINTR.
class StderrLogger final : public Logger {
public:
    void write(std::string_view text) override;
};

// Discards everything (fuzzers, benchmarks).
class NullLogger final : public Logger {
public:
    void write(std::string_view) override {}
};

// Keeps everything in memory, for tests.
class StringLogger final : public Logger {
public:
    void write(std::string_view text) override { m_text.append(text); }
    const std::string& text() const { return m_text; }
    void clear() { m_text.clear(); }

private:
    std::string m_text;
};

} // namespace orv
