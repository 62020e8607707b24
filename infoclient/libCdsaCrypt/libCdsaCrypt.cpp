/*
 * Wraps OpenSSL's AES-256-CBC in a handle interface. Attaching fetches the cipher and the memory
 * functions into a module. Each encrypt or decrypt makes a short-lived context from key and
 * vector, runs one update and one final pass, and frees the context. Output buffers come from the
 * module's memory functions and end in an extra zero byte, and a failed call leaves the output
 * empty.
 */
#include "libCdsaCrypt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace cdsa {

struct CdsaModule {
    EVP_CIPHER *cipher = nullptr;
    CdsaMemoryFuncs memory{};
};

struct CdsaContext {
    EVP_CIPHER_CTX *cipherContext = nullptr;
    CdsaModule *module = nullptr;
    // These point at the caller's key and vector bytes rather than copies, so those bytes must
    // outlive the context.
    const std::uint8_t *key = nullptr;
    const std::uint8_t *iv = nullptr;
};

namespace {

constexpr const char *kCipherName = "AES-256-CBC";
constexpr std::uint64_t kKeyLength = 32;
constexpr std::uint64_t kIvLength = 16;
constexpr std::uint64_t kBlockLength = 16;

// Set only after a successful initialisation, so a failure is retried on the next call.
bool cssmInitd = false;

struct ErrorRow {
    CdsaReturn code;
    const char *text;
};

constexpr ErrorRow kErrorTexts[] = {
    {kOk, "no error"},
    {kErrInitFailed, "the cryptographic library could not be initialised"},
    {kErrModuleLoadFailed, "the cipher module could not be loaded"},
    {kErrInvalidAlgorithm, "the key is not for the context's algorithm"},
    {kErrInvalidKeyLength, "the key does not have the algorithm's length"},
    {kErrInvalidIvLength, "the initialisation vector does not have the block length"},
    {kErrMemory, "out of memory"},
    {kErrContextFailed, "the cipher context could not be created"},
    {kErrEncryptFailed, "encryption failed"},
    {kErrDecryptFailed, "decryption failed (wrong key, vector or padding)"},
    {kErrInvalidInput, "the input blob is invalid"},
};

struct ContextDeleter {
    void operator()(CdsaContext *context) const { deleteCryptHandle(context); }
};
using ContextPtr = std::unique_ptr<CdsaContext, ContextDeleter>;

enum class Direction { encrypt, decrypt };

// One pass of the cipher over the whole input: the bytes processed by the update step, then the
// remainder of the final step appended to them.
CdsaReturn runCipher(Direction direction, CdsaCspHandle handle, const CdsaKey &key, const CdsaData &iv,
    const CdsaData &in, CdsaData *out)
{
    if (out == nullptr)
        return kErrInvalidInput;
    *out = CdsaData{};
    // EVP lengths are int and the output may exceed the input by a block, so inputs near INT_MAX
    // are refused before any cast.
    if (handle == nullptr || (in.length > 0 && in.data == nullptr) || in.length > INT_MAX - 2 * kBlockLength)
        return kErrInvalidInput;

    CdsaContextHandle raw = nullptr;
    if (const CdsaReturn code = genCryptHandle(handle, key, iv, &raw); code != kOk)
        return code;
    // ContextDeleter frees the context on every return path below.
    const ContextPtr context{raw};
    const bool encrypting = direction == Direction::encrypt;
    if (EVP_CipherInit_ex2(context->cipherContext, handle->cipher, context->key, context->iv, encrypting ? 1 : 0,
            nullptr) != 1)
        return kErrContextFailed;

    const CdsaMemoryFuncs &memory = handle->memory;
    // Room for the processed bytes, a block of remainder and the zero a decrypted text ends with.
    const std::size_t capacity = static_cast<std::size_t>(in.length + kBlockLength + 1);
    auto *buffer = static_cast<std::uint8_t *>(memory.calloc_func(capacity, 1, nullptr));
    if (buffer == nullptr)
        return kErrMemory;
    const CdsaReturn failure = encrypting ? kErrEncryptFailed : kErrDecryptFailed;

    int processed = 0;
    const std::uint8_t empty = 0;
    // Empty input is passed as a pointer to a local byte rather than null. Encrypting zero bytes
    // still yields one 16-byte padding block.
    if (EVP_CipherUpdate(context->cipherContext, buffer, &processed, in.length > 0 ? in.data : &empty,
            static_cast<int>(in.length)) != 1) {
        memory.free_func(buffer, nullptr);
        return failure;
    }
    auto *remainder = static_cast<std::uint8_t *>(memory.malloc_func(kBlockLength, nullptr));
    if (remainder == nullptr) {
        memory.free_func(buffer, nullptr);
        return kErrMemory;
    }
    int remainderLength = 0;
    // The final step adds padding when encrypting, and checks and strips it when decrypting, so
    // bad padding fails here.
    if (EVP_CipherFinal_ex(context->cipherContext, remainder, &remainderLength) != 1) {
        memory.free_func(remainder, nullptr);
        memory.free_func(buffer, nullptr);
        return failure;
    }
    // Example: decrypting 32 bytes of a 20-byte text, the update gives 16, the final step gives 4,
    // the total is 20, and the zero goes at index 20.
    const std::size_t total = static_cast<std::size_t>(processed) + static_cast<std::size_t>(remainderLength);
    if (remainderLength > 0) {
        // The buffer is resized to exactly total plus the zero. When the final step adds nothing,
        // the larger first buffer is kept.
        auto *grown = static_cast<std::uint8_t *>(memory.realloc_func(buffer, total + 1, nullptr));
        if (grown == nullptr) {
            memory.free_func(remainder, nullptr);
            memory.free_func(buffer, nullptr);
            return kErrMemory;
        }
        buffer = grown;
        std::memcpy(buffer + processed, remainder, static_cast<std::size_t>(remainderLength));
    }
    memory.free_func(remainder, nullptr);
    // The zero makes decrypted text usable as a C string, and length does not count it.
    buffer[total] = 0;
    out->data = buffer;
    out->length = total;
    return kOk;
}

} // namespace

