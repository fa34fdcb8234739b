#pragma once

// Stored-password fields: a login name or password with its terminating NUL,
// enciphered with AES-256-CBC under a key and IV derived (EVP_BytesToKey, SHA-1,
// 5 rounds) from a pass phrase and an 8-byte salt, stored as lower-case
// hexadecimal text. The filters decipher, the settings application enciphers;
// both must use the same pass phrase and salt. The scheme keeps the fields from
// casual reading only: anyone who can read the file and the program can read them.

#include <openssl/crypto.h>
#include <openssl/types.h>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// An allocator that wipes memory before giving it back, for plain text and keys.
template <typename T>
struct CleansingAllocator {
    using value_type = T;
    CleansingAllocator() = default;
    template <typename U>
    CleansingAllocator(const CleansingAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept
    {
        OPENSSL_cleanse(p, n * sizeof(T));
        std::allocator<T>().deallocate(p, n);
    }
    template <typename U>
    bool operator==(const CleansingAllocator<U>&) const noexcept
    {
        return true;
    }
};

// Bytes that are wiped when released (also when the vector grows).
using SecretBytes = std::vector<unsigned char, CleansingAllocator<unsigned char>>;

// Pass phrase and salt of the cipher.
struct CipherSettings {
    std::string passPhrase;
    std::array<unsigned char, 8> salt{};
};

// The package's values (ORV_CIPHER_PASSPHRASE, ORV_CIPHER_SALT).
CipherSettings packageCipherSettings();

// "0"-"9" give 0-9, "a"-"f" and "A"-"F" give 10-15, every other character 0.
int hexDigitValue(char c);

// Decodes hexadecimal text, two digits per byte; the byte count is half the
// text's length. An empty text or one of odd length gives no value; characters
// that are not hexadecimal digits count as 0.
std::optional<std::vector<unsigned char>> hexDecode(std::string_view text);

// Hexadecimal digits of the stored field of a text of textBytes bytes: the text
// and its NUL, padded to whole 16-byte blocks.
constexpr std::size_t storedFieldDigits(std::size_t textBytes)
{
    return 2 * 16 * ((textBytes + 1) / 16 + 1);
}

// How much of a stored login field the filters read: one digit more than the
// field of a 1023-byte text (their longest login value). A longer field is cut
// to this odd length, which never deciphers, so it gives no login rather than
// a login deciphered from part of a field.
inline constexpr std::size_t kLoginFieldReadLimit = storedFieldDigits(1023) + 1;

// Every byte as two lower-case hexadecimal digits, in order.
std::string hexEncode(std::span<const unsigned char> bytes);

// An encryption and a decryption context, freed on every path out.
class CipherContexts {
public:
    CipherContexts();
    ~CipherContexts();
    CipherContexts(const CipherContexts&) = delete;
    CipherContexts& operator=(const CipherContexts&) = delete;

    // False when either context could not be made.
    bool valid() const { return m_encryption && m_decryption; }
    EVP_CIPHER_CTX* encryption() const { return m_encryption; }
    EVP_CIPHER_CTX* decryption() const { return m_decryption; }

private:
    EVP_CIPHER_CTX* m_encryption;
    EVP_CIPHER_CTX* m_decryption;
};

// Derives key and IV from the pass phrase and salt and arms both contexts for
// AES-256-CBC with them. False when the derivation or the set-up fails.
bool initCipherContexts(std::string_view passPhrase, const std::array<unsigned char, 8>& salt,
                        CipherContexts& contexts);

// Re-arms the decryption context with its key and IV and deciphers the bytes;
// no value when the padding check (or anything else) fails.
std::optional<SecretBytes> decryptBytes(EVP_CIPHER_CTX* decryption, std::span<const unsigned char> bytes);

// Re-arms the encryption context with its key and IV and enciphers the bytes,
// adding 1 to 16 bytes of padding.
std::optional<std::vector<unsigned char>> encryptBytes(EVP_CIPHER_CTX* encryption,
                                                       std::span<const unsigned char> bytes);

// Deciphers a stored-password field (lower- or upper-case hexadecimal text of
// AES-256-CBC ciphertext) with the package's pass phrase and salt. No value for
// an empty, odd-length or undecipherable field. The text ends at its first NUL
// or at the end of the deciphered bytes, whichever comes first.
std::optional<std::string> decryptString(std::string_view field);
std::optional<std::string> decryptString(std::string_view field, const CipherSettings& settings);

// Enciphers a text (with its terminating NUL) into a stored-password field:
// n bytes give 16 * ((n + 1) / 16 + 1) ciphertext bytes as twice as many
// lower-case hexadecimal digits. No value when the key set-up fails.
std::optional<std::string> encryptString(std::string_view plain);
std::optional<std::string> encryptString(std::string_view plain, const CipherSettings& settings);

} // namespace orv
