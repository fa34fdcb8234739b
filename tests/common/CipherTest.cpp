/*
 * Checks the cipher functions against golden vectors, which are read once from a tab-separated
 * fixture. Each vector gives the settings, the plain bytes, whether the terminating NUL was
 * enciphered, and the stored hex field. The tests decipher the fields in either letter case,
 * encipher to the same fields, and check field lengths, wrong settings, malformed fields and the
 * hex codec. They also cover round trips with the package settings and one set of contexts serving
 * several fields in turn.
 */
#include "common/Cipher.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace orv {
namespace {

// One line of the golden vectors, made by tests/fixtures/cipher/make-cipher-vectors.py
// with python3 hashlib and the openssl command line.
struct GoldenVector {
    std::string name;
    CipherSettings settings;
    std::string plain;     // the text's bytes, without the writer's NUL
    bool nulEnciphered;    // whether the writer's terminating NUL was enciphered
    std::string field;     // the stored field
};

std::vector<unsigned char> bytesOf(const std::string& hex)
{
    if (hex.empty())
        return {};
    // The empty case is handled first because hexDecode gives no value for an empty string.
    return *hexDecode(hex);
}

std::vector<GoldenVector> loadGoldenVectors()
{
    std::istringstream in(test::readFile(std::string(ORV_TEST_FIXTURES) + "/cipher/cipher-vectors.tsv"));
    std::vector<GoldenVector> vectors;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cols;
        std::istringstream fields(line);
        std::string col;
        while (std::getline(fields, col, '\t'))
            cols.push_back(col);
        // A line with anything other than six tab-separated columns stops the load with an
        // exception, so no half-filled vector is kept.
        if (cols.size() != 6)
            throw std::runtime_error("bad vector line: " + line);
        GoldenVector v;
        v.name = cols[0];
        v.settings.passPhrase = cols[1];
        auto salt = bytesOf(cols[2]);
        // The salt's bytes are copied into the front of the settings' fixed salt array.
        std::copy(salt.begin(), salt.end(), v.settings.salt.begin());
        auto plain = bytesOf(cols[3]);
        v.plain.assign(plain.begin(), plain.end());
        // Only the exact text "yes" counts as enciphered.
        v.nulEnciphered = cols[4] == "yes";
        v.field = cols[5];
        vectors.push_back(v);
    }
    return vectors;
}

const std::vector<GoldenVector>& goldenVectors()
{
    // The vectors are loaded on the first call and shared by every later test.
    static const std::vector<GoldenVector> vectors = loadGoldenVectors();
    return vectors;
}

