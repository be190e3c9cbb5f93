// Stored payloads read back as written, in any of the four UUID text forms,
// and refuse what they don't know.
#include <gtest/gtest.h>

#include "orvane/bridge/tools/payloads.hpp"

namespace orvane::bridge::tools {
namespace {

using nlohmann::json;

// An absent sharing key reads as an empty list, and an empty list is written by leaving the key
// out, so a plain payload comes back as it was.
TEST(DeleteListPayload, SharingIsOptionalButNeverNull) {
    const std::string id = "0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a";
    auto plain = parse_delete_list_payload(json{{"list_id", id}, {"move_tasks_to", id}});
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->sharing.empty());
    EXPECT_FALSE(delete_list_payload_to_json(*plain).contains("sharing"));

    // The unknown key sits inside a sharing entry, where it is tolerated and dropped on writing.
    // At the top level an unknown key is refused, as the last check shows.
    json shared = {{"list_id", id}, {"move_tasks_to", id},
                   {"sharing", json::array({{{"effect", "loses"}, {"list", "Trip"}, {"extra", 1}}})}};
    auto read = parse_delete_list_payload(shared);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->sharing.size(), 1u);
    EXPECT_EQ(read->sharing[0].effect, ShareEffect::loses);
    EXPECT_EQ(delete_list_payload_to_json(*read)["sharing"].dump(), R"([{"effect":"loses","list":"Trip"}])");

    shared["sharing"] = nullptr;
    EXPECT_FALSE(parse_delete_list_payload(shared).has_value());
    // The null has to go first, or the refusal below could come from it and not from the unknown
    // key.
    shared.erase("sharing");
    shared["other"] = 1;
    EXPECT_FALSE(parse_delete_list_payload(shared).has_value());
}

TEST(DeleteTaskPayload, TheTaskIdAlone) {
    const std::string id = "0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a";
    auto read = parse_delete_task_payload(json{{"task_id", id}});
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->to_string(), id);
    // Braces around the id are one of the accepted UUID forms; the plain form is what gets written
    // out.
    EXPECT_TRUE(parse_delete_task_payload(json{{"task_id", "{" + id + "}"}}).has_value());
    // In turn: an extra key, no key, text that is no id, a number, and the right id in an array or
    // on its own and not in an object.
    for (const auto& bad : {json{{"task_id", id}, {"other", 1}}, json::object(), json{{"task_id", "x"}},
                            json{{"task_id", 5}}, json::array({id}), json(id)})
        EXPECT_FALSE(parse_delete_task_payload(bad).has_value()) << bad.dump();
}

TEST(ExportPlainPayload, OneWordKeyOnly) {
    auto p = parse_export_plain_payload(json{{"format", "markdown"}});
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(export_plain_payload_to_json(*p).dump(), R"({"format":"markdown"})");
    // The object form of a word reads here too, but the word itself must match in letter case, so
    // "CSV" fails below.
    EXPECT_TRUE(parse_export_plain_payload(json::parse(R"({"format":{"csv":null}})")).has_value());
    EXPECT_FALSE(parse_export_plain_payload(json::parse(R"({"format":"csv","x":1})")).has_value());
    EXPECT_FALSE(parse_export_plain_payload(json::parse(R"({"format":"CSV"})")).has_value());
    EXPECT_FALSE(parse_export_plain_payload(json::parse(R"({})")).has_value());
}

// This payload is looser than the others: unknown keys are skipped. It always writes its optional
// fields, as null when they hold nothing.
TEST(SharePayload, NullsReadAndExtraKeysAreIgnored) {
    auto p = parse_share_payload(json::parse(
        R"({"kind":"list","local_id":"l","stream_id":null,"email":null,"role":null,"user_id":null,"invite_id":null,"x":1})"));
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(share_payload_to_json(*p).dump(),
              R"({"email":null,"invite_id":null,"kind":"list","local_id":"l","role":null,"stream_id":null,"user_id":null})");
    EXPECT_FALSE(parse_share_payload(json::parse(R"({"kind":"list"})")).has_value());
    // A known key with the wrong type is still refused; being lenient covers just the names it
    // doesn't know.
    EXPECT_FALSE(parse_share_payload(json::parse(R"({"kind":"list","local_id":"l","lists":"a"})")).has_value());
}

// The args key must be present, though its value may be null. An effect word outside the known set
// makes the whole payload unreadable.
TEST(ListChangePayload, BothKeysAndNoOther) {
    EXPECT_TRUE(parse_list_change_payload(json::parse(R"({"args":null,"sharing":[]})")).has_value());
    EXPECT_FALSE(parse_list_change_payload(json::parse(R"({"args":null,"sharing":[],"x":1})")).has_value());
    EXPECT_FALSE(parse_list_change_payload(json::parse(R"({"sharing":[]})")).has_value());
    EXPECT_FALSE(parse_list_change_payload(json::parse(R"({"args":{},"sharing":[{"effect":"wins"}]})")).has_value());
}

// Two changes with the same list id match although the list's name and the person differ, so a
// renamed list still counts as the same one.
TEST(ShareChange, SameChangeIgnoresFrom) {
    ShareChange a{ShareEffect::gains, "l1", "Trip", std::nullopt, "Ann"};
    ShareChange b{ShareEffect::gains, "l1", "Other name", std::nullopt, "Bob"};
    EXPECT_TRUE(same_share_change(a, b));
    b.list_id.reset();
    EXPECT_FALSE(same_share_change(a, b));
    a.list_id.reset();
    // With no id on either side the names decide: "Trip" against "Other name" differs, and once
    // both say "Trip" the changes match again.
    EXPECT_FALSE(same_share_change(a, b));
    b.list = "Trip";
    EXPECT_TRUE(same_share_change(a, b));
}

}  // namespace
}  // namespace orvane::bridge::tools
