#pragma once

#include <string>

namespace orv::test {

// A local system account made with useradd for the tests of the "local user"
// branches, removed with userdel at the end. Only root can make one:
// available() is false otherwise (tests skip with why()).
class LocalAccount {
public:
    LocalAccount();
    ~LocalAccount();
    LocalAccount(const LocalAccount&) = delete;
    LocalAccount& operator=(const LocalAccount&) = delete;

    bool available() const { return m_made; }
    const std::string& name() const { return m_name; }
    const std::string& why() const { return m_why; }

private:
    std::string m_name;
    std::string m_why;
    bool m_made = false;
};

} // namespace orv::test
