// Every fixed label and marker that the vault binds into MACs, signatures,
// derivations and associated data. Constants only; safe from any thread.
// These values are part of every stored vault and every sealed row: they can
// never change once a vault exists.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace orvane::vault::labels {

// Key check values and the data-key seal.
inline constexpr std::string_view KCV_LABEL = "orvane-dekkcv";
// The version is part of the text, so a changed scheme can take a new label beside this one while
// data made under the old label still checks out.
inline constexpr std::string_view ARK_KCV_LABEL = "orvane-ark-kcv-v1";
// A bare word without the program prefix or a version, because it is one field of a joined context
// and not a whole label.
inline constexpr std::string_view DEK_WRAP_MARKER = "dek";
inline constexpr std::string_view RECOVERY_KEY_LABEL = "orvane-recovery-v1";

// Identities.
inline constexpr std::string_view IDENTITY_WRAP_LABEL = "orvane-identity-wrap-v1";
inline constexpr std::string_view DEVICE_CERT_LABEL = "orvane-device-cert-v1";
inline constexpr std::string_view ACCOUNT_SAFETY_LABEL = "orvane-account-safety-v1";
inline constexpr std::string_view KIT_PROOF_LABEL = "orvane-kit-proof-v1";

// Sync rows and operations.
inline constexpr std::string_view DEVICE_MAC_LABEL = "orvane-device-mac-v1";
inline constexpr std::string_view ACCOUNT_MAC_LABEL = "orvane-account-mac-v1";
inline constexpr std::string_view DEVICE_NAME_LABEL = "orvane-device-name-v1";
inline constexpr std::string_view OP_SIG_LABEL = "orvane-op-sig-v1";
inline constexpr std::string_view LIST_KEY_MARKER = "lkey";

// Device linking.
inline constexpr std::string_view LINK_TRANSCRIPT_LABEL = "orvane-link-transcript-v1";
inline constexpr std::string_view LINK_KEY_LABEL = "orvane-link-v1";
inline constexpr std::string_view LINK_CONFIRM_LABEL = "orvane-link-confirm-v1";
inline constexpr std::string_view LINK_SEAL_LABEL = "orvane-link-seal-v1";
inline constexpr std::string_view LINK_SEAL_SIG_LABEL = "orvane-link-seal-sig-v1";
inline constexpr std::string_view LINK_PAKE_IDENTITY_NEW = "orvane-new";
inline constexpr std::string_view LINK_PAKE_IDENTITY_EXISTING = "orvane-existing";

// SPAKE2 over the Ed25519 group (see spake2.hpp for the construction).
inline constexpr std::string_view SPAKE2_M_SEED = "orvane-spake2-M-v1";
// SPAKE2 blinds one side's share with M and the other's with N. The two seeds differ so that they
// name two separate points, and both devices need exactly these texts to reach the same key.
inline constexpr std::string_view SPAKE2_N_SEED = "orvane-spake2-N-v1";
inline constexpr std::string_view SPAKE2_PASSWORD_LABEL = "orvane-spake2-pw-v1";
inline constexpr std::string_view SPAKE2_KEY_LABEL = "orvane-spake2-key-v1";

// Shared lists, rosters, invites.
inline constexpr std::string_view SHARE_SEAL_LABEL = "orvane-share-seal-v1";
inline constexpr std::string_view SHARE_SEAL_CTX_LABEL = "orvane-share-seal-ctx-v1";
inline constexpr std::string_view SHARE_SEAL_SIG_LABEL = "orvane-share-seal-sig-v1";
inline constexpr std::string_view SHARE_OP_LABEL = "orvane-share-op-v1";
inline constexpr std::string_view SHARE_OP_SIG_LABEL = "orvane-share-op-sig-v1";
inline constexpr std::string_view ROSTER_LABEL = "orvane-roster-v1";
inline constexpr std::string_view INVITE_LABEL = "orvane-invite-v1";
// The bundle key, the proof and the joiner binding all come from one secret and one invite id.
// Separate labels keep the results unrelated, so presenting the proof does not give away the key
// that opens the bundle.
inline constexpr std::string_view INVITE_PROOF_LABEL = "orvane-invite-proof-v1";
inline constexpr std::string_view INVITE_BIND_LABEL = "orvane-invite-bind-v1";
inline constexpr std::string_view INVITE_SEAL_LABEL = "orvane-invite-seal-v1";
inline constexpr std::string_view INVITE_BUNDLE_LABEL = "orvane-invite-bundle-v1";

// Export keys.
inline constexpr std::string_view EXPORT_KEY_LABEL = "orvane-export-v1";
inline constexpr std::string_view EXPORT_HISTORY_MARKER = "export-history";

