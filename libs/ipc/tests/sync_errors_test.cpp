/*
 * Pins the wording of transport, sync key, sync and link errors. The types nest: a sync or link
 * error can hold a transport or sync key error, and its text() then gives the inner text
 * unchanged. Other details, such as database or backup messages, get a prefix that says what
 * failed. The tables compare complete strings, so a reworded message has to be changed here as
 * well.
 */
#include <gtest/gtest.h>

#include "orvane/ipc/sync_errors.hpp"

namespace orvane::ipc {
namespace {

TEST(TransportErrorText, EveryKind) {
    // Kinds with a detail put it after a colon, and the transient and server kinds also carry a
    // status number: transient(503, \"busy\") gives \"transient 503: busy\". Signed out, offline
    // and quota are one fixed word.
    const std::pair<TransportError, std::string_view> cases[] = {
        {TransportError::signed_out(), "signed_out"},
        {TransportError::forbidden("rls"), "forbidden: rls"},
        {TransportError::offline(), "offline"},
        {TransportError::quota(), "quota"},
        {TransportError::transient(503, "busy"), "transient 503: busy"},
        {TransportError::refused("bad op"), "refused: bad op"},
        {TransportError::server(500, "oops"), "server 500: oops"},
        {TransportError::malformed("no id"), "malformed: no id"},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(error.text(), text);
}

TEST(SyncKeyErrorText, EveryKindAndWrappedErrorsWithoutPrefix) {
    // An unreadable key gets a prefix before its detail, but crypto and database errors don't:
    // their own text is the whole message.
    const std::pair<SyncKeyError, std::string_view> cases[] = {
        {SyncKeyError::vault_locked(), "the vault is locked"},
        {SyncKeyError::no_device_keys(), "this computer has no sync device keys"},
        {SyncKeyError::unreadable_key("bad base64"), "a stored sync key is unreadable: bad base64"},
        {SyncKeyError::crypto_failure(vault::CryptoError::unwrap()), "Unwrap failed: wrong key, wrong context, or tampered data"},
        {SyncKeyError::crypto_failure(vault::CryptoError::rng("OS Error: 5")), "Random number generator failure: OS Error: 5"},
        {SyncKeyError::database("database is locked"), "database is locked"},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(error.text(), text);
}

TEST(SyncErrorText, EveryKind) {
    // The transport and sync key rows show the inner text without a prefix. SyncError::database
    // does add \"database: \", unlike SyncKeyError::database, so the same detail reads differently
    // depending on the type that holds it.
    const std::pair<SyncError, std::string_view> cases[] = {
        {SyncError::transport(TransportError::transient(503, "try later")), "transient 503: try later"},
        {SyncError::sync_key(SyncKeyError::no_device_keys()), "this computer has no sync device keys"},
        {SyncError::database("disk I/O error"), "database: disk I/O error"},
        {SyncError::backup_failed("no space"), "the backup before enabling sync failed: no space"},
        {SyncError::account_keys_mismatch(), "the account's keys are not this vault's"},
        {SyncError::list_key_missing(), "a pulled op's list key is missing"},
        {SyncError::newer_peer(), "another computer runs a newer Orvane"},
        {SyncError::not_linked(), "this computer must be linked to the account"},
        {SyncError::removed_elsewhere(), "this computer was removed from the account on another computer"},
        {SyncError::stopped_for_erase(), "sync stopped for an erase"},
        {SyncError::waiting_for_backup(), "sync waits for this computer's backup"},
        {SyncError::job_not_joined("the job was cancelled"), "a database task didn't finish: the job was cancelled"},
    };
    // A mismatch doesn't end the loop, so one run reports all the rows that differ.
    for (const auto& [error, text] : cases) EXPECT_EQ(error.text(), text);
}

TEST(LinkErrorText, EveryKind) {
    // Just the kind is set, as the expected message needs nothing more from this error.
    vault::RecoveryCodeError typo{.kind = vault::RecoveryCodeError::Kind::Checksum};
    // The Recovery Kit row joins two texts: the link error's own sentence, then the wording for a
    // Checksum error after the colon. The malformed row has the same form as a malformed transport
    // error, so the text alone doesn't tell which type raised it; code that has to know should not
    // compare texts.
    const std::pair<LinkError, std::string_view> cases[] = {
        {LinkError::transport(TransportError::offline()), "offline"},
        {LinkError::sync_key(SyncKeyError::vault_locked()), "the vault is locked"},
        {LinkError::database("full"), "database: full"},
        {LinkError::bad_code(), "the code isn't eight digits"},
        {LinkError::not_pending(), "the request isn't pending"},
        {LinkError::expired(), "the request expired"},
        {LinkError::malformed("x"), "malformed: x"},
        {LinkError::adopt_failed("y"), "adopting the account's keys failed: y"},
        {LinkError::kit_code_unreadable(typo), "the Recovery Kit code isn't well formed: This recovery code has a typo"},
        {LinkError::kit_code_wrong(), "the Recovery Kit code doesn't open the account's entry"},
        {LinkError::no_account_row(), "the account has no row to link to"},
        {LinkError::ark_mismatch(), "the ARK doesn't match the account's check value"},
        {LinkError::account_row_check(), "the account row doesn't pass its check under the account's keys"},
        {LinkError::too_many_attempts(), "the server refused another request: too many attempts"},
    };
    for (const auto& [error, text] : cases) EXPECT_EQ(error.text(), text);
}

}  // namespace
}  // namespace orvane::ipc
