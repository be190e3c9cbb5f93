// The share key cache (the identity tied to its account, a reset beating a
// copy put back) and opening sealed stream keys into it.
#include "orvane/sync/share_store/share_cache.hpp"

#include <gtest/gtest.h>

#include "../identity_fixture.hpp"
#include "orvane/sync/share_store/stream_key_apply.hpp"
#include "orvane/vault/share.hpp"

namespace orvane::sync::share_store {
namespace {

// Every byte of the key is the given number, so reading the first byte is enough to tell which key
// came back.
vault::Key key_of(std::uint8_t b) {
    vault::Key k;
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = b;
    return k;
}

TEST(ShareCache, IdentityBelongsToItsAccountAndResetBeatsAPutBack) {
    ShareCache cache;
    auto id = *vault::generate_identity();
    // The lock object here is a temporary and is gone at the end of the statement, whereas `held`
    // below keeps its lock until its block closes.
    cache.lock().load_identity("alice", id);
    EXPECT_TRUE(cache.cached_share_identity("alice"));
    EXPECT_FALSE(cache.cached_share_identity("bob"));
    {
        auto held = cache.lock();
        EXPECT_TRUE(held.put_key("s1", 1, key_of(1)));
        EXPECT_TRUE(held.put_key("s1", 3, key_of(3)));
        // An epoch past the limit is refused and leaves no trace: the newest epoch read next is
        // still 3. That figure is the highest epoch held, not a count, as epoch 2 was never put
        // in.
        EXPECT_FALSE(held.put_key("s1", kMaxStreamEpoch + 1, key_of(9)));
        EXPECT_EQ(held.newest_epoch("s1"), 3u);
        EXPECT_FALSE(held.newest_epoch("s2"));
        db::ShareState st;
        st.stream_id = "s1";
        st.epoch = 3;
        // The epoch to look up comes from the share row, so a row at epoch 3 gets the key filled
        // with 3.
        ASSERT_TRUE(held.find_stream_key(st));
        EXPECT_EQ((*held.find_stream_key(st))[0], 3);
        // The cast comes before the addition so that the sum is made in 64 bits. A row past the
        // limit finds no key, and does not fall back to the newest one.
        st.epoch = static_cast<std::int64_t>(kMaxStreamEpoch) + 1;
        EXPECT_FALSE(held.find_stream_key(st));
    }
    // A reset empties the cache and moves its generation on, so a running
    // cycle's copy is known to be older.
    const auto copy = cache.take_copy();
    cache.reset();
    EXPECT_NE(cache.generation(), copy.generation);
    EXPECT_FALSE(cache.cached_share_identity("alice"));
    EXPECT_FALSE(cache.lock().newest_epoch("s1"));
    // A reset does not close the cache: the same account can load its identity again and put in
    // new keys. The s2 key also serves the change of account below, which has to drop it.
    cache.lock().load_identity("alice", id);
    ASSERT_TRUE(cache.lock().put_key("s2", 1, key_of(2)));
    EXPECT_EQ(cache.lock().newest_epoch("s2"), 1u);
    // Another account's identity takes the cache over whole.
    cache.lock().load_identity("bob", id);
    EXPECT_FALSE(cache.lock().newest_epoch("s2"));
    EXPECT_TRUE(cache.cached_share_identity("bob"));
}

TEST(StreamKeys, SealedKeysOpenIntoTheCacheAndRaiseTheEpoch) {
    testing::IdentityFixture f;
    auto owner = *vault::generate_identity();
    auto member = *vault::generate_identity();
    const auto owner_pub = vault::encode_public_identity(vault::public_identity_of(owner));
    db::ShareState st;
    st.stream_id = "stream-1";
    st.kind = db::ShareKind::list;
    st.local_id = "stream-1";  // a placeholder
    st.role = db::ShareRole::collaborator;
    st.owner_id = "olive";
    st.owner_public.assign(owner_pub.begin(), owner_pub.end());
    st.status = db::ShareStatus::pending_key;
    ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        auto in = w.insert_share_state(st, "2026-01-01T00:00:00+00:00");
        if (!in) return std::unexpected(in.error());
        return true;
    }));
    // Seals a key from the owner to the member for one epoch. The fill differs by epoch, so a
    // key's first byte shows which row it was opened from.
    auto row_for = [&](std::uint32_t epoch, std::uint8_t fill) {
        const vault::ShareSealContext ctx{"stream-1", "olive", "mia", epoch};
        auto s = *vault::seal_share_for_member(key_of(fill), ctx, vault::public_identity_of(member), owner);
        return ShareKeyRow{"stream-1", epoch, "mia", vault::base64_encode(s.sealed), vault::base64_encode(s.signature)};
    };
    ShareCache cache;
    const ShareContext ctx{f.db, "mia", f.log, "2026-01-02T00:00:00+00:00"};
    // Reads the row afresh on each call, so the checks see what was written to the store and not
    // the test's own `st`.
    auto stored = [&] {
        std::optional<db::ShareState> out;
        static_cast<void>(f.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
            out = *w.get_share_state("stream-1");
            return {};
        }));
        return *out;
    };
    // Without this account's identity nothing opens.
    cache.lock().load_identity("someone-else", member);
    std::vector<ShareKeyRow> rows{row_for(1, 1), row_for(3, 3)};
    {
        auto held = cache.lock();
        // The identity's key material is the right one; only the account name it was loaded under
        // differs from the context's "mia". The call still succeeds, so success alone does not
        // mean that a key was opened.
        ASSERT_TRUE(apply_stream_keys(ctx, held, st, rows));
        EXPECT_FALSE(held.newest_epoch("stream-1"));
    }
    cache.lock().load_identity("mia", member);
    auto bad_sig = row_for(4, 4);
    // Sixty-four bytes is the length of a real Ed25519 signature, so this one has to fail on its
    // content.
    bad_sig.sig = vault::base64_encode(std::vector<std::uint8_t>(64, 0));
    auto short_seal = row_for(5, 5);
    short_seal.sealed = vault::base64_encode(std::vector<std::uint8_t>(1671, 0));
    rows.push_back(bad_sig);
    rows.push_back(short_seal);
    {
        auto held = cache.lock();
        ASSERT_TRUE(apply_stream_keys(ctx, held, st, rows));
        // Epochs 4 and 5 would be the newest had either damaged row been taken. Staying at 3 shows
        // that both are passed over without failing the call or holding back the good rows beside
        // them.
        EXPECT_EQ(held.newest_epoch("stream-1"), 3u);
        EXPECT_EQ((*held.key("stream-1", 1))[0], 1);
    }
    EXPECT_EQ(stored().epoch, 3);
    EXPECT_EQ(stored().status, db::ShareStatus::pending_key);  // still a placeholder
    // An older epoch that arrives late is kept under its own number, while the stored epoch stays
    // at 3 and is not lowered to 2.
    std::vector<ShareKeyRow> two{row_for(2, 2)};
    {
        auto held = cache.lock();
        ASSERT_TRUE(apply_stream_keys(ctx, held, st, two));
        EXPECT_TRUE(held.key("stream-1", 2));
    }
    EXPECT_EQ(stored().epoch, 3);
    // What the push seals with: the key of the epoch the row was raised to.
    ASSERT_TRUE(cache.current_stream_key(stored()));
    EXPECT_EQ((*cache.current_stream_key(stored()))[0], 3);
    // An owner identity one byte short: nothing happens.
    auto cut = st;
    cut.owner_public.pop_back();
    // No key has been put in for stream-9, so keys opened earlier for stream-1 cannot affect the
    // last check.
    cut.stream_id = "stream-9";
    auto held = cache.lock();
    ASSERT_TRUE(apply_stream_keys(ctx, held, cut, rows));
    EXPECT_FALSE(held.newest_epoch("stream-9"));
}

}  // namespace
}  // namespace orvane::sync::share_store
