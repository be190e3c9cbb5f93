/*
 * Runs the approving side of linking a new computer: it answers the PAKE message with the typed
 * code, waits for the new computer's key confirmation, and then posts the ARK sealed under the
 * link key. The two sides talk through the link request row, which goes from pending to confirming
 * to confirmed, and then to approved or refused. Each status write names the status it expects, so
 * a row that has moved on in the meantime counts as zero rows changed. The new device is listed
 * only after the approval, and a failure to list it doesn't undo that.
 */
#include "orvane/sync/link/approve_link.hpp"

#include <thread>

#include "orvane/sync/identity/device_rows.hpp"

namespace orvane::sync::link {

using nlohmann::json;

namespace {

LinkError fail(std::string code, std::string message = {}) { return {std::move(code), std::move(message)}; }

// "12345678" passes and "1234 5678" doesn't. The caller tests this before its first request, so a
// mistyped length costs no exchange.
bool eight_digits(std::string_view code) {
    return code.size() == 8 && std::ranges::all_of(code, [](char c) { return c >= '0' && c <= '9'; });
}

// The step-2 checks on a freshly read row. Past its expiry by the server's
// clock a request reads "expired" or is not read at all; this computer's
// clock has no say in it.
std::optional<LinkError> still_pending(const LinkRequestRow& row, const LinkParty& p) {
    if (row.status == LinkRequestStatus::expired) return fail("SYNC_LINK_EXPIRED");
    if (row.status != LinkRequestStatus::pending) return fail("SYNC_LINK_NOT_PENDING");
    // A computer never approves itself.
    if (row.new_device_id == p.device_id) return fail("SYNC_LINK_NOT_PENDING");
    return std::nullopt;
}

// A removed computer must not hand the account's keys to anyone. Its own
// row, checked under the ARK, must be present and not revoked.
std::optional<LinkError> still_in_account(const Approver& a) {
    auto rows = a.party.tables.fetch_devices(a.party.token);
    if (!rows) return link_error(rows.error());
    auto verified = verified_devices(a.ark, a.party.user_id, *rows);
    if (!verified) {
        if (verified.error().kind == SyncLocalError::Kind::Locked) return fail("ORVANE_LOCKED");
        return fail("SYNC_LOCAL", verified.error().message);
    }
    for (const auto& d : *verified) {
        if (d.device_id != a.party.device_id) continue;
        // A revoked row ends the search and gets the same refusal as a missing one.
        if (d.revoked_at) break;
        return std::nullopt;
    }
    a.party.log.warn("this computer was removed from the account; it approves no new computer");
    return fail("SYNC_THIS_DEVICE_REMOVED", "this computer was removed from the account");
}

// Makes at most three tries, half a second apart, and repeats only after Offline or Server errors.
// Other errors end it at once. It returns nothing because the approval already stands by the time
// it runs.
void list_new_device(const Approver& a, const DeviceRow& row) {
    for (int tries = 1;; ++tries) {
        auto written = a.party.tables.register_device(a.party.token, row);
        if (written) return;
        const auto kind = written.error().kind;
        if ((kind == TransportKind::Offline || kind == TransportKind::Server) && tries < 3) {
            a.party.log.debug("listing the new device failed; trying again",
                              {{"error", written.error().text()}, {"tries", tries}});
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            continue;
        }
        a.party.log.warn("the new device wasn't listed; it lists itself at its next cycle",
                         {{"error", written.error().text()}});
        return;
    }
}

// Whenever the result is empty, `failure` holds the reason as text. The vault may lock at any
// point, so callers must handle an empty result.
std::optional<DeviceRow> new_device_row(const Approver& a, const LinkRequestRow& row,
                                        const vault::PublicIdentity& keys, std::string& failure) {
    std::optional<DeviceRow> built;
    const bool ran = a.ark.with_ark([&](const vault::Key& ark) {
        auto made = build_device_row(ark, a.party.user_id, row.new_device_id, row.new_device_name, keys, std::nullopt);
        if (made) built = std::move(*made);
        else failure = made.error();
    });
    if (!ran) failure = "the vault is locked";
    return built;
}

// Keeps the link key with the transcript it was derived from. Checking the confirmation, sealing
// the ARK and signing all need that same transcript, unchanged.
struct Exchange {
    vault::LinkTranscript transcript;
    vault::Key link_key;
};

}  // namespace

std::string_view link_approve_outcome_word(LinkApproveOutcome outcome) {
    switch (outcome) {
        case LinkApproveOutcome::approved: return "approved";
        case LinkApproveOutcome::code_mismatch: return "code_mismatch";
        case LinkApproveOutcome::no_answer: return "no_answer";
    }
    return "no_answer";
}

// Blocks the calling thread while it polls. A wrong code and a silent new computer are outcomes,
// not errors; errors are kept for a request that can't go on.
LinkResult<LinkApproveOutcome> approve_link_request(const Approver& a, std::string_view request_id,
                                                    std::string_view code, std::chrono::milliseconds poll,
                                                    std::chrono::milliseconds limit) {
    const LinkParty& p = a.party;
    if (!eight_digits(code)) return std::unexpected(fail("SYNC_LINK_BAD_CODE"));
    auto fetched = p.tables.get_link_request(p.token, request_id);
    if (!fetched) return std::unexpected(link_error(fetched.error()));
    if (!*fetched) return std::unexpected(fail("SYNC_LINK_NOT_PENDING"));
    const LinkRequestRow row = **fetched;
    if (auto e = still_pending(row, p)) return std::unexpected(*e);
    // Comes before the exchange starts, so a removed computer posts nothing to the row.
    if (auto e = still_in_account(a)) return std::unexpected(*e);

    // Base64 of the wrong length is a message the exchange itself refuses.
    auto raw_a = vault::base64_decode(row.pake_msg_a);
    if (!raw_a) return std::unexpected(fail("SYNC_MALFORMED", "pake_msg_a isn't base64"));
    auto new_keys = decode_new_device_keys(row);
    if (!new_keys) return std::unexpected(fail("SYNC_MALFORMED", "the new device's keys can't be read"));

    auto started = vault::start_link_pake_existing(code);
    if (!started) return std::unexpected(fail("SYNC_LOCAL", started.error().detail));
    const vault::Spake2Message message_b = started->message;
    // A wrong code doesn't show here: SPAKE2 yields a key for any valid message, just a different
    // one on each side. The mismatch comes to light when confirm_new fails to verify.
    auto spake_key = vault::spake2_finish(std::move(started->state), *raw_a);
    if (!spake_key) return std::unexpected(fail("SYNC_MALFORMED", "pake_msg_a: " + spake_key.error().detail));
    const auto message_a = decode_pake_message(row.pake_msg_a);
    if (!message_a) return std::unexpected(fail("SYNC_MALFORMED", "pake_msg_a isn't base64"));
    auto kem = vault::kem_encapsulate(*new_keys);
    if (!kem) return std::unexpected(fail("SYNC_LOCAL", kem.error().detail));

    Exchange x;
    // The new computer must arrive at the same ids, messages, keys and ciphertext. A difference in
    // any of them gives another link key, and the confirmation fails.
    x.transcript = {std::string(request_id), p.user_id, row.new_device_id, p.device_id, *message_a, message_b,
                    *new_keys, kem->ciphertext};
    // The link key depends on both the PAKE key and the KEM secret, so knowing one of them isn't
    // enough to derive it.
    auto link_key = vault::derive_link_key(std::move(*spake_key), kem->shared_secret, x.transcript);
    if (!link_key) return std::unexpected(fail("SYNC_LOCAL", link_key.error().detail));
    x.link_key = std::move(*link_key);

    json confirming = {{"status", "confirming"},
                       {"pake_msg_b", vault::base64_encode(message_b)},
                       {"kem_ct", vault::base64_encode(kem->ciphertext)},
                       {"sealer_device_id", p.device_id}};
    auto moved = p.tables.set_link_request_status(p.token, request_id, LinkRequestStatus::pending, confirming);
    if (!moved) return std::unexpected(link_error(moved.error()));
    // Zero rows means that the request left pending after it was read, for instance because
    // another computer answered first. This exchange is then dropped.
    if (*moved == 0) return std::unexpected(fail("SYNC_LINK_NOT_PENDING"));
    p.log.info("pake_msg_b and kem_ct posted; waiting for the new computer's key confirmation");
    p.link_step();

    auto wait = a.wait_for_step ? a.wait_for_step
                                : [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
    // The deadline is tested before a wait, not after it, so the last read can fall past the
    // limit: with a poll of 2 s and a limit of 5 s, reads come at about 2, 4 and 6 s. A limit of
    // zero reads nothing. The steady clock keeps changes of the system time out of it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        wait(poll);
        auto again = p.tables.get_link_request(p.token, request_id);
        if (!again) {
            const auto kind = again.error().kind;
            // Offline and Server errors may pass, so polling goes on until the deadline; other
            // errors end the call.
            if (kind == TransportKind::Offline || kind == TransportKind::Server) {
                p.log.debug("reading the link request failed; waiting on", {{"error", again.error().text()}});
                continue;
            }
            return std::unexpected(link_error(again.error()));
        }
        if (!*again) return std::unexpected(fail("SYNC_LINK_NOT_PENDING"));
        const LinkRequestRow& now_row = **again;
        auto confirmation = now_row.confirm_new ? vault::base64_decode(*now_row.confirm_new)
                                                : decltype(vault::base64_decode("")){};
        // Worked out before the status is looked at, because both the approved and the confirmed
        // case depend on it.
        const bool confirmation_verifies =
            confirmation && confirmation->size() == 32 &&
            vault::verify_link_confirmation(x.link_key, x.transcript, *confirmation);

        // Approved, with this computer as sealer and a confirmation that fits this exchange's link
        // key: the ARK has been handed over, so only the listing is left to do. A row approved by
        // another computer fails this test and ends below as SYNC_LINK_NOT_PENDING.
        if (now_row.status == LinkRequestStatus::approved && now_row.sealer_device_id == p.device_id &&
            confirmation_verifies) {
            p.log.info("the approval had landed; the new device is listed again");
            std::string failure;
            if (auto device = new_device_row(a, now_row, *new_keys, failure)) list_new_device(a, *device);
            else p.log.warn("the new device's row couldn't be made; it lists itself", {{"error", failure}});
            p.link_step();
            return LinkApproveOutcome::approved;
        }
        switch (now_row.status) {
            // This continue goes on with the polling loop, while the break for confirmed leaves
            // only the switch and falls through to the approval.
            case LinkRequestStatus::confirming: continue;
            case LinkRequestStatus::expired: return std::unexpected(fail("SYNC_LINK_EXPIRED"));
            case LinkRequestStatus::confirmed: break;
            default: return std::unexpected(fail("SYNC_LINK_NOT_PENDING"));
        }

        if (!confirmation) return std::unexpected(fail("SYNC_MALFORMED", "confirm_new missing or not base64"));
        if (!confirmation_verifies) {
            p.log.warn("the new computer's key confirmation didn't verify: the code didn't match");
            // The refusal is written to the row, so the new computer can read why it ended. If the
            // row has moved on, that is only logged, since the result is a mismatch either way.
            auto refused = p.tables.set_link_request_status(p.token, request_id, LinkRequestStatus::confirmed,
                                                            {{"status", "refused"}, {"refusal", "code"}});
            if (!refused) return std::unexpected(link_error(refused.error()));
            if (*refused == 0) p.log.info("the mismatched link request had moved on already");
            return LinkApproveOutcome::code_mismatch;
        }

        std::optional<vault::SealedBlob> sealed;
        std::string seal_failure;
        // The ARK is sealed inside the callback, so only the sealed blob leaves it. A callback
        // that didn't run means a locked vault; one that ran and left `sealed` empty has set
        // `seal_failure`.
        const bool ran = a.ark.with_ark([&](const vault::Key& ark) {
            auto s = vault::seal_link_ark(x.link_key, ark, x.transcript);
            if (s) sealed = std::move(*s);
            else seal_failure = s.error().detail;
        });
        if (!ran) return std::unexpected(fail("ORVANE_LOCKED"));
        if (!sealed) return std::unexpected(fail("SYNC_LOCAL", seal_failure));
        const vault::Bytes sealed_bytes = vault::sealed_blob_to_bytes(*sealed);
        auto frame = vault::encode_link_transcript(x.transcript);
        if (!frame) return std::unexpected(fail("SYNC_LOCAL", frame.error().detail));
        // The signature covers the encoded transcript together with the sealed bytes, which ties
        // this sealed ARK to this exchange and to this computer's device keys.
        auto signature = vault::sign_link_seal(a.device_keys, *frame, sealed_bytes);
        if (!signature) return std::unexpected(fail("SYNC_LOCAL", signature.error().detail));

        std::string row_failure;
        // Built before the approval is written. It needs the ARK, and if the vault locks here the
        // request isn't approved with no device row to list.
        auto device = new_device_row(a, now_row, *new_keys, row_failure);
        if (!device) {
            // new_device_row reports its failure as text only, so the lock state is asked again to
            // choose the error code.
            if (!a.ark.ark_available()) return std::unexpected(fail("ORVANE_LOCKED"));
            return std::unexpected(fail("SYNC_LOCAL", row_failure));
        }
        auto approved = p.tables.set_link_request_status(
            p.token, request_id, LinkRequestStatus::confirmed,
            {{"status", "approved"},
             {"sealed_ark", vault::base64_encode(sealed_bytes)},
             {"sealer_sig", vault::base64_encode(*signature)}});
        if (!approved) return std::unexpected(link_error(approved.error()));
        // The row left confirmed before this write, so nothing was approved and the device must
        // not be listed.
        if (*approved == 0) return std::unexpected(fail("SYNC_LINK_NOT_PENDING"));
        list_new_device(a, *device);
        p.log.info("a new computer confirmed the code and was approved");
        p.link_step();
        return LinkApproveOutcome::approved;
    }
    // The row isn't reset on a timeout. It stays confirming unless something else changes it, so
    // another call with the same request id is refused as not pending.
    p.log.info("no key confirmation from the new computer in time; the row is left as it is");
    return LinkApproveOutcome::no_answer;
}

}  // namespace orvane::sync::link