const GoldenVector& golden(const std::string& name)
{
    for (const auto& v : goldenVectors()) {
        if (v.name == name)
            return v;
    }
    // A missing name throws, which fails the calling test.
    throw std::runtime_error("no golden vector " + name);
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

TEST(Cipher, GoldenVectorsDecipherInBothCases)
{
    ASSERT_GE(goldenVectors().size(), 8u);
    for (const auto& v : goldenVectors()) {
        SCOPED_TRACE(v.name);
        // The text ends at its first NUL or, with no NUL enciphered, at the end of the bytes.
        std::string expected = v.plain.substr(0, v.plain.find('\0'));
        EXPECT_EQ(decryptString(v.field, v.settings), expected);
        // Upper-case hex digits must decipher to the same text.
        EXPECT_EQ(decryptString(upper(v.field), v.settings), expected);
    }
}

TEST(Cipher, EncipherGivesTheGoldenFields)
{
    for (const auto& v : goldenVectors()) {
        // Vectors whose NUL was not enciphered are left out, because their fields are not what
        // enciphering the text produces.
        if (!v.nulEnciphered)
            continue;
        SCOPED_TRACE(v.name);
        EXPECT_EQ(encryptString(v.plain, v.settings), v.field);
    }
}

TEST(Cipher, FieldLengthFollowsTextLength)
{
    // The text plus its NUL is padded to whole 16-byte blocks with at least one padding byte, at
    // two hex digits per byte. 14 bytes plus the NUL fit one block, giving 32 digits. 15 plus the
    // NUL fill a block exactly, so padding adds a second one, giving 64. 32 plus the NUL need
    // three blocks, giving 96.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 32}, {14, 32}, {15, 64}, {16, 64}, {31, 96}, {32, 96}};
    for (auto [textLength, digits] : cases) {
        SCOPED_TRACE(textLength);
        auto field = encryptString(std::string(textLength, 'x'));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->size(), digits);
        // Fields contain lower-case hex digits only.
        EXPECT_EQ(field->find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    EXPECT_EQ(golden("empty").field.size(), 32u);
    EXPECT_EQ(golden("len15").field.size(), 64u);
    EXPECT_EQ(golden("len16").field.size(), 64u);
    EXPECT_EQ(golden("len31").field.size(), 96u);
}

TEST(Cipher, OtherPassPhraseOrSaltGivesNoValue)
{
    for (const char* name : {"len15", "len31", "utf8"}) {
        SCOPED_TRACE(name);
        const GoldenVector& v = golden(name);
        CipherSettings otherPassPhrase = v.settings;
        otherPassPhrase.passPhrase = "QUILLBARM";
        CipherSettings otherSalt = v.settings;
        // Flipping the lowest bit of one salt byte is enough to make the field unreadable.
        otherSalt.salt[7] ^= 0x01;
        EXPECT_EQ(decryptString(v.field, otherPassPhrase), std::nullopt);
        EXPECT_EQ(decryptString(v.field, otherSalt), std::nullopt);
    }
    const GoldenVector& other = golden("other-settings");
    EXPECT_EQ(decryptString(other.field, golden("len15").settings), std::nullopt);
}

TEST(Cipher, MalformedFieldsGiveNoValue)
{
    const std::string good = golden("len15").field;
    const CipherSettings& settings = golden("len15").settings;
    const std::string cases[] = {
        "",
        good.substr(0, good.size() - 1),       // odd length
        good + "\r",                            // a settings line ended by CR LF
        good.substr(0, good.size() - 2),       // not a whole number of blocks
        good.substr(0, 32),                     // first block alone: bad padding
        good + good.substr(0, 32),              // an extra block: bad padding
    };
    for (const auto& field : cases) {
        SCOPED_TRACE(field);
        EXPECT_EQ(decryptString(field, settings), std::nullopt);
    }
}

TEST(Cipher, HexDecodeCountsBytesAndTakesOtherCharactersAsZero)
{
    EXPECT_EQ(hexDecode("00ff7Fa0"), (std::vector<unsigned char>{0x00, 0xff, 0x7f, 0xa0}));
    // Characters that are not hex digits count as zero: "g1" gives 0x01 and "zZ" gives 0x00.
    EXPECT_EQ(hexDecode("g1zZ"), (std::vector<unsigned char>{0x01, 0x00}));
    EXPECT_EQ(hexDecode(""), std::nullopt);
    // An empty or odd-length string gives no value rather than zero bytes.
    EXPECT_EQ(hexDecode("abc"), std::nullopt);
    EXPECT_EQ(hexEncode(std::vector<unsigned char>{0x00, 0xab, 0x0f}), "00ab0f");
}

TEST(Cipher, PackageSettingsRoundTripAnyText)
{
    const std::string texts[] = {
        "",
        "alice",
        "Jürgen Ølstrøm – café",
        "H\xe9l\xe8ne",                   // local 8-bit text
        "DOMAIN\\\\user\\\\",              // backslashes doubled by the settings application
        std::string(300, 'p') + "\x01\x7f\xff",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        auto field = encryptString(text);
        ASSERT_TRUE(field);
        EXPECT_EQ(encryptString(text), field); // key and IV depend on the settings only
        EXPECT_EQ(decryptString(*field), text);
        EXPECT_EQ(decryptString(upper(*field)), text);
    }
}

TEST(Cipher, PackageDefaultsReadTheGoldenFields)
{
    const GoldenVector& v = golden("utf8");
    CipherSettings package = packageCipherSettings();
    // Both the pass phrase and the salt must equal the vector's; otherwise the test is skipped
    // rather than failed, since the fields could not match.
    if (package.passPhrase != v.settings.passPhrase || package.salt != v.settings.salt)
        GTEST_SKIP() << "built with other cipher settings than the defaults";
    EXPECT_EQ(decryptString(v.field), v.plain);
    EXPECT_EQ(encryptString(v.plain), v.field);
}

TEST(Cipher, OneSetUpServesManyFields)
{
    const GoldenVector& a = golden("len16");
    const GoldenVector& b = golden("backslashes");
    CipherContexts contexts;
    // The contexts are made once from the first vector's pass phrase and salt. Vector b is
    // expected to decipher with them too, so it must share these settings.
    ASSERT_TRUE(initCipherContexts(a.settings.passPhrase, a.settings.salt, contexts));

    // Each use re-arms the context with the IV, so earlier uses leave no trace.
    std::string plain = a.plain + '\0';
    std::vector<unsigned char> input(plain.begin(), plain.end());
    auto first = encryptBytes(contexts.encryption(), input);
    auto second = encryptBytes(contexts.encryption(), input);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(hexEncode(*first), a.field);
    EXPECT_EQ(hexEncode(*second), a.field);

    // Deciphering a, then b, then a again shows that one field's deciphering does not carry over
    // into the next.
    for (const GoldenVector* v : {&a, &b, &a}) {
        auto out = decryptBytes(contexts.decryption(), *hexDecode(v->field));
        ASSERT_TRUE(out);
        // The raw deciphered bytes keep the terminating NUL, which decryptString cuts off.
        EXPECT_EQ(std::string(out->begin(), out->end()), v->plain + '\0');
    }
    // A failed padding check leaves the context usable.
    EXPECT_FALSE(decryptBytes(contexts.decryption(), *hexDecode(a.field.substr(0, 32))));
    EXPECT_TRUE(decryptBytes(contexts.decryption(), *hexDecode(a.field)));
}

} // namespace
} // namespace orv