// The element count is deduced from the initializers. A label takes part in the two loops below by
// being listed here; declaring the constant is not enough.
inline constexpr std::array ALL = {
    KCV_LABEL, ARK_KCV_LABEL, DEK_WRAP_MARKER, RECOVERY_KEY_LABEL,
    IDENTITY_WRAP_LABEL, DEVICE_CERT_LABEL, ACCOUNT_SAFETY_LABEL,
    DEVICE_MAC_LABEL, ACCOUNT_MAC_LABEL, DEVICE_NAME_LABEL, OP_SIG_LABEL, LIST_KEY_MARKER,
    LINK_TRANSCRIPT_LABEL, LINK_KEY_LABEL, LINK_CONFIRM_LABEL, LINK_SEAL_LABEL,
    LINK_SEAL_SIG_LABEL, LINK_PAKE_IDENTITY_NEW, LINK_PAKE_IDENTITY_EXISTING,
    SPAKE2_M_SEED, SPAKE2_N_SEED, SPAKE2_PASSWORD_LABEL, SPAKE2_KEY_LABEL,
    SHARE_SEAL_LABEL, SHARE_SEAL_CTX_LABEL, SHARE_SEAL_SIG_LABEL, SHARE_OP_LABEL,
    SHARE_OP_SIG_LABEL, ROSTER_LABEL, INVITE_LABEL, INVITE_PROOF_LABEL, INVITE_BIND_LABEL,
    INVITE_SEAL_LABEL, INVITE_BUNDLE_LABEL, EXPORT_KEY_LABEL, EXPORT_HISTORY_MARKER,
};

namespace detail {
// Accepts 0x21 to 0x7e, which shuts out NUL, blank and DEL (0x7f). A byte of 0x80 or more fails
// whether char is signed or not: as a signed value it is negative and below 0x21, as an unsigned
// one it is above 0x7e.
constexpr bool printable_ascii(std::string_view s) {
    for (char c : s)
        if (c < 0x21 || c > 0x7e) return false;
    // The loop does not run for an empty text, so emptiness has to be refused here.
    return !s.empty();
}
// Compares each unordered pair once, by whole content; j starts at i + 1 so that no entry meets
// itself. With 36 entries that is 630 comparisons, done by the compiler and free at run time.
constexpr bool all_distinct() {
    for (std::size_t i = 0; i < ALL.size(); ++i)
        for (std::size_t j = i + 1; j < ALL.size(); ++j)
            if (ALL[i] == ALL[j]) return false;
    return true;
}
constexpr bool all_printable() {
    // Stops at the first bad entry, and the assertion that uses the result does not say which one
    // it was.
    for (auto l : ALL)
        if (!printable_ascii(l)) return false;
    return true;
}
}  // namespace detail

// The size leaves out the literal's closing NUL: 7 characters of "orvane-" and 6 of "dekkcv" make
// 13. A dropped or added character stops the build, while an edit of equal length, such as v1 to
// v2, does not.
static_assert(KCV_LABEL.size() == 13);
static_assert(ARK_KCV_LABEL.size() == 17);
static_assert(DEK_WRAP_MARKER.size() == 3);
static_assert(RECOVERY_KEY_LABEL.size() == 18);
static_assert(IDENTITY_WRAP_LABEL.size() == 23);
static_assert(DEVICE_CERT_LABEL.size() == 21);
static_assert(ACCOUNT_SAFETY_LABEL.size() == 24);
static_assert(DEVICE_MAC_LABEL.size() == 20);
static_assert(ACCOUNT_MAC_LABEL.size() == 21);
static_assert(DEVICE_NAME_LABEL.size() == 21);
static_assert(OP_SIG_LABEL.size() == 16);
static_assert(LIST_KEY_MARKER.size() == 4);
static_assert(LINK_TRANSCRIPT_LABEL.size() == 25);
static_assert(LINK_KEY_LABEL.size() == 14);
static_assert(LINK_CONFIRM_LABEL.size() == 22);
static_assert(LINK_SEAL_LABEL.size() == 19);
static_assert(LINK_SEAL_SIG_LABEL.size() == 23);
static_assert(LINK_PAKE_IDENTITY_NEW.size() == 10);
static_assert(LINK_PAKE_IDENTITY_EXISTING.size() == 15);
static_assert(SHARE_SEAL_LABEL.size() == 20);
// Equal sizes are no clash: this label and the next both have 24 characters and differ only in
// "ctx" and "sig".
static_assert(SHARE_SEAL_CTX_LABEL.size() == 24);
static_assert(SHARE_SEAL_SIG_LABEL.size() == 24);
static_assert(SHARE_OP_LABEL.size() == 18);
static_assert(SHARE_OP_SIG_LABEL.size() == 22);
static_assert(ROSTER_LABEL.size() == 16);
static_assert(INVITE_LABEL.size() == 16);
static_assert(INVITE_PROOF_LABEL.size() == 22);
static_assert(INVITE_BIND_LABEL.size() == 21);
static_assert(INVITE_SEAL_LABEL.size() == 21);
static_assert(INVITE_BUNDLE_LABEL.size() == 23);
static_assert(EXPORT_KEY_LABEL.size() == 16);
static_assert(EXPORT_HISTORY_MARKER.size() == 14);
// Printable ASCII: no NUL (frames) and no blank; the markers sit inside
// "|"-joined contexts and must not hold the separator.
static_assert(detail::all_printable(), "labels are printable ASCII");
// The separator is 0x7c and passes printable_ascii, so it needs its own check. A marker holding it
// would read as two fields of the context.
static_assert(DEK_WRAP_MARKER.find('|') == std::string_view::npos);
static_assert(LIST_KEY_MARKER.find('|') == std::string_view::npos);
static_assert(EXPORT_HISTORY_MARKER.find('|') == std::string_view::npos);
// If two uses shared a label, a MAC or signature made for one could be accepted for the other.
static_assert(detail::all_distinct(), "every label is distinct");

}  // namespace orvane::vault::labels
