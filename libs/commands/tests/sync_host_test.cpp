/*
 * Checks how a recovery entry is taken in under a key that must be wiped afterwards, how the
 * recording host answers, and how a wake reaches the sync engine. The recovery cases run one
 * function over a table, with lambdas in place of the entry check and the vault's adoption step.
 * The wake test steers a hub from outside through a flag that the test and the hub share.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "orvane/commands/sync_host.hpp"
#include "orvane/commands/sync_hub.hpp"

namespace orvane::commands {
namespace {

constexpr std::string_view kId = "0b5c3c3e-8f4e-4d7a-9a35-1c2d3e4f5a6b";

TEST(RecoveryEntryFromTheAccount, ChecksInOrderAndWipesTheKey) {
    // The second row is wrong in id, entry and state at once and still answers SYNC_MALFORMED, so
    // the id is judged first.
    const struct {
        std::string_view id;
        std::string_view entry;
        bool has_state;
        SyncHostResult expected;
    } cases[] = {
        {"not-a-uuid", "{}", true, std::unexpected(std::string("SYNC_MALFORMED"))},
        {"not-a-uuid", "nonsense", false, std::unexpected(std::string("SYNC_MALFORMED"))},
        {kId, "nonsense", true, std::unexpected(std::string(R"({"code":"LINK_BAD_RECOVERY_ENTRY","args":{}})"))},
        {kId, "{}", false, std::unexpected(std::string("ORVANE_LOCKED"))},
        {kId, "{}", true, SyncHostResult{}},
    };
    for (const auto& c : cases) {
        SyncKey key;
        // A nonzero fill makes the wipe visible, since a key of zeros would pass the last check
        // untouched.
        key.fill(0xAB);
        int adopted = 0;
        AdoptRecoveryEntry adopt;
        // Without state adopt stays an empty function, which has to come back as ORVANE_LOCKED
        // rather than be called.
        if (c.has_state)
            adopt = [&](std::span<const std::uint8_t> k, const base::Uuid& id, std::string_view) -> SyncHostResult {
                ++adopted;
                EXPECT_EQ(k[0], 0xAB);  // still intact for the vault's step
                EXPECT_EQ(id.to_string(), kId);
                return {};
            };
        auto r = add_recovery_entry_checked(
            key, c.id, c.entry, [](std::string_view e) { return e == "{}"; }, adopt);
        EXPECT_EQ(r, c.expected) << c.id << " " << c.entry;
        // A refusal must never have reached the adoption step.
        EXPECT_EQ(adopted, c.expected ? 1 : 0);
        // The caller's key is wiped on refusals as well as on success.
        EXPECT_TRUE(std::ranges::all_of(key, [](std::uint8_t b) { return b == 0; }));
    }
}

TEST(RecordingSyncHost, AnswersWhatTheTestSet) {
    RecordingSyncHost host;
    EXPECT_FALSE(host.vault_id());
    EXPECT_FALSE(host.with_vault_key([](auto) { FAIL(); }));
    host.vault_key = std::vector<std::uint8_t>(32, 7);
    std::size_t seen = 0;
    EXPECT_TRUE(host.with_vault_key([&](std::span<const std::uint8_t> k) { seen = k.size(); }));
    EXPECT_EQ(seen, 32u);
    host.backup_answer = std::unexpected(std::string("ORVANE_LOCKED"));
    EXPECT_EQ(host.daily_backup().error(), "ORVANE_LOCKED");
    SyncKey key{};
    EXPECT_TRUE(host.add_recovery_entry(key, kId, "{}"));
    EXPECT_EQ(host.added_ids, std::vector<std::string>{std::string(kId)});
}

TEST(WakeSyncEngine, SendsOnlyWhileTheEngineListensAndStopsOnceClosed) {
    OnceCell<SyncHub> cell;
    wake_sync_engine(cell);  // no hub yet: nothing to do

    int sent = 0;
    bool open = true;
    SyncHub hub{[&] {
        if (!open) return false;
        ++sent;
        return true;
    }};
    // Taken before the hub is moved into the cell. The copy still reaches the flag the hub reads,
    // which the store and load below depend on.
    auto listening = hub.listening;
    ASSERT_TRUE(cell.set(std::move(hub)));
    wake_sync_engine(cell);
    EXPECT_EQ(sent, 0);

    listening->store(true);
    wake_sync_engine(cell);
    wake_sync_engine(cell);
    EXPECT_EQ(sent, 2);

    // A send that answers false lowers the listening flag, so opening the sender again does not
    // resume the wakes and the count stays at 2.
    open = false;
    wake_sync_engine(cell);
    EXPECT_FALSE(listening->load());
    open = true;
    wake_sync_engine(cell);
    EXPECT_EQ(sent, 2);
}

}  // namespace
}  // namespace orvane::commands
