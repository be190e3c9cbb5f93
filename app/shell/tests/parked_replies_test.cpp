#include <gtest/gtest.h>

#include <set>
#include <string>

#include "orvane/shell/windows/parked_replies.hpp"

namespace orvane::shell {
namespace {

using Clock = ParkedReplies::Clock;

TEST(ParkedReplies, AReplyIsTakenOnceByItsOwnWindowUnderAnUnguessableName) {
    ParkedReplies store;
    const auto t0 = Clock::now();
    std::string body(3 << 20, 'x');
    auto path = store.park("main", std::move(body), t0);
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->starts_with(kParkedReplyPath));
    EXPECT_EQ(path->size(), kParkedReplyPath.size() + 32);

    // Another window's page, and a name off by a letter, get nothing and take nothing.
    EXPECT_FALSE(store.take(*path, "quick-add", t0));
    std::string near = *path;
    near.back() = near.back() == '0' ? '1' : '0';
    EXPECT_FALSE(store.take(near, "main", t0));

    auto taken = store.take(*path, "main", t0);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->size(), std::size_t(3) << 20);
    EXPECT_FALSE(store.take(*path, "main", t0));
    // Nothing was left behind to wait for its time.
    EXPECT_EQ(store.drop_expired(t0 + ParkedReplies::kKeptFor), 0u);
}

TEST(ParkedReplies, EachReplyHasItsOwnNameAndAnUnfetchedOneGoesAfterItsTime) {
    ParkedReplies store;
    const auto t0 = Clock::now();
    std::set<std::string> names;
    for (int i = 0; i < 8; ++i) {
        std::string body = "reply " + std::to_string(i);
        names.insert(*store.park("main", std::move(body), t0 + std::chrono::seconds(i)));
    }
    EXPECT_EQ(names.size(), 8u);

    // A second short of the first one's time nothing goes; at it, the first alone.
    EXPECT_EQ(store.drop_expired(t0 + ParkedReplies::kKeptFor - std::chrono::seconds(1)), 0u);
    EXPECT_EQ(store.drop_expired(t0 + ParkedReplies::kKeptFor), 1u);
    const auto late = t0 + ParkedReplies::kKeptFor + std::chrono::seconds(7);
    ParkedReplies kept = store;
    EXPECT_EQ(kept.drop_expired(late), 7u) << "the other seven were still there";
    // A fetch after its time is refused as an unknown name would be.
    for (const auto& name : names) EXPECT_FALSE(store.take(name, "main", late));
    EXPECT_EQ(store.drop_expired(late), 0u);
}

}  // namespace
}  // namespace orvane::shell
