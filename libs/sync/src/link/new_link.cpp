/*
 * Runs the new computer's side of linking by an eight-digit code. start() posts a request with
 * fresh keys, and step(), called repeatedly, reads the row and acts on its status: confirm()
 * finishes the key exchange, and an approval is checked by verify_link_approval before its keys
 * are handed out. pending_ holds the secrets of the one open request, served_ the id of a request
 * that led to a link, and the memo carries the id over to the next run. A failed exchange restarts
 * once with a new code and new keys.
 */
#include "orvane/sync/link/new_link.hpp"

#include "orvane/base/uuid.hpp"
#include "orvane/sync/identity/device_rows.hpp"

namespace orvane::sync::link {

using nlohmann::json;

namespace {

LinkError fail(std::string code, std::string message = {}) { return {std::move(code), std::move(message)}; }

// The refusal is known only by its wording, so the text is lowered first and "Too Many Attempts"
// matches too.
bool too_many_attempts(const TransportError& e) {
    std::string text = e.text();
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find("too many attempts") != std::string::npos;
}

std::optional<vault::Bytes> decode(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto b = vault::base64_decode(*text);
    if (!b) return std::nullopt;
    return std::move(*b);
}

}  // namespace

// Checks an approval from the cheapest test to the last proof and gives the account's keys only if
// all of them pass. The error is a reason for the log, which step() hands to retry().
std::expected<LinkedKeys, std::string> verify_link_approval(const LinkRequestRow& row, std::string_view request_id,
                                                            std::string_view device_id,
                                                            const std::optional<DerivedLink>& derived,
                                                            const AccountRow& account,
                                                            const std::vector<DeviceRow>& devices) {
    using R = std::unexpected<std::string>;
    if (row.request_id != request_id || row.new_device_id != device_id) return R("another request's row");
    if (!row.sealed_ark || !row.sealer_device_id || !row.sealer_sig) return R("approval columns missing");
    // The derived link exists only after confirm() finished the exchange, so an approval that
    // skipped this stage is turned down here.
    if (!derived) return R("approved without our key confirmation");
    // The sealer named now must be the one whose id went into the transcript, or the approval
    // could come from a computer that took no part in the exchange.
    if (*row.sealer_device_id != derived->sealer_device_id)
        return R("sealed by another computer than the one we confirmed with");
    auto sealed_bytes = decode(row.sealed_ark);
    auto signature = decode(row.sealer_sig);
    if (!sealed_bytes || !signature || signature->size() != 64) return R("a column isn't base64");
    // Fewer than 40 bytes are not parsed at all; the empty result falls into the malformed case
    // below.
    auto sealed = sealed_bytes->size() >= 40 ? vault::sealed_blob_from_bytes(*sealed_bytes)
                                             : decltype(vault::sealed_blob_from_bytes({})){};
    if (!sealed) return R("sealed_ark malformed");
    // Opening needs both the link key and the transcript it was derived with, so a wrong code or a
    // swapped key on either side ends here.
    auto ark = vault::open_link_ark(derived->link_key, *sealed, derived->transcript);
    if (!ark) return R("unwrap (wrong code, other keys, or tampering)");
    auto kcv = vault::base64_decode(account.ark_kcv);
    if (!kcv) return R("ark_kcv isn't base64");
    // Ties the opened ark to this account row: an ark that opens correctly but belongs to other
    // keys fails the check value.
    if (!vault::check_ark_kcv(*ark, *kcv)) return R("ark_kcv mismatch");
    auto entry = verify_account_row(*ark, derived->transcript.user_id, account);
    if (!entry) return R("the account row doesn't pass its check under the account's keys");
    // A revoked computer is no longer the account's: it may not hand out its keys.
    const DeviceRow* sealer = nullptr;
    for (const auto& d : devices) {
        // Uses the row's plain revocation column to pick the sealer; the row itself is checked
        // only after this.
        if (d.device_id == *row.sealer_device_id && !d.revoked_at) sealer = &d;
    }
    if (!sealer) return R("sealer unknown or revoked");
    auto opened = open_device_row(*ark, derived->transcript.user_id, *sealer);
    if (!opened) return R("the sealer's device row doesn't pass its check under the account's keys");
    // Revocation is tested again on the opened row, because the plain column could lack a mark the
    // checked contents carry.
    if (opened->revoked_at) return R("sealer unknown or revoked");
    auto frame = vault::encode_link_transcript(derived->transcript);
    // The signing key comes from the device row just checked under the ark, not from the request.
    // The signature covers the transcript and the sealed bytes exactly as received.
    if (!frame || !vault::verify_link_seal_signature(opened->keys.ed25519_pub, *frame, *sealed_bytes, *signature))
        return R("sealer signature");
    // The device keys stay unset here; step() adds the identity it kept.
    LinkedKeys keys;
    keys.ark = std::move(*ark);
    keys.account = account;
    keys.recovery_entry = std::move(*entry);
    return keys;
}

// Opens a new request and returns its code. An earlier request is deleted first, either the one
// still pending or, on the first start of a run, the one the memo remembers. A failed deletion is
// only logged, since the old row expires by itself.
LinkResult<LinkStart> NewComputerLink::start(std::uint32_t attempt) {
    if (pending_) {
        auto gone = p_.tables.delete_link_request(p_.token, pending_->request_id);
        if (!gone)
            p_.log.warn("the previous link request wasn't deleted; it expires by itself", {{"error", gone.error().text()}});
        pending_.reset();
    } else if (memo_ && memo_->clean_last_run && memo_->read) {
        auto last = memo_->read();
        if (!last) return std::unexpected(fail("SYNC_LOCAL", last.error()));
        // An empty memo means the last run left no request open.
        if (*last && !(*last)->empty()) {
            auto gone = delete_unfinished_link_request(p_, **last);
            if (!gone)
                p_.log.warn("the last run's link request wasn't deleted; it expires by itself",
                            {{"error", gone.error().text()}});
        }
    }
    // Used up by the first start, so a later one in this run doesn't read the memo as the last
    // run's.
    if (memo_) memo_->clean_last_run = false;
    // All random material is made before the row is created, so running out of randomness never
    // leaves a request on the server.
    auto code = vault::generate_link_code();
    if (!code) return std::unexpected(fail("SYNC_LOCAL", code.error().detail));
    auto identity = vault::generate_identity();
    if (!identity) return std::unexpected(fail("SYNC_LOCAL", identity.error().detail));
    auto spake = vault::start_link_pake_new(code->view());
    if (!spake) return std::unexpected(fail("SYNC_LOCAL", spake.error().detail));
    auto id = base::Uuid::new_v4();
    if (!id) return std::unexpected(fail("SYNC_LOCAL", "no random bytes for the request id"));

    Pending next;
    next.request_id = id->to_string();
    next.attempt = attempt;
    next.public_identity = vault::public_identity_of(*identity);
    next.identity = std::move(*identity);
    next.message_a = spake->message;
    next.spake = std::move(spake->state);
    next.created = p_.now();

    LinkRequestRow row;
    row.request_id = next.request_id;
    row.user_id = p_.user_id;
    row.new_device_id = p_.device_id;
    row.new_device_name = truncate_device_name(name_);
    row.pake_msg_a = vault::base64_encode(next.message_a);
    row.new_x25519_pub = vault::base64_encode(next.public_identity.x25519_pub);
    row.new_ed25519_pub = vault::base64_encode(next.public_identity.ed25519_pub);
    row.new_mlkem_pub = vault::base64_encode(next.public_identity.mlkem_pub);
    auto created = create_link_request(p_, row);
    if (!created) {
        if (too_many_attempts(created.error())) {
            // The earlier request was already dealt with above and no new one exists, so the memo
            // has nothing left to point at.
            if (auto cleared = remember(""); !cleared) return std::unexpected(cleared.error());
            return std::unexpected(fail("SYNC_LINK_FAILED", "the server refused another request: too many attempts"));
        }
        return std::unexpected(link_error(created.error()));
    }
    // Written once the row exists, so that a later run can find the request and delete it.
    if (auto kept = remember(next.request_id); !kept) return std::unexpected(kept.error());
    p_.log.info("a link request is open", {{"attempts", static_cast<std::int64_t>(attempt)}});
    // The code moves out to the caller and isn't kept in the pending state; only the exchange
    // state made from it is.
    LinkStart out{next.request_id, std::move(*code), attempt, next.created};
    // Set last, so a failed start leaves nothing pending and step() has nothing to poll.
    pending_ = std::move(next);
    if (p_.post_live) p_.post_live(live::message::Link{});
    return out;
}

// Deletes the request that led to the link. It does nothing unless step() returned linked before,
// and the id is forgotten even if the deletion fails, so there is no second try.
void NewComputerLink::served() {
    if (!served_) return;
    auto gone = p_.tables.delete_link_request(p_.token, *served_);
    if (!gone)
        p_.log.warn("the served link request wasn't deleted; it expires by itself", {{"error", gone.error().text()}});
    served_.reset();
}

LinkResult<void> NewComputerLink::cancel() {
    if (pending_) {
        auto gone = p_.tables.delete_link_request(p_.token, pending_->request_id);
        if (!gone)
            p_.log.warn("the cancelled link request wasn't deleted; it expires by itself",
                        {{"error", gone.error().text()}});
        // The local secrets go whether or not the row could be deleted; only a memo that can't be
        // cleared makes the cancel fail.
        pending_.reset();
    }
    return remember("");
}

LinkResult<void> NewComputerLink::remember(std::string_view id) {
    // Without a memo, or one without a writer, there is nothing to keep and that counts as
    // success.
    if (!memo_ || !memo_->write) return {};
    if (auto written = memo_->write(id); !written) return std::unexpected(fail("SYNC_LOCAL", written.error()));
    return {};
}

// Closes the attempt for good: the row is removed if still unfinished, the secrets are dropped and
// the memo is cleared.
LinkStep NewComputerLink::ended(std::string code) {
    // Nobody waits on it any more: an approver must not spend its wait on it.
    if (pending_) {
        if (auto gone = delete_unfinished_link_request(p_, pending_->request_id); !gone)
            p_.log.warn("the ended link request wasn't deleted; it expires by itself",
                        {{"error", gone.error().text()}});
    }
    pending_.reset();
    // A memo that can't be cleared replaces the reason the link ended with its own code.
    if (auto cleared = remember(""); !cleared) code = cleared.error().code;
    LinkStep s;
    s.kind = LinkStep::Kind::ended;
    s.code = std::move(code);
    return s;
}

// Allows one restart. A failure in attempt 1 gives 2 and starts again with a new code; a failure
// in attempt 2 gives 3 and ends the link.
LinkResult<LinkStep> NewComputerLink::retry(std::string why) {
    const std::uint32_t attempt = pending_ ? pending_->attempt + 1 : 1;
    p_.log.warn("a link attempt failed", {{"attempts", static_cast<std::int64_t>(attempt)}, {"why", why}});
    if (attempt > 2) return ended("SYNC_LINK_FAILED");
    auto next = start(attempt);
    if (!next) {
        // The server's limit on requests is final, so it ends the link. Other start errors go back
        // to the caller as errors.
        if (next.error().code == "SYNC_LINK_FAILED") return ended("SYNC_LINK_FAILED");
        return std::unexpected(next.error());
    }
    LinkStep s;
    s.kind = LinkStep::Kind::restarted;
    s.restarted = std::move(*next);
    return s;
}

// One poll of the open request. An empty step means there is nothing to do yet, and a transport
// error leaves the pending state as it was, so the next call can simply try again.
LinkResult<LinkStep> NewComputerLink::step() {
    if (!pending_) return LinkStep{};
    auto fetched = p_.tables.get_link_request(p_.token, pending_->request_id);
    if (!fetched) return std::unexpected(link_error(fetched.error()));
    // The server hides a request past its expiry by its own clock, so a row
    // gone is an expired one; this computer's clock has no say in it.
    if (!*fetched) return ended("SYNC_LINK_EXPIRED");
    const LinkRequestRow& row = **fetched;
    if (row.status == LinkRequestStatus::expired) return ended("SYNC_LINK_EXPIRED");
    switch (row.status) {
        case LinkRequestStatus::pending:
        // The other computer has the next move in both statuses.
        case LinkRequestStatus::confirmed: return LinkStep{};
        case LinkRequestStatus::refused:
            // Only a refusal over the code earns another attempt; any other refusal is taken as a
            // decision and ends the link.
            if (row.refusal == std::optional<std::string>("code")) return retry("refused: the code didn't match");
            return ended("SYNC_LINK_REFUSED");
        case LinkRequestStatus::confirming: return confirm(row);
        // An approved request leaves the switch here and is verified below.
        default: break;
    }
    auto devices = p_.tables.fetch_devices(p_.token);
    if (!devices) return std::unexpected(link_error(devices.error()));
    auto account = p_.tables.fetch_sync_account(p_.token);
    if (!account) return std::unexpected(link_error(account.error()));
    if (!*account) return retry("no account row");
    // Devices and account were read after the approval was seen, so a sealer revoked before that
    // read is caught.
    auto verified = verify_link_approval(row, pending_->request_id, p_.device_id, pending_->derived, **account, *devices);
    if (!verified) return retry(verified.error());
    // Moved out only after the checks passed, because the pending state is dropped next. These are
    // the private keys whose public halves the request carried.
    verified->device_keys = std::move(pending_->identity);
    // Kept so that served() can delete the row later; the row itself stays for now.
    served_ = pending_->request_id;
    pending_.reset();
    LinkStep s;
    s.kind = LinkStep::Kind::linked;
    s.linked = std::move(*verified);
    return s;
}

// Finishes the exchange with the other computer's reply and posts a confirmation that this side
// derived the same key. The exchange state works only once, so the result is kept with the reply
// it came from. If posting fails in transit, the next poll finds the same reply and posts again
// from the kept link.
LinkResult<LinkStep> NewComputerLink::confirm(const LinkRequestRow& row) {
    Pending& pl = *pending_;
    std::string failure;
    // Columns that are not there or not base64 fail first; a wrong length is
    // the exchange's to find.
    auto message_b = decode_pake_reply(row.pake_msg_b);
    auto ct = decode_kem_ciphertext(row.kem_ct);
    if (!message_b && message_b.error() == kPakeReplyUnreadable) failure = kPakeReplyUnreadable;
    else if (!ct && ct.error() == kKemUnreadable) failure = kKemUnreadable;
    else if (!row.sealer_device_id) failure = "sealer_device_id missing";
    else if (pl.spake) {
        // The state goes with this pass, whatever the message.
        vault::Spake2State spake = std::move(*pl.spake);
        // Cleared before the outcome is known, so a second, different reply can't be tried against
        // the same code.
        pl.spake.reset();
        if (!message_b) {
            failure = "pake_msg_b malformed";
        } else if (auto spake_key = vault::spake2_finish(std::move(spake), *message_b); !spake_key) {
            // A reply of the right length can still be refused by the exchange itself; both cases
            // give the same reason.
            failure = "pake_msg_b malformed";
        } else if (!ct) {
            failure = ct.error();
        } else {
            const vault::Key kem_secret = vault::kem_decapsulate(pl.identity, *ct);
            DerivedLink d;
            // The transcript names the request, the user, both computers, both messages, the new
            // computer's public keys and the ciphertext. A change to any of them gives another
            // link key, and the approval won't open.
            d.transcript = {pl.request_id, p_.user_id,  p_.device_id,       *row.sealer_device_id,
                            pl.message_a,  *message_b, pl.public_identity, *ct};
            d.sealer_device_id = *row.sealer_device_id;
            auto key = vault::derive_link_key(std::move(*spake_key), kem_secret, d.transcript);
            if (!key) {
                failure = "the link key couldn't be derived";
            } else {
                d.link_key = std::move(*key);
                pl.derived = std::move(d);
                // Kept to recognise this very reply on a later poll.
                pl.kept_b = *message_b;
                pl.kept_ct = *ct;
            }
        }
    } else if (pl.derived && message_b && ct && pl.kept_b == *message_b && pl.kept_ct == *ct &&
               pl.derived->sealer_device_id == *row.sealer_device_id) {
        // Reached only when reply, ciphertext and sealer all equal the kept ones; a changed one
        // counts as a failure.
        p_.log.info("posting the kept key confirmation again");
    } else {
        failure = "exchange already finished";
    }

    if (failure.empty()) {
        auto confirmation = vault::compute_link_confirmation(pl.derived->link_key, pl.derived->transcript);
        if (!confirmation) failure = "the transcript couldn't be framed";
        else {
            // The update applies only while the row is still confirming, and the count tells
            // whether it did.
            auto moved = p_.tables.set_link_request_status(
                p_.token, pl.request_id, LinkRequestStatus::confirming,
                {{"status", "confirmed"}, {"confirm_new", vault::base64_encode(*confirmation)}});
            if (!moved) return std::unexpected(link_error(moved.error()));
            if (*moved == 1) {
                p_.log.info("the key confirmation is posted; waiting for the approval");
                p_.link_step();
                LinkStep s;
                s.kind = LinkStep::Kind::confirmed;
                return s;
            }
            // No row changed, so the status moved since it was read. The next step() reads the new
            // one and decides.
            p_.log.info("the link request moved on before the key confirmation was posted");
            return LinkStep{};
        }
    }
    // Tells the approver that the exchange failed over the code. This too applies only to a
    // confirming row, and a failure is just logged, as the retry goes ahead either way.
    auto refused = p_.tables.set_link_request_status(p_.token, pl.request_id, LinkRequestStatus::confirming,
                                                     {{"status", "refused"}, {"refusal", "code"}});
    if (!refused)
        p_.log.warn("the unfinishable link request wasn't marked refused", {{"error", refused.error().text()}});
    return retry(failure);
}

}  // namespace orvane::sync::link
