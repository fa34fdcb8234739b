#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orv::test {

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
public:
    explicit TempDir(std::string_view prefix = "orvtest");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string str() const { return m_path.string(); }
    // Writes a file below the directory (parents created) and returns its path.
    std::string write(const std::string& relative, std::string_view content) const;

private:
    std::filesystem::path m_path;
};

// Reads a whole file; throws when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view content);

// A number written in the letters a to z: names made from a process id hold
// no digits, so no test secret made of digits can turn up in them by chance.
std::string lettersOf(unsigned long number);

// A user name unique to this test process, so parallel tests never share a
// settings directory under the build's data root.
std::string uniqueUserName(std::string_view base);

// Creates the user's directory under the data root and writes one file there;
// the directory is removed again by the returned guard.
class UserFiles {
public:
    UserFiles(std::string dataRoot, std::string user);
    ~UserFiles();
    UserFiles(const UserFiles&) = delete;
    UserFiles& operator=(const UserFiles&) = delete;

    const std::string& user() const { return m_user; }
    std::string dir() const { return m_dataRoot + "/" + m_user; }
    std::string write(const std::string& file, std::string_view content) const;

private:
    std::string m_dataRoot;
    std::string m_user;
};

} // namespace orv::test
