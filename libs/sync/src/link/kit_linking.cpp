/*
 * Links this computer with a typed Recovery Kit code, without another computer's help. The code is
 * parsed, the account row fetched and opened with it, and the row checked under the keys that came
 * out, before complete_device_link changes anything locally. Wrong codes are counted across calls
 * in failed_, and each one makes the caller wait longer.
 */
#include "orvane/sync/link/kit_linking.hpp"

#include <algorithm>
#include <limits>
#include <thread>

#include "orvane/sync/identity/device_rows.hpp"
#include "orvane/sync/identity/kit_link.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::sync::link {

// Grows by 400 ms per failure up to ten: 3 failures give 1200 ms, 10 or more give 4000 ms.
std::chrono::milliseconds RecoveryKitLinker::wrong_code_wait(std::uint32_t count) {
    return std::chrono::milliseconds(400) * std::min<std::uint32_t>(count, 10);
}

LinkResult<bool> RecoveryKitLinker::link(KitLinkRun& run, base::SecretString typed_code) {
    const LinkParty& p = run.party;
    auto code = vault::parse_recovery_code(typed_code.view());
    // Drops the typed text as soon as it is parsed, before any network call.
    typed_code = {};
    if (!code) return std::unexpected(LinkError{"SYNC_LINK_BAD_KIT", code.error().text()});
    auto account = p.tables.fetch_sync_account(p.token);
    if (!account) return std::unexpected(link_error(account.error()));
    if (!*account) return std::unexpected(LinkError{"SYNC_LINK_NO_ACCOUNT", {}});

    auto ark = open_account_with_recovery_kit(**account, code->secret);
    if (!ark) {
        // Other errors don't show that the code was wrong, so they return without counting or
        // waiting.
        if (ark.error().code != "SYNC_LINK_WRONG_KIT") return std::unexpected(LinkError{ark.error().code, ark.error().message});
        // Stops at the maximum, because wrapping to 0 would bring the wait back to nothing.
        if (failed_ < std::numeric_limits<std::uint32_t>::max()) ++failed_;
        const auto wait = wrong_code_wait(failed_);
        p.log.warn("a Recovery Kit code didn't open the account", {{"wait_ms", static_cast<std::int64_t>(wait.count())}});
        if (run.wait) run.wait(wait);
        else std::this_thread::sleep_for(wait);
        return std::unexpected(LinkError{"SYNC_LINK_WRONG_KIT", {}});
    }
    auto entry = verify_account_row(*ark, p.user_id, **account);
    if (!entry) return std::unexpected(LinkError{"SYNC_LINK_FAILED", "the account row doesn't pass its check under the account's keys"});
    // An open link request is withdrawn only once the kit has proven itself, so a mistyped code
    // leaves it running. If withdrawing fails, the keys here are still untouched.
    if (run.open_link)
        if (auto withdrawn = run.open_link->cancel(); !withdrawn) return std::unexpected(withdrawn.error());

    LinkedKeys keys;
    keys.ark = std::move(*ark);
    keys.account = **account;
    keys.recovery_entry = std::move(*entry);
    auto done = complete_device_link(run.completion, std::move(keys));
    if (!done) return done;
    // Reset only after the whole link succeeded; a failed completion keeps the count.
    failed_ = 0;
    p.log.info("linked with the account's Recovery Kit");
    return done;
}

}  // namespace orvane::sync::link
