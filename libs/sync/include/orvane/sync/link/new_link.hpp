// The new computer's half of a device link: it opens a request with a fresh
// identity and an 8-digit code for the user to type on a computer already in
// the account, answers that computer's SPAKE2 and ML-KEM messages with a key
// confirmation, and takes the ARK only when every check on the approved row
// holds: the seal opens under the link key, the ARK matches the account's
// check value and opens the account row's MAC, and the sealer is a current,
// unrevoked computer of the account whose signature verifies. A refused code
// or a failed check starts another request; a link makes at most three.
// One object per process, driven by the sync engine's cycle and the link
// commands under one lock; blocking.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "orvane/sync/link/link_requests.hpp"
#include "orvane/vault/identity.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::sync::link {

struct LinkStart {
    std::string request_id;
    base::SecretString code;
    std::uint32_t attempt = 0;
    vault::Instant created;
};

// What a verified approval hands over for the adoption of the account keys.
struct LinkedKeys {
    vault::Key ark;
    AccountRow account;
    vault::ProtectorEntry recovery_entry;
    // Made for a link by code: this computer's sync keys from now on. None
    // with the Recovery Kit: the computer keeps its own.
    std::optional<vault::Identity> device_keys;
};

struct LinkStep {
    enum class Kind { waiting, confirmed, restarted, linked, ended };
    Kind kind = Kind::waiting;
    std::optional<LinkStart> restarted;     // a new code to show
    std::optional<LinkedKeys> linked;
    std::string code;                       // ended: the page's code
};

// The values the link key was derived from, kept for a repeated pass.
struct DerivedLink {
    vault::Key link_key;
    vault::LinkTranscript transcript;
    std::string sealer_device_id;
};

// The checks on an approved row, in order; the first failing one's reason.
std::expected<LinkedKeys, std::string> verify_link_approval(const LinkRequestRow& row, std::string_view request_id,
                                                            std::string_view device_id,
                                                            const std::optional<DerivedLink>& derived,
                                                            const AccountRow& account,
                                                            const std::vector<DeviceRow>& devices);

// The open request's id kept past this run (meta `link_pending`), so that
// the first start of the next run withdraws a request a quit or a crash
// left behind. One per process; the texts of its failures are database
// errors.
struct PendingRequestMemo {
    std::function<std::expected<std::optional<std::string>, std::string>()> read;
    std::function<std::expected<void, std::string>(std::string_view)> write;
    bool clean_last_run = true;
};

class NewComputerLink {
public:
    NewComputerLink(LinkParty party, std::string device_name, PendingRequestMemo* memo = nullptr)
        : p_(std::move(party)), name_(std::move(device_name)), memo_(memo) {}

    LinkResult<LinkStart> start(std::uint32_t attempt = 0);
    // One pass: reads the row and acts on its state.
    LinkResult<LinkStep> step();
    // Fails only when the kept id could not be cleared.
    LinkResult<void> cancel();
    // After the linked keys were taken over: the approved request is deleted.
    void served();
    bool open() const { return pending_.has_value(); }

private:
    struct Pending {
        std::string request_id;
        std::uint32_t attempt = 0;
        vault::Identity identity;
        vault::PublicIdentity public_identity;
        std::optional<vault::Spake2State> spake;  // used once
        vault::Spake2Message message_a{};
        std::optional<DerivedLink> derived;
        std::optional<vault::Spake2Message> kept_b;
        std::optional<vault::MlkemCiphertext> kept_ct;
        vault::Instant created;
    };
    LinkResult<LinkStep> confirm(const LinkRequestRow& row);
    LinkResult<LinkStep> retry(std::string why);
    LinkStep ended(std::string code);
    // The kept id becomes `id`; a failure as the link's error.
    LinkResult<void> remember(std::string_view id);

    LinkParty p_;
    std::string name_;
    PendingRequestMemo* memo_;
    std::optional<Pending> pending_;
    std::optional<std::string> served_;
};

}  // namespace orvane::sync::link
