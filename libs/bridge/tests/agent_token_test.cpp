/*
 * Checks how agent tokens are made, named and kept. A token lies in a credential store under a
 * name built from the instance and the client id, while a small text file, the client index, lists
 * the ids. AgentTokenStore changes both together, and may also read an earlier store, whose copies
 * it clears on the way. The tests therefore look at the file and the stores directly after each
 * step, not just at what the token store answers.
 */
#include <gtest/gtest.h>
#include "orvane/testing/memory_credential_store.hpp"

#include <fstream>
#include <regex>
#include <sys/stat.h>

#include "orvane/base/files.hpp"
#include "orvane/bridge/agent_token.hpp"
#include "orvane/bridge/client_index.hpp"
#include "orvane/bridge/instance_name.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "orvane/testing/temp_folder.hpp"

namespace orvane::bridge {
namespace {

TEST(AgentToken, FormAndDigest) {
    const auto a = new_agent_token();
    const auto b = new_agent_token();
    ASSERT_TRUE(a && b);
    const std::regex form("otk_[A-Za-z0-9_-]{43}");
    for (const auto* t : {&*a, &*b}) {
        // Four characters of prefix and 43 after it, 47 in all.
        EXPECT_EQ(t->view().size(), kTokenLength);
        EXPECT_TRUE(std::regex_match(std::string(t->view()), form)) << t->view();
    }
    EXPECT_NE(a->view(), b->view());
    // SHA-256 of "abc".
    const auto d = token_digest("abc");
    // The first and the last byte together also show that the digest isn't stored back to front.
    EXPECT_EQ(d[0], 0xba);
    EXPECT_EQ(d[31], 0xad);
    EXPECT_TRUE(digests_equal(token_digest(a->view()), token_digest(a->view())));
    EXPECT_FALSE(digests_equal(token_digest(a->view()), token_digest(b->view())));
}

// check_client_id gives nothing for a good id and the text of the rule for a bad one, hence the
// negation below. The length may be 1 to 64.
TEST(AgentToken, ClientIds) {
    struct Case {
        std::string id;
        bool ok;
    };
    const Case cases[] = {
        {"claude-code", true}, {"a", true}, {"x_9-y", true}, {std::string(64, 'a'), true},
        {"", false}, {std::string(65, 'a'), false}, {"Claude", false}, {"a.b", false}, {"a b", false},
        {"é", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto r = check_client_id(c.id);
        EXPECT_EQ(!r, c.ok);
        if (r) { EXPECT_EQ(*r, kClientIdRule); }
    }
}

// A word is hidden whole as soon as it holds the prefix anywhere, so key= goes along with its
// token. Case matters and the underscore is needed, which leaves OTK_abc and otk alone.
TEST(AgentToken, WordsHoldingATokenAreHidden) {
    const std::pair<std::string, std::string> cases[] = {
        {"call otk_abc now", "call [hidden] now"},
        {"key=otk_abc", "[hidden]"},
        {"otk_a  otk_b", "[hidden]  [hidden]"},  // the empty word between two spaces stays
        {"otk_a\totk_b x", "[hidden] x"},        // split at spaces only
        {"OTK_abc otk", "OTK_abc otk"},
        {"", ""},
        {" lead and trail ", " lead and trail "},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(hide_token_words(in), out) << in;
}

TEST(InstanceName, FromTheDataFolder) {
    testing::TempFolder dir("orvane-bridge-test");
    std::filesystem::create_directory(dir.path() / "Data");
    std::filesystem::create_directory_symlink(dir.path() / "Data", dir.path() / "link");
    const auto named = [](std::optional<std::filesystem::path> p) { return bridge_instance_name(false, p); };
    EXPECT_EQ(named(std::nullopt), "app");
    EXPECT_EQ(bridge_instance_name(true, std::nullopt), "dev");
    // The folder is resolved before it is hashed: a trailing slash, a link and a detour through
    // the parent must all give one name, or the same data would get several sets of entries.
    const auto data = named(dir.path() / "Data");
    EXPECT_TRUE(std::regex_match(data, std::regex("app-[0-9a-f]{12}"))) << data;
    EXPECT_EQ(named(dir.path() / "Data/"), data);
    EXPECT_EQ(named(dir.path() / "link"), data);
    EXPECT_EQ(named(dir.path() / "Data" / ".." / "Data"), data);
    EXPECT_NE(named(dir.path() / "data"), data);  // case is kept
    // A folder not made yet hashes as given.
    EXPECT_EQ(named(dir.path() / "later/"), named(dir.path() / "later"));
    EXPECT_EQ(agent_token_entry_name("app", "claude-code"), "agent-token.app.claude-code");
    EXPECT_EQ(client_index_path("/d", "app-1").string(), "/d/agent-clients.app-1");
}

class ClientIndex : public ::testing::Test {
protected:
    // The order of these members matters: the logger is built from the captured logs and the index
    // path from the folder.
    testing::TempFolder dir{"orvane-bridge-test"};
    testing::CapturedLogs logs;
    base::Logger log{logs.router, "orvane_bridge"};
    std::filesystem::path index = dir.path() / "agent-clients.app";
    std::string content() { return base::read_file(index).value_or("<none>"); }
};

TEST_F(ClientIndex, ReadsWritesAndRemoves) {
    // The stream is a temporary, so the text is on disk when the statement ends. Reading trims
    // blanks and tabs around an id and skips the empty line and the line that is no valid id.
    std::ofstream(index) << "  a \n\nBAD ID\n\tb\n";
    EXPECT_EQ(read_client_index(index), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(read_client_index(dir.path() / "missing").empty());

    add_to_client_index(index, "c", log);
    // Adding writes the file anew from the ids that were read, so the bad line is gone.
    EXPECT_EQ(content(), "a\nb\nc\n");
    // The odd last line is a marker: any rewrite would drop it.
    std::ofstream(index) << "a\nb\n  ";
    add_to_client_index(index, "a", log);
    EXPECT_EQ(content(), "a\nb\n  ");  // present: nothing written
    remove_from_client_index(index, "a", log);
    remove_from_client_index(index, "b", log);
    // With its last id gone the index is deleted, not left empty.
    EXPECT_FALSE(std::filesystem::exists(index));
}

// A credential store whose removals all fail.
class StuckCredentials final : public platform::CredentialStore {
public:
    base::Result<std::optional<base::SecretString>, base::Error> read(std::string_view e) override { return inner.read(e); }
    base::Result<void, base::Error> write(std::string_view e, std::string_view s) override { return inner.write(e, s); }
    // Fails without reaching the inner store, so an entry once written stays there.
    base::Result<void, base::Error> remove(std::string_view) override {
        return std::unexpected(base::Error::unavailable("the keyring is locked"));
    }
    base::Result<std::vector<std::string>, base::Error> names_starting(std::string_view p) override {
        return inner.names_starting(p);
    }
    orvane::testing::MemoryCredentialStore inner;
};

TEST_F(ClientIndex, AForgottenClientLeavesTheIndexEvenWhenItsTokenStays) {
    StuckCredentials creds;
    AgentTokenStore store(creds, "app", log);
    ASSERT_TRUE(store.save(index, "a", "otk_a"));
    ASSERT_TRUE(store.save(index, "b", "otk_b"));
    // The failed removal isn't passed on: forget still succeeds and takes the id out of the index.
    EXPECT_TRUE(store.forget(index, "a"));
    EXPECT_EQ(content(), "b\n");
}

TEST_F(ClientIndex, TokenStoreKeepsIndexAndEntriesTogether) {
    orvane::testing::MemoryCredentialStore creds;
    AgentTokenStore store(creds, "app", log);
    ASSERT_TRUE(store.save(index, "a", "otk_a"));
    ASSERT_TRUE(store.save(index, "b", "otk_b"));
    // Written past the token store, so the index doesn't know this id; it stands for a client only
    // the database names.
    ASSERT_TRUE(creds.write("agent-token.app.db-only", "otk_c"));
    EXPECT_EQ(content(), "a\nb\n");
    EXPECT_EQ((*store.read("a"))->view(), "otk_a");

    ASSERT_TRUE(store.forget(index, "a"));
    // A missing entry is a successful read with nothing in it, not an error.
    EXPECT_FALSE(store.read("a")->has_value());
    EXPECT_EQ(content(), "b\n");

    const std::vector<std::string> from_db{"db-only"};
    // Clears the ids of the index, here b, together with those the caller passes from the
    // database.
    ASSERT_TRUE(store.forget_all(index, from_db));
    EXPECT_FALSE(store.read("b")->has_value());
    EXPECT_FALSE(store.read("db-only")->has_value());
    EXPECT_FALSE(std::filesystem::exists(index));

    // No data folder: the entries are kept all the same.
    ASSERT_TRUE(store.save(std::nullopt, "z", "otk_z"));
    EXPECT_TRUE(store.read("z")->has_value());
}

// Tokens an earlier version kept elsewhere are still read, and go with the
// new copy or the client; forgetting all takes this instance's unnamed ones.
TEST_F(ClientIndex, TokensKeptEarlierAreReadAndCleared) {
    orvane::testing::MemoryCredentialStore creds, earlier;
    AgentTokenStore store(creds, "app", log, &earlier);
    // One id for each way out: by the database's list, by a new save, by forget, and by no list at
    // all.
    for (const auto* id : {"old", "renewed", "revoked", "unnamed"})
        ASSERT_TRUE(earlier.write(std::string("agent-token.app.") + id, "otk_old"));
    ASSERT_TRUE(earlier.write("agent-token.dev.unnamed", "otk_dev"));
    // In the current store but in neither the index nor the database's list, so just its name's
    // beginning can lead to it.
    ASSERT_TRUE(creds.write("agent-token.app.lost", "otk_lost"));
    EXPECT_EQ((*store.read("old"))->view(), "otk_old");

    ASSERT_TRUE(store.save(index, "renewed", "otk_new"));
    EXPECT_EQ((*store.read("renewed"))->view(), "otk_new");
    // The old copy must go with the save; left behind, it could come back once the new one is
    // removed.
    EXPECT_FALSE(*earlier.read("agent-token.app.renewed"));
    ASSERT_TRUE(store.forget(index, "revoked"));
    EXPECT_FALSE(*store.read("revoked"));

    // The same id twice must do no harm.
    const std::vector<std::string> from_db{"old", "old"};
    ASSERT_TRUE(store.forget_all(index, from_db));
    for (const auto* id : {"old", "renewed", "unnamed", "lost"}) EXPECT_FALSE(*store.read(id)) << id;
    // Another instance's entry has a different beginning and survives.
    EXPECT_TRUE(*earlier.read("agent-token.dev.unnamed"));
    bool counted = false;
    for (const auto& r : logs.sink->lines())
        counted |= r.message == "agent bridge: the clients' credential items were deleted";
    EXPECT_TRUE(counted);
}

TEST_F(ClientIndex, AFailedWriteIsLoggedNotRaised) {
    // The parent of this path is a regular file, so the write fails whatever rights the test runs
    // with.
    const auto blocked = dir.path() / "file" / "agent-clients.app";
    std::ofstream(dir.path() / "file") << "x";
    add_to_client_index(blocked, "a", log);
    bool warned = false;
    for (const auto& r : logs.sink->lines())
        warned |= r.message == "agent bridge: the client index wasn't saved";
    EXPECT_TRUE(warned);
}

TEST(FileCredentials, PrivateFilesWithPlainNames) {
    testing::TempFolder dir("orvane-bridge-test");
    platform::FileCredentialStore store(dir.path() / "creds");
    EXPECT_FALSE(store.read("agent-token.app.a")->has_value());
    ASSERT_TRUE(store.write("agent-token.app.a", "otk_secret"));
    EXPECT_EQ((*store.read("agent-token.app.a"))->view(), "otk_secret");
    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "creds").c_str(), &st), 0);
    // The mask drops the bits for the file's type and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((dir.path() / "creds" / "agent-token.app.a").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // An entry's name becomes a file name, so names that are empty, climb out of the folder or
    // hold a separator or a space are refused for writing and reading alike.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a b"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(store.write(bad, "x"));
        EXPECT_FALSE(store.read(bad));
    }
    ::chmod((dir.path() / "creds" / "agent-token.app.a").c_str(), 0644);
    EXPECT_FALSE(store.read("agent-token.app.a"));  // open to others: refused
    // Removing works in spite of the open permissions, and a second removal of the same name
    // succeeds too.
    ASSERT_TRUE(store.remove("agent-token.app.a"));
    ASSERT_TRUE(store.remove("agent-token.app.a"));
    EXPECT_FALSE(store.read("agent-token.app.a")->has_value());
}

}  // namespace
}  // namespace orvane::bridge
