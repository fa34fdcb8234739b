// DES-CBC login options, checked against vectors made by the openssl command
// line (tests/fixtures/des/make-des-vectors.sh).

#include "filters/raster/LoginCipher.h"
#include "orv/BuildConfig.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orv::raster {
namespace {

// One fixture record: key, IV, plain text and cipher text, each as hex digits.
struct Vector {
    std::string key, iv, plain, cipher;
};

// Reads whitespace-separated fields four at a time and stops at the first incomplete record, so
// trailing partial data is dropped.
std::vector<Vector> loadVectors()
{
    std::istringstream in(test::readFile(ORV_TEST_FIXTURES "/des/des-vectors.txt"));
    std::vector<Vector> vectors;
    Vector v;
    while (in >> v.key >> v.iv >> v.plain >> v.cipher)
        vectors.push_back(v);
    return vectors;
}

// Copies bytes up to the first zero byte: 61 62 00 63 gives "ab", and a leading zero gives "".
std::string textUpToNul(const std::vector<std::uint8_t>& bytes)
{
    std::string s;
    for (auto b : bytes) {
        if (!b)
            break;
        s += static_cast<char>(b);
    }
    return s;
}

TEST(LoginCipher, DecipheresTheOpensslVectors)
{
    auto vectors = loadVectors();
    // A floor of five vectors makes an empty or truncated fixture fail instead of passing with no
    // checks.
    ASSERT_GE(vectors.size(), 5u);
    for (const Vector& v : vectors) {
        auto key = desBlockFromHex(v.key);
        auto iv = desBlockFromHex(v.iv);
        ASSERT_TRUE(key && iv);
        auto plain = desCbcDecrypt(*hexDecode(v.cipher), *key, *iv);
        ASSERT_TRUE(plain) << v.cipher;
        EXPECT_EQ(*plain, *hexDecode(v.plain));
        const std::string text = textUpToNul(*hexDecode(v.plain));
        // The login text is the plain text cut at its first NUL. An empty result must come back as
        // nullopt, not as an empty string.
        EXPECT_EQ(loginOptionDecipher(v.cipher, *key, *iv),
                  text.empty() ? std::nullopt : std::optional<std::string>(text));
    }
}

// The overloads without a key or IV must use the build's configured key. The check uses the first
// vector only when the build's key and IV match the fixture's.
TEST(LoginCipher, PackageKeyIsTheConfiguredSetting)
{
    const Vector v = loadVectors().front();
    // This runs before the skip, so a malformed configured key fails even in builds that skip the
    // rest.
    ASSERT_TRUE(desBlockFromHex(config::kLoginDesKeyHex) && desBlockFromHex(config::kLoginDesIvHex));
    if (v.key != config::kLoginDesKeyHex || v.iv != config::kLoginDesIvHex)
        GTEST_SKIP() << "built with another DES key";
    EXPECT_EQ(loginOptionDecipher(v.cipher), "alice");
    // Upper-case digits decode the same.
    std::string upper = v.cipher;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(loginOptionDecipher(upper), "alice");
}

TEST(LoginCipher, RefusesWhatCannotBeALogin)
{
    const DesBlock key = *desBlockFromHex("0123456789abcdef");
    const DesBlock iv = *desBlockFromHex("fedcba9876543210");
    EXPECT_FALSE(loginOptionDecipher("", key, iv));
    EXPECT_FALSE(loginOptionDecipher("abc", key, iv));            // odd length
    // Ten hex digits are five bytes, which is not a multiple of the 8-byte DES block.
    EXPECT_FALSE(loginOptionDecipher("0011223344", key, iv));     // not whole blocks
    // A plain text that starts with NUL (the last vector) gives nothing.
    const Vector nulFirst = loadVectors().back();
    ASSERT_EQ(nulFirst.plain.substr(0, 2), "00");
    EXPECT_FALSE(loginOptionDecipher(nulFirst.cipher, *desBlockFromHex(nulFirst.key), *desBlockFromHex(nulFirst.iv)));
    // A block needs exactly 16 hex digits. "0123" is too short, and 'g' is not a hex digit.
    EXPECT_FALSE(desBlockFromHex("0123"));
    EXPECT_FALSE(desBlockFromHex("0123456789abcdeg"));
}

} // namespace
} // namespace orv::raster
