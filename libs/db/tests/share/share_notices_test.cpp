// The notices record (replacement by stream, kind and person; the newest 20;
// unreadable text) and the stopped-list entries moving between their values.
#include "share_fixture.hpp"

namespace orvane::db::testing {
namespace {

using ShareNoticesTest = ShareDbTest;

// Only the id, stream, kind and person vary; the other fields are fixed, so stored text can be
// compared whole. The arguments come as id, stream, kind, but ShareNotice is filled as id, kind,
// stream. All three are strings, so a swap would still compile.
ShareNotice notice(std::string id, std::string stream, std::string kind, std::optional<std::string> user) {
    return ShareNotice{std::move(id), std::move(kind), std::move(stream), "list", "Groceries", "Amy",
                       std::move(user), std::string(kT0)};
}

// Joins the ids in vector order, so comparing with "c,d" checks the order as well as the contents.
// An empty list gives an empty string.
std::string ids(const std::vector<ShareNotice>& ns) {
    std::string out;
    for (const auto& n : ns) out += (out.empty() ? "" : ",") + n.id;
    return out;
}

// A push drops stored notices with the same stream, kind and person, then appends the new one. In
// the first case b replaces a, c is added for stream t, and d replaces b, which leaves c,d. A
// missing person matches only another missing person: in the second case b leaves a alone, and c
// then replaces b.
TEST_F(ShareNoticesTest, PushReplacesTheSameStreamKindAndPerson) {
    const struct {
        const char* name;
        std::vector<ShareNotice> pushes;
        const char* left;
    } cases[] = {
        {"two matches go, the new one last",
         {notice("a", "s", "ended", "u"), notice("b", "s", "ended", "u"), notice("c", "t", "ended", "u"),
          notice("d", "s", "ended", "u")},
         "c,d"},
        {"no person never replaces a person",
         {notice("a", "s", "joined", "u"), notice("b", "s", "joined", std::nullopt),
          notice("c", "s", "joined", std::nullopt)},
         "a,c"},
        {"another kind stays", {notice("a", "s", "joined", "u"), notice("b", "s", "ended", "u")}, "a,b"},
    };
    for (const auto& c : cases) {
        // Each case starts with no stored record. Without this, notices of the case before would
        // show up in the ids.
        run("DELETE FROM meta WHERE key = 'share_notices'");
        // One work call per push, so each push starts from the record the one before it stored.
        for (const auto& n : c.pushes) work([&](ShareWork& w) { return w.push_share_notice(n); });
        EXPECT_EQ(ids(read<std::vector<ShareNotice>>([](ShareWork& w) { return w.load_share_notices(); })), c.left)
            << c.name;
    }
    // Compares the exact text that the last case leaves, so it depends on that case staying last
    // in the table. It fixes the member names, their order and the lack of spaces, which the id
    // comparison above can't see.
    EXPECT_EQ(meta("share_notices"),
              R"([{"id":"a","kind":"joined","stream_id":"s","what":"list","name":"Groceries","person":"Amy","user_id":"u","at":")" +
                  std::string(kT0) + R"("},{"id":"b","kind":"ended","stream_id":"s","what":"list","name":"Groceries","person":"Amy","user_id":"u","at":")" +
                  std::string(kT0) + "\"}]");
}

// Each of the 21 notices has a stream of its own, so none replaces another and only the limit can
// remove one. The oldest, n0, goes, which leaves n1 to n20.
TEST_F(ShareNoticesTest, OnlyTheNewestTwentyStay) {
    for (int i = 0; i < 21; ++i)
        work([&](ShareWork& w) { return w.push_share_notice(notice("n" + std::to_string(i), "s" + std::to_string(i), "ended", "u")); });
    const auto kept = read<std::vector<ShareNotice>>([](ShareWork& w) { return w.load_share_notices(); });
    // Stops the test on a wrong size, because front() and back() on an empty vector are undefined.
    // The ids checked next also need the limit to be 20.
    ASSERT_EQ(kept.size(), kShareNoticeLimit);
    EXPECT_EQ(kept.front().id, "n1");
    EXPECT_EQ(kept.back().id, "n20");
}

TEST_F(ShareNoticesTest, UnreadableRecordsReadAsNoneAndDismissWritesOnlyOnAMatch) {
    // Four ways to be unreadable: text that isn't JSON, an object where an array belongs, an entry
    // without its required members, and an entry whose "at" is a number instead of text.
    const char* unreadable[] = {"not json", "{}", R"([{"id":"a"}])",
                                R"([{"id":"a","kind":"k","stream_id":"s","what":"list","name":"n","person":"p","at":1}])"};
    for (const char* t : unreadable) {
        set_meta_text("share_notices", t);
        EXPECT_TRUE(read<std::vector<ShareNotice>>([](ShareWork& w) { return w.load_share_notices(); }).empty()) << t;
    }
    // A missing user_id reads; the next push replaces the unreadable text.
    set_meta_text("share_notices",
                  R"([{"id":"a","kind":"k","stream_id":"s","what":"list","name":"n","person":"p","at":"x","more":1},)"
                  R"({"id":"a","kind":"j","stream_id":"s","what":"list","name":"n","person":"p","at":"x"}])");
    // Loading skips the unknown "more" member and keeps both entries, although they share the id
    // a. Ids aren't made unique on reading.
    EXPECT_EQ(read<std::vector<ShareNotice>>([](ShareWork& w) { return w.load_share_notices(); }).size(), 2u);
    // The stored text still has the "more" member, which ShareNotice has no field for. A dismissal
    // that matched nothing but still wrote the list back would be likely to change the text.
    const std::string before = meta("share_notices");
    work([](ShareWork& w) { return w.dismiss_share_notice("zzz"); });
    EXPECT_EQ(meta("share_notices"), before);
    // Dismissing goes by id alone and takes every match, here two entries of different kinds. The
    // record stays as an empty array and isn't deleted.
    work([](ShareWork& w) { return w.dismiss_share_notice("a"); });
    EXPECT_EQ(meta("share_notices"), "[]");
    set_meta_text("share_notices", "garbage");
    work([](ShareWork& w) { return w.push_share_notice(notice("n", "s", "k", std::nullopt)); });
    EXPECT_EQ(ids(read<std::vector<ShareNotice>>([](ShareWork& w) { return w.load_share_notices(); })), "n");
}

// Follows a list's entry through each operation. Marking turns only "" into "read"; null and a
// clock text stay as they are, and an absent entry isn't created. Forgetting drops "read" and null
// but keeps a clock text. Forgetting a private stop drops the clock text but keeps "".
TEST_F(ShareNoticesTest, StoppedListEntriesMoveAsTheirOperationsSay) {
    using Op = std::function<DbResult<void>(ShareWork&)>;
    const std::string one[] = {"L"};
    const Op record = [](ShareWork& w) { return w.record_stopped_list("L"); };
    // Holds the array by reference, so the array has to outlive each call of the operation. Both
    // live until the end of this test.
    const Op mark = [&](ShareWork& w) { return w.mark_stops_read(one); };
    const Op forget = [](ShareWork& w) { return w.forget_stopped_share_list("L"); };
    const Op forget_private = [](ShareWork& w) { return w.forget_private_stop("L"); };
    const Op remove = [](ShareWork& w) { return w.remove_stopped_share_list("L"); };
    // Entry values: "absent", "null", or the JSON text of the value.
    const struct {
        const char* from;
        Op op;
        const char* to;
    } cases[] = {
        {"absent", record, "null"},          {"\"\"", mark, "\"read\""},
        {"null", mark, "null"},              {"\"5:0000:n\"", mark, "\"5:0000:n\""},
        {"absent", mark, "absent"},          {"\"5:0000:n\"", forget, "\"5:0000:n\""},
        {"\"read\"", forget, "absent"},      {"null", forget, "absent"},
        {"\"\"", forget_private, "\"\""},    {"\"5:0000:n\"", forget_private, "absent"},
        {"\"5:0000:n\"", remove, "absent"},
    };
    for (const auto& c : cases) {
        const std::string from = c.from;
        // The entry A is there in every case, to show that an operation on L leaves its neighbour
        // alone. The value goes in as raw JSON: "null" gives {"A":null,"L":null}, while "absent"
        // leaves L out altogether.
        set_meta_text("share_stopped_lists", from == "absent" ? R"({"A":null})" : R"({"A":null,"L":)" + from + "}");
        work(c.op);
        const std::string to = c.to;
        EXPECT_EQ(meta("share_stopped_lists"), to == "absent" ? R"({"A":null})" : R"({"A":null,"L":)" + to + "}")
            << c.from << " -> " << c.to;
    }
}

// The same four entries are read through three queries. The record is written from d down to a,
// but the pairs come back sorted by list id.
TEST_F(ShareNoticesTest, StopListsReadByTheirValues) {
    set_meta_text("share_stopped_lists", R"({"d":"5:0000:n","c":"read","b":"","a":null})");
    using Pairs = std::vector<std::pair<std::string, bool>>;
    // Only "" counts as unread. Null, "read" and a clock text don't.
    EXPECT_EQ(read<std::vector<std::string>>([](ShareWork& w) { return w.list_unread_stops(); }),
              std::vector<std::string>{"b"});
    // The flag is true for a null entry and false for a text one. The entry d, which holds a
    // clock, is left out.
    EXPECT_EQ(read<Pairs>([](ShareWork& w) { return w.load_stopped_share_lists(); }),
              (Pairs{{"a", true}, {"b", false}, {"c", false}}));
    // Leaves out b as well, since its "" is still unread. A null entry counts as seen although it
    // was not marked.
    EXPECT_EQ(read<Pairs>([](ShareWork& w) { return w.list_seen_stops(); }), (Pairs{{"a", true}, {"c", false}}));
    // An entry of another kind makes the record unreadable: it reads as none.
    set_meta_text("share_stopped_lists", R"({"a":1,"b":""})");
    // One bad entry hides the good ones too: b alone would be listed as unread.
    EXPECT_TRUE(read<std::vector<std::string>>([](ShareWork& w) { return w.list_unread_stops(); }).empty());
    EXPECT_TRUE(read<Pairs>([](ShareWork& w) { return w.load_stopped_share_lists(); }).empty());
}

// Of the six shares only s1 gets a new entry: it is a stopped list share, owned here, with no
// entry yet and a stream id that differs from its list id. Each other row breaks one of these
// conditions.
TEST_F(ShareNoticesTest, OldStopsAreNotedOnce) {
    add_share(share_row("s1", "list", "L1", ShareRole::owner, "stopped"));
    add_share(share_row("s2", "list", "L2", ShareRole::owner, "stopped"));       // has an entry already
    add_share(share_row("s3", "list", "L3", ShareRole::collaborator, "stopped"));
    add_share(share_row("s4", "group", "G4", ShareRole::owner, "stopped"));
    add_share(share_row("L5", "list", "L5", ShareRole::owner, "stopped"));       // stream named as its list
    add_share(share_row("s6", "list", "L6", ShareRole::owner, "active"));
    // The null of L2 has to survive. Overwriting it with "" would turn a seen stop into an unread
    // one.
    set_meta_text("share_stopped_lists", R"({"L2":null})");
    work([](ShareWork& w) { return w.note_old_stops_once(); });
    EXPECT_EQ(meta("share_stopped_lists"), R"({"L1":"","L2":null})");
    // This mark is what makes the pass run once. It is stored apart from the entries.
    EXPECT_EQ(meta("share_old_stops_seen"), "1");
    // L7 would qualify just as L1 did, so the unchanged record after the second call shows that
    // the mark stopped the pass.
    add_share(share_row("s7", "list", "L7", ShareRole::owner, "stopped"));
    work([](ShareWork& w) { return w.note_old_stops_once(); });
    EXPECT_EQ(meta("share_stopped_lists"), R"({"L1":"","L2":null})");
}

}  // namespace
}  // namespace orvane::db::testing
