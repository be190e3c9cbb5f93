/*
 * Checks how a connected program is named and when its connection is announced. A path is cut down
 * to a display name, or to none when nothing printable is left; note() then returns a client only
 * for a program not yet seen, and forget() starts that client afresh.
 */
#include <gtest/gtest.h>

#include "orvane/bridge/connection_sightings.hpp"

namespace orvane::bridge {
namespace {

TEST(ProgramDisplayName, KeepsTheFileNameWithoutControlCharactersCutTo64) {
    // Control characters go before the cut, so one in front of 64 letters costs none of them. The
    // limit counts characters, not bytes: "café" and 60 more make 64. Literals are split after
    // \x7f because a following c would be read as part of the escape.
    struct Case {
        std::string path;
        std::optional<std::string> want;
    } cases[] = {
        {"/usr/bin/claude", "claude"},
        {"/opt/Code/code.bin", "code.bin"},
        {"/usr/bin/a\x01" "b\x7f" "c\xc2\x85" "d", "abcd"},
        {"/x/  spaced  ", "spaced"},
        {"/x/" + std::string(70, 'n'), std::string(64, 'n')},
        {"/x/\x01" + std::string(64, 'e') + "z", std::string(64, 'e')},
        {"/x/caf\xc3\xa9" + std::string(63, 'e'), "caf\xc3\xa9" + std::string(60, 'e')},
        {"/", std::nullopt},
        {"/x/..", std::nullopt},
        {"/x/\x02\x03", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(program_display_name(c.path), c.want) << c.path;
}

TEST(ConnectionSightings, AnnouncesEachProgramOnceUpToEightAClient) {
    ConnectionSightings seen;
    EXPECT_EQ(seen.note("a", "A", std::nullopt), (ConnectedClient{"a", "A", std::nullopt}));
    EXPECT_FALSE(seen.note("a", "A", std::nullopt));
    EXPECT_TRUE(seen.note("a", "A", "p1"));
    EXPECT_FALSE(seen.note("a", "A", "p1"));
    EXPECT_TRUE(seen.note("b", "B", "p1")) << "clients are apart";
    // No program counts as one: with p1 and p2 to p7 that makes eight, so p8 is the first turned
    // away.
    for (int i = 2; i <= 7; ++i) EXPECT_TRUE(seen.note("a", "A", "p" + std::to_string(i)));
    EXPECT_FALSE(seen.note("a", "A", "p8")) << "eight programs already";
    seen.forget("a");
    EXPECT_TRUE(seen.note("a", "A", "p1"));
    EXPECT_EQ(connected_client_payload({"a", "A \"x\"", std::nullopt}),
              R"({"client_id":"a","client_name":"A \"x\"","program":null})");
}

}  // namespace
}  // namespace orvane::bridge
