/*
 * Computes an MD5 digest through the CryptoAPI, with one provider context acquired for the whole
 * process and each hash object released by its handle wrapper on every return.
 */
#include "platform/md5.h"

#include <windows.h>
#include <wincrypt.h>

#include "platform/handles.h"

namespace platform::crypto {

namespace {
void releaseProvider(HCRYPTPROV p) { CryptReleaseContext(p, 0); }
void destroyHash(HCRYPTHASH h) { CryptDestroyHash(h); }
using UniqueProvider = win::UniqueHandle<HCRYPTPROV, releaseProvider>;
using UniqueHash = win::UniqueHandle<HCRYPTHASH, destroyHash>;
}  // namespace

std::optional<std::string> md5(std::string_view bytes) {
    // Acquiring a provider loads it (milliseconds under Wine); one serves the whole process.
    static const UniqueProvider provider = [] {
        UniqueProvider p;
        if (!CryptAcquireContextW(p.put(), nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT | CRYPT_SILENT)) p.reset();
        return p;
    }();
    if (!provider) return std::nullopt;
    UniqueHash hash;
    if (!CryptCreateHash(provider.get(), CALG_MD5, 0, 0, hash.put())) return std::nullopt;
    if (!CryptHashData(hash.get(), reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0))
        return std::nullopt;
    // The digest is returned as 16 raw bytes, not as hex text, and any other reported size counts
    // as failure.
    std::string digest(16, '\0');
    DWORD size = 16;
    if (!CryptGetHashParam(hash.get(), HP_HASHVAL, reinterpret_cast<BYTE*>(digest.data()), &size, 0) || size != 16)
        return std::nullopt;
    return digest;
}

}  // namespace platform::crypto
