/*
 * Turns a hexadecimal login job option into plain text by DES-CBC deciphering it under a key and
 * vector, each given as 16 hex digits. The overload without a key reads both from the package
 * settings, converts them with desBlockFromHex and passes them to the keyed overload. The keyed
 * overload hex-decodes the option, calls desCbcDecrypt and keeps the text up to the first NUL.
 * desCbcDecrypt builds a fresh OpenSSL library context with its providers on each call; unique_ptr
 * deleters release every object on each return path. Key, vector, ciphertext bytes and plain text
 * are wiped with OPENSSL_cleanse once they are no longer needed.
 */
#include "filters/raster/LoginCipher.h"

#include "orv/BuildConfig.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>

namespace orv::raster {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// DES lives in OpenSSL's legacy provider; it is loaded into a library context
// of our own so the process-wide default context stays as the system set it.
struct LibCtxFree {
    void operator()(OSSL_LIB_CTX* c) const { OSSL_LIB_CTX_free(c); }
};
struct ProviderUnload {
    void operator()(OSSL_PROVIDER* p) const { OSSL_PROVIDER_unload(p); }
};
struct CipherFree {
    void operator()(EVP_CIPHER* c) const { EVP_CIPHER_free(c); }
};
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

// Wipes a buffer that held key material or plain text before it is released.
template <typename Container>
void wipe(Container& c)
{
    if (!c.empty())
        OPENSSL_cleanse(c.data(), c.size());
}

} // namespace

std::optional<DesBlock> desBlockFromHex(std::string_view hex)
{
    if (hex.size() != 16)
        return std::nullopt;
    for (char c : hex)
        if (!isHexDigit(c))
            return std::nullopt;
    DesBlock block{};
    // Each pair of digits, high digit first, gives one byte; for example "1f" at positions 0 and 1
    // gives 1*16+15 = 31 in block[0].
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(hexDigitValue(hex[2 * i]) * 16 + hexDigitValue(hex[2 * i + 1]));
    return block;
}

std::optional<std::vector<std::uint8_t>> desCbcDecrypt(const std::vector<std::uint8_t>& cipherText,
                                                       const DesBlock& key, const DesBlock& iv)
{
    // With padding off, DES-CBC takes only whole 8-byte blocks. The 1 MiB cap also keeps the size
    // within the int that the update call takes.
    if (cipherText.empty() || cipherText.size() % 8 != 0 || cipherText.size() > (1u << 20))
        return std::nullopt;
    std::unique_ptr<OSSL_LIB_CTX, LibCtxFree> lib(OSSL_LIB_CTX_new());
    if (!lib)
        return std::nullopt;
    std::unique_ptr<OSSL_PROVIDER, ProviderUnload> legacy(OSSL_PROVIDER_load(lib.get(), "legacy"));
    std::unique_ptr<OSSL_PROVIDER, ProviderUnload> base(OSSL_PROVIDER_load(lib.get(), "default"));
    // If either provider fails to load, nothing is deciphered and no value is returned.
    if (!legacy || !base)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER, CipherFree> des(EVP_CIPHER_fetch(lib.get(), "DES-CBC", nullptr));
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!des || !ctx)
        return std::nullopt;

    // One block of room is added beyond the input. With padding off, the final call adds no bytes,
    // so the output is as long as the input.
    std::vector<std::uint8_t> plain(cipherText.size() + 8);
    int outLen = 0;
    int finalLen = 0;
    // Padding is switched off after the init call, so the last block is neither checked nor
    // stripped. The && chain stops at the first step that fails.
    bool ok = EVP_DecryptInit_ex2(ctx.get(), des.get(), key.data(), iv.data(), nullptr) == 1
        && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1
        && EVP_DecryptUpdate(ctx.get(), plain.data(), &outLen, cipherText.data(),
                             static_cast<int>(cipherText.size())) == 1
        && EVP_DecryptFinal_ex(ctx.get(), plain.data() + outLen, &finalLen) == 1;
    if (!ok) {
        // The buffer may hold partly deciphered text, so it is wiped before it is released.
        wipe(plain);
        return std::nullopt;
    }
    plain.resize(static_cast<std::size_t>(outLen + finalLen));
    return plain;
}

std::optional<std::string> loginOptionDecipher(std::string_view hex, const DesBlock& key, const DesBlock& iv)
{
    auto bytes = hexDecode(hex);
    if (!bytes)
        return std::nullopt;
    auto plain = desCbcDecrypt(*bytes, key, iv);
    wipe(*bytes);
    if (!plain)
        return std::nullopt;
    std::string text;
    // Only the bytes before the first NUL are kept, which drops any zero fill in the last block;
    // for example, 16 bytes holding "secret" and ten zeros give "secret".
    for (std::uint8_t b : *plain) {
        if (b == 0)
            break;
        text += static_cast<char>(b);
    }
    wipe(*plain);
    // A plain text whose first byte is NUL counts as no login at all.
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<std::string> loginOptionDecipher(std::string_view hex)
{
    auto key = desBlockFromHex(config::kLoginDesKeyHex);
    auto iv = desBlockFromHex(config::kLoginDesIvHex);
    // If either setting is not exactly 16 hex digits, no value is returned.
    if (!key || !iv)
        return std::nullopt;
    auto text = loginOptionDecipher(hex, *key, *iv);
    wipe(*key);
    wipe(*iv);
    return text;
}

} // namespace orv::raster
