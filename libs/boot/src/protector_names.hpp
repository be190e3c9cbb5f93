// How the log names a protector: for what holds the key on Linux, not the
// vault file's format tag.
#pragma once

#include <string_view>

#include "orvane/vault/vault_file.hpp"

namespace orvane::boot {

inline std::string_view protector_log_name(const vault::ProtectorKind& kind) {
    switch (kind.tag()) {
        // The per-user key in the login keyring, else in a private file.
        case vault::ProtectorKind::Tag::dpapi: return "key store";
        case vault::ProtectorKind::Tag::recovery: return "recovery code";
        default: return kind.text();
    }
}

}  // namespace orvane::boot
