// Opening a whole age file in one call, for tests: the header read, the file
// key unwrapped and the header MAC checked before the payload is decrypted,
// as the program's own readers do step by step.
#pragma once

#include <cstddef>
#include <span>

#include "orvane/archive/age.hpp"

namespace orvane::archive::age {

inline base::Result<base::SecretBuffer, Error> decrypt(ByteView file, std::span<const base::SecretBuffer> identities,
                                                       std::size_t max_plaintext) {
    Header header = TRY(parse_header(file));
    base::SecretBuffer file_key = TRY(unwrap_with_identities(header, identities));
    TRY(check_header_mac(header, file, file_key));
    return decrypt_payload(file_key, file.subspan(header.bytes), max_plaintext);
}

inline base::Result<base::SecretBuffer, Error> decrypt(ByteView file, const base::SecretString& passphrase,
                                                       std::size_t max_plaintext) {
    Header header = TRY(parse_header(file));
    base::SecretBuffer file_key = TRY(unwrap_with_passphrase(header, passphrase));
    TRY(check_header_mac(header, file, file_key));
    return decrypt_payload(file_key, file.subspan(header.bytes), max_plaintext);
}

}  // namespace orvane::archive::age
