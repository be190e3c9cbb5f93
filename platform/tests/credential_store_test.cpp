/*
 * Runs the deletion of agent credentials against a store in memory and one on disk, which must
 * report the same count and keep the same names. left_of reads the known names back in list order,
 * so the comparison does not depend on how a store orders its entries. The last test turns to
 * folder permissions, which concern the file store alone.
 */
#include <gtest/gtest.h>
#include "orvane/testing/memory_credential_store.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "orvane/platform/credential_store.hpp"
#include "orvane/testing/temp_folder.hpp"

namespace orvane::platform {
namespace {

// Just the first two names are due to go. The others differ by an upper-case letter, an empty id,
// a dot inside the id, another instance or another kind of name.
const std::vector<std::string> kEntries = {
    "agent-token.app.codex", "agent-token.app.claude_code-2", "agent-token.app.Codex", "agent-token.app.",
    "agent-token.app.a.b",   "agent-token.apps.codex",        "agent-token.dev.codex", "account-refresh-token",
};

std::vector<std::string> left_of(CredentialStore& store) {
    std::vector<std::string> left;
    for (const auto& e : kEntries)
        if (auto r = store.read(e); r && *r) left.push_back(e);
    return left;
}

// The tokens of one instance go by prefix, the ids the program knows or not;
// names that carry no well-formed id, and other instances', stay.
TEST(AgentCredentials, DeletedByPrefix) {
    // The closing dot matters: "agent-token.app" is also the start of both deletable names, yet it
    // deletes none.
    const struct {
        std::string prefix;
        std::size_t deleted;
    } cases[] = {
        {"agent-token.app.", 2}, {"agent-token.app", 0}, {"agent-token.", 0}, {"agent-token", 0}, {"account-", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        testing::TempFolder dir("orvane-credentials-test");
        orvane::testing::MemoryCredentialStore memory;
        FileCredentialStore file(dir.path() / "creds");
        for (CredentialStore* store : {static_cast<CredentialStore*>(&memory), static_cast<CredentialStore*>(&file)}) {
            for (const auto& e : kEntries) ASSERT_TRUE(store->write(e, "otk_x"));
            EXPECT_EQ(delete_agent_credentials(*store, c.prefix), c.deleted);
            auto want = kEntries;
            if (c.deleted) std::erase_if(want, [](const auto& e) { return e == "agent-token.app.codex" ||
                                                                         e == "agent-token.app.claude_code-2"; });
            EXPECT_EQ(left_of(*store), want);
        }
    }
}

TEST(AgentCredentials, AFolderOpenToOthersIsNotListed) {
    testing::TempFolder dir("orvane-credentials-test");
    FileCredentialStore file(dir.path() / "creds");
    ASSERT_TRUE(file.write("agent-token.app.codex", "otk_x"));
    ::chmod((dir.path() / "creds").c_str(), 0755);
    // An open folder gives an error here, which the deletion below turns into a count of 0. A
    // missing folder is different: it gives a valid, empty list.
    EXPECT_FALSE(file.names_starting("agent-token."));
    EXPECT_EQ(delete_agent_credentials(file, "agent-token.app."), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "creds" / "agent-token.app.codex"));
    EXPECT_TRUE(FileCredentialStore(dir.path() / "missing").names_starting("agent-token.")->empty());
}

}  // namespace
}  // namespace orvane::platform