void *appMalloc(std::size_t size, void *) { return std::malloc(size); }
void appFree(void *block, void *) { std::free(block); }
void *appRealloc(void *block, std::size_t size, void *) { return std::realloc(block, size); }
void *appCalloc(std::size_t count, std::size_t size, void *) { return std::calloc(count, size); }

CdsaReturn cssmStartup()
{
    if (cssmInitd)
        return kOk;
    if (OPENSSL_init_crypto(0, nullptr) != 1)
        return kErrInitFailed;
    cssmInitd = true;
    return kOk;
}

CdsaReturn cdsaCspAttach(CdsaCspHandle *handle)
{
    if (handle == nullptr)
        return kErrInvalidInput;
    *handle = nullptr;
    if (const CdsaReturn code = cssmStartup(); code != kOk)
        return code;
    // The cipher is fetched once per attach and released by cdsaCspDetach, or released here if the
    // module cannot be made.
    EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, kCipherName, nullptr);
    if (cipher == nullptr)
        return kErrModuleLoadFailed;
    auto *module = new (std::nothrow) CdsaModule{cipher, {appMalloc, appFree, appRealloc, appCalloc}};
    if (module == nullptr) {
        EVP_CIPHER_free(cipher);
        return kErrMemory;
    }
    *handle = module;
    return kOk;
}

void cdsaCspDetach(CdsaCspHandle handle)
{
    if (handle == nullptr)
        return;
    EVP_CIPHER_free(handle->cipher);
    delete handle;
}

CdsaReturn genCryptHandle(CdsaCspHandle handle, const CdsaKey &key, const CdsaData &iv, CdsaContextHandle *context)
{
    if (context == nullptr || handle == nullptr)
        return kErrInvalidInput;
    *context = nullptr;
    if (key.algorithm != CdsaAlgorithm::aes)
        return kErrInvalidAlgorithm;
    // The key must be 32 bytes and declare 256 bits, and the vector must be 16 bytes.
    if (key.keyData.data == nullptr || key.keyData.length != kKeyLength || key.logicalSizeInBits != kKeyLength * 8)
        return kErrInvalidKeyLength;
    if (iv.data == nullptr || iv.length != kIvLength)
        return kErrInvalidIvLength;
    EVP_CIPHER_CTX *cipherContext = EVP_CIPHER_CTX_new();
    if (cipherContext == nullptr)
        return kErrContextFailed;
    auto *made = new (std::nothrow) CdsaContext{cipherContext, handle, key.keyData.data, iv.data};
    if (made == nullptr) {
        EVP_CIPHER_CTX_free(cipherContext);
        return kErrMemory;
    }
    *context = made;
    return kOk;
}

void deleteCryptHandle(CdsaContextHandle context)
{
    if (context == nullptr)
        return;
    EVP_CIPHER_CTX_free(context->cipherContext);
    delete context;
}

CdsaReturn cdsaEncrypt(CdsaCspHandle handle, const CdsaKey &key, const CdsaData &iv, const CdsaData &in, CdsaData *out)
{
    return runCipher(Direction::encrypt, handle, key, iv, in, out);
}

CdsaReturn cdsaDecrypt(CdsaCspHandle handle, const CdsaKey &key, const CdsaData &iv, const CdsaData &in, CdsaData *out)
{
    return runCipher(Direction::decrypt, handle, key, iv, in, out);
}

const char *cssmErrorText(CdsaReturn code)
{
    // Codes not in the table give "unknown error".
    for (const ErrorRow &row : kErrorTexts)
        if (row.code == code)
            return row.text;
    return "unknown error";
}

void cssmPerror(const char *label, CdsaReturn code)
{
    // Prints "label: text (code)" to standard error.
    std::fprintf(stderr, "%s: %s (%u)\n", label, cssmErrorText(code), static_cast<unsigned>(code));
}

} // namespace cdsa
