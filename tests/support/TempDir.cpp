/*
 * Makes scratch directories and per-user settings directories for tests, reads and writes whole
 * files, and builds user names that hold no digits. TempDir creates a directory with mkdtemp and
 * removes its whole tree when destroyed. UserFiles creates dataRoot/user and removes only that
 * user directory when destroyed. Both write methods go through writeFile, which throws when the
 * file cannot be opened or written. uniqueUserName joins the process id and a per-process counter,
 * each spelled in letters by lettersOf.
 */
#include "tests/support/TempDir.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace orv::test {

TempDir::TempDir(std::string_view prefix)
{
    std::string tmpl = "/tmp/" + std::string(prefix) + "-XXXXXX";
    // mkdtemp rewrites the six trailing X characters in place, so tmpl must be a writable buffer,
    // and afterwards it holds the created path.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
    // Readable by other accounts (the scheduler runs filters as its own user).
    chmod(tmpl.c_str(), 0755);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; a failed removal is silently
    // ignored.
    fs::remove_all(m_path, ec);
}

std::string TempDir::write(const std::string& relative, std::string_view content) const
{
    fs::path p = m_path / relative;
    // When relative has no directory part, the parent is m_path itself, which already exists, so
    // this does nothing.
    fs::create_directories(p.parent_path());
    writeFile(p.string(), content);
    return p.string();
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, std::string_view content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string lettersOf(unsigned long number)
{
    std::string letters;
    // A do-while loop, so 0 still gives "a"; the most significant letter ends up first, e.g. 27
    // gives "b" then "bb", and 26 gives "ba".
    do {
        letters.insert(letters.begin(), static_cast<char>('a' + number % 26));
        number /= 26;
    } while (number);
    return letters;
}

std::string uniqueUserName(std::string_view base)
{
    // Static and atomic, so calls from several threads in one process still get distinct numbers.
    static std::atomic<int> counter{0};
    return std::string(base) + "-" + lettersOf(static_cast<unsigned long>(getpid())) + "-" +
           lettersOf(static_cast<unsigned long>(counter++));
}

UserFiles::UserFiles(std::string dataRoot, std::string user) : m_dataRoot(std::move(dataRoot)), m_user(std::move(user))
{
    fs::create_directories(dir());
    // Only the data root and the user directory get 0755; any directories created between them
    // keep their default mode.
    fs::permissions(m_dataRoot, fs::perms(0755));
    fs::permissions(dir(), fs::perms(0755));
}

UserFiles::~UserFiles()
{
    std::error_code ec;
    fs::remove_all(dir(), ec);
}

std::string UserFiles::write(const std::string& file, std::string_view content) const
{
    std::string path = dir() + "/" + file;
    writeFile(path, content);
    // chmod runs after writing, so the mode is 0644 whatever the umask was.
    chmod(path.c_str(), 0644);
    return path;
}

} // namespace orv::test
