// For one scope, this thread's OpenSSL calls see a library context holding
// only the null provider, so every digest and KDF fetch fails, which is how
// the failure paths of code over libcrypto are reached in tests.
#pragma once

#include <openssl/crypto.h>
#include <openssl/provider.h>

#include <stdexcept>

namespace orvane::testing {

class NoOpensslAlgorithms {
public:
    NoOpensslAlgorithms() : ctx_(OSSL_LIB_CTX_new()) {
        // A context with no provider loaded falls back to the default one.
        if (ctx_) null_ = OSSL_PROVIDER_load(ctx_, "null");
        if (!ctx_ || !null_) throw std::runtime_error("cannot make an empty OpenSSL library context");
        previous_ = OSSL_LIB_CTX_set0_default(ctx_);
    }
    ~NoOpensslAlgorithms() {
        OSSL_LIB_CTX_set0_default(previous_);
        OSSL_PROVIDER_unload(null_);
        OSSL_LIB_CTX_free(ctx_);
    }
    NoOpensslAlgorithms(const NoOpensslAlgorithms&) = delete;
    NoOpensslAlgorithms& operator=(const NoOpensslAlgorithms&) = delete;

private:
    OSSL_LIB_CTX* ctx_ = nullptr;
    OSSL_PROVIDER* null_ = nullptr;
    OSSL_LIB_CTX* previous_ = nullptr;
};

}  // namespace orvane::testing
