// The thin symmetric-cipher layer of the information client: a cryptographic service module is
// attached per operation, a cipher context is made from a key record, and a single input blob is
// encrypted or decrypted into a single output blob. It runs on OpenSSL's EVP interface.
//
// Output blobs are allocated through the attached module's memory functions and released by the
// caller with `appFree`.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cdsa {

// 0 for success, otherwise one of the codes below.
using CdsaReturn = std::uint32_t;

inline constexpr CdsaReturn kOk = 0;
inline constexpr CdsaReturn kErrInitFailed = 0x1001;
inline constexpr CdsaReturn kErrModuleLoadFailed = 0x1002;
inline constexpr CdsaReturn kErrInvalidAlgorithm = 0x1003;
inline constexpr CdsaReturn kErrInvalidKeyLength = 0x1004;
inline constexpr CdsaReturn kErrInvalidIvLength = 0x1005;
inline constexpr CdsaReturn kErrMemory = 0x1006;
inline constexpr CdsaReturn kErrContextFailed = 0x1007;
inline constexpr CdsaReturn kErrEncryptFailed = 0x1008;
inline constexpr CdsaReturn kErrDecryptFailed = 0x1009;
inline constexpr CdsaReturn kErrInvalidInput = 0x100a;

// A length and a pointer to bytes.
struct CdsaData {
    std::uint64_t length = 0;
    std::uint8_t *data = nullptr;
};

enum class CdsaAlgorithm : std::uint32_t { none, aes };

// A raw session key: which algorithm it is for, its size in bits, and its bytes (taken by length,
// never up to a zero byte; a key may end in zero bytes).
struct CdsaKey {
    CdsaAlgorithm algorithm = CdsaAlgorithm::none;
    std::uint32_t logicalSizeInBits = 0;
    CdsaData keyData;
};

// The memory functions a module allocates its output with. The reference argument is ignored.
struct CdsaMemoryFuncs {
    void *(*malloc_func)(std::size_t size, void *ref);
    void (*free_func)(void *block, void *ref);
    void *(*realloc_func)(void *block, std::size_t size, void *ref);
    void *(*calloc_func)(std::size_t count, std::size_t size, void *ref);
};

struct CdsaModule;
// An attached cryptographic service module; null when not attached.
using CdsaCspHandle = CdsaModule *;

struct CdsaContext;
// A cipher context: the module's cipher, the key, the initialisation vector, the direction's state.
using CdsaContextHandle = CdsaContext *;

void *appMalloc(std::size_t size, void *ref);
void appFree(void *block, void *ref);
void *appRealloc(void *block, std::size_t size, void *ref);
void *appCalloc(std::size_t count, std::size_t size, void *ref);

// Initialises the library once per process; a failure is tried again on the next call.
CdsaReturn cssmStartup();
// cssmStartup, then loads the AES-256-CBC cipher module with the memory functions above.
CdsaReturn cdsaCspAttach(CdsaCspHandle *handle);
void cdsaCspDetach(CdsaCspHandle handle);

// A context for the key's algorithm (AES-256 in CBC mode with PKCS#7 padding) with the 16-byte
// initialisation vector. Refuses keys of other algorithms and keys or vectors of another length.
CdsaReturn genCryptHandle(CdsaCspHandle handle, const CdsaKey &key, const CdsaData &iv, CdsaContextHandle *context);
void deleteCryptHandle(CdsaContextHandle context);

// Encrypts (decrypts) `in` into a new output blob. On success the caller owns `out->data` (freed
// with appFree); the decrypted output has room for one zero byte after its length, which is zero.
// On failure `out` is empty.
CdsaReturn cdsaEncrypt(CdsaCspHandle handle, const CdsaKey &key, const CdsaData &iv, const CdsaData &in, CdsaData *out);
CdsaReturn cdsaDecrypt(CdsaCspHandle handle, const CdsaKey &key, const CdsaData &iv, const CdsaData &in, CdsaData *out);

// Writes "label: text of the code (code)" to standard error.
void cssmPerror(const char *label, CdsaReturn code);
// The text of a code.
const char *cssmErrorText(CdsaReturn code);

} // namespace cdsa
