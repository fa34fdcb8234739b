/*
 * Holds the stored-password cipher: hexadecimal conversion, key and IV derivation into a pair of
 * OpenSSL contexts, and one runner for both directions. encryptString appends a NUL, enciphers and
 * hex-encodes. decryptString hex-decodes, deciphers and stops at the first NUL. Each string call
 * builds its own contexts, so calls share no state. decryptBytes and encryptBytes may reuse one
 * context because the runner re-arms it each time.
 */
#include "common/Cipher.h"

#include "orv/BuildConfig.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace orv {

namespace {

constexpr int kRounds = 5;
constexpr std::size_t kBlock = 16;

// Wipes a fixed buffer of key material when the scope ends.
template <std::size_t N>
struct WipedArray {
    unsigned char bytes[N] = {};
    ~WipedArray() { OPENSSL_cleanse(bytes, N); }
};

// Re-arms the context (null cipher, key and IV keep the ones it was set up with,
// and its direction) and runs all bytes through it, then the final block: padding
// added when enciphering, checked and removed when deciphering.
template <typename Bytes>
std::optional<Bytes> runCipher(EVP_CIPHER_CTX* context, std::span<const unsigned char> bytes)
{
    // The buffer is the input plus one block, and OpenSSL takes int lengths, so the input is
    // capped at INT_MAX minus a block.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) - kBlock)
        return std::nullopt;
    // CBC with padding never writes more than one block beyond the input: 20 input bytes get a
    // 36-byte buffer.
    Bytes out(bytes.size() + kBlock);
    int n = 0;
    int last = 0;
    // Passing -1 as the direction keeps the one the context was set up with. Final writes after
    // the n bytes Update produced.
    if (EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, nullptr, -1) != 1
        || EVP_CipherUpdate(context, out.data(), &n, bytes.data(), static_cast<int>(bytes.size())) != 1
        || EVP_CipherFinal_ex(context, out.data() + n, &last) != 1)
        return std::nullopt;
    // Enciphering 20 bytes: Update gives 16, Final 16, so 32 remain. Deciphering those 32: Update
    // gives 16, Final gives 4 after stripping 12 padding bytes, so 20.
    out.resize(static_cast<std::size_t>(n) + static_cast<std::size_t>(last));
    return out;
}

} // namespace

CipherSettings packageCipherSettings()
{
    CipherSettings settings;
    settings.passPhrase = config::kCipherPassPhrase;
    std::copy(std::begin(config::kCipherSalt), std::end(config::kCipherSalt), settings.salt.begin());
    return settings;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

std::optional<std::vector<unsigned char>> hexDecode(std::string_view text)
{
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    std::vector<unsigned char> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(hexDigitValue(text[2 * i]) * 16 + hexDigitValue(text[2 * i + 1]));
    return bytes;
}

std::string hexEncode(std::span<const unsigned char> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        // The high nibble comes first, matching hexDecode, so 79 becomes "4f".
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0f];
    }
    return text;
}

// Either allocation may yield null; valid() reports it and initCipherContexts refuses such a pair.
CipherContexts::CipherContexts() : m_encryption(EVP_CIPHER_CTX_new()), m_decryption(EVP_CIPHER_CTX_new()) {}

CipherContexts::~CipherContexts()
{
    // EVP_CIPHER_CTX_free wipes the key schedule and takes null.
    EVP_CIPHER_CTX_free(m_encryption);
    EVP_CIPHER_CTX_free(m_decryption);
}

bool initCipherContexts(std::string_view passPhrase, const std::array<unsigned char, 8>& salt,
                        CipherContexts& contexts)
{
    if (!contexts.valid() || passPhrase.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    // These buffers are cleansed on every return, the failed ones included.
    WipedArray<EVP_MAX_KEY_LENGTH> key;
    WipedArray<EVP_MAX_IV_LENGTH> iv;
    const EVP_CIPHER* cipher = EVP_aes_256_cbc();
    int keyLength = EVP_BytesToKey(cipher, EVP_sha1(), salt.data(),
                                   reinterpret_cast<const unsigned char*>(passPhrase.data()),
                                   static_cast<int>(passPhrase.size()), kRounds, key.bytes, iv.bytes);
    // EVP_BytesToKey returns the key length, 0 on failure; anything but the 32 bytes AES-256 needs
    // is rejected.
    if (keyLength != 32)
        return false;
    // Both contexts get the same key and IV, each with its own direction, which runCipher later
    // re-arms without naming the cipher again.
    return EVP_EncryptInit_ex(contexts.encryption(), cipher, nullptr, key.bytes, iv.bytes) == 1
        && EVP_DecryptInit_ex(contexts.decryption(), cipher, nullptr, key.bytes, iv.bytes) == 1;
}

std::optional<SecretBytes> decryptBytes(EVP_CIPHER_CTX* decryption, std::span<const unsigned char> bytes)
{
    return runCipher<SecretBytes>(decryption, bytes);
}

std::optional<std::vector<unsigned char>> encryptBytes(EVP_CIPHER_CTX* encryption,
                                                       std::span<const unsigned char> bytes)
{
    return runCipher<std::vector<unsigned char>>(encryption, bytes);
}

std::optional<std::string> decryptString(std::string_view field, const CipherSettings& settings)
{
    auto cipherText = hexDecode(field);
    if (!cipherText)
        return std::nullopt;
    CipherContexts contexts;
    if (!initCipherContexts(settings.passPhrase, settings.salt, contexts))
        return std::nullopt;
    auto plain = decryptBytes(contexts.decryption(), *cipherText);
    if (!plain)
        return std::nullopt;
    // The writer enciphers the text's own NUL; a field without one ends with its bytes.
    auto end = std::find(plain->begin(), plain->end(), static_cast<unsigned char>('\0'));
    return std::string(plain->begin(), end);
}

std::optional<std::string> decryptString(std::string_view field)
{
    return decryptString(field, packageCipherSettings());
}

std::optional<std::string> encryptString(std::string_view plain, const CipherSettings& settings)
{
    CipherContexts contexts;
    if (!initCipherContexts(settings.passPhrase, settings.salt, contexts))
        return std::nullopt;
    SecretBytes input(plain.begin(), plain.end());
    // The NUL makes n bytes into n + 1: a 15-byte text becomes 16 bytes, gains a full padding
    // block, and gives 32 ciphertext bytes, or 64 digits.
    input.push_back('\0');
    auto cipherText = encryptBytes(contexts.encryption(), input);
    if (!cipherText)
        return std::nullopt;
    return hexEncode(*cipherText);
}

std::optional<std::string> encryptString(std::string_view plain)
{
    return encryptString(plain, packageCipherSettings());
}

} // namespace orv
