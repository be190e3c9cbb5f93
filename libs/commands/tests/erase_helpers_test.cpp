/*
 * Runs the helpers that read key checks and ids out of vault files, and those that pick out
 * folders by prefix, name or vault, against real files in a temporary folder. The fixture builds
 * two vaults from different keys, and the tests write them, or damaged text, at chosen paths.
 * Unreadable files and foreign vaults must drop out of the results without an error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "orvane/commands/erase_helpers.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::commands {
namespace {

namespace fs = std::filesystem;

// The bytes count up from fill, so key_of(1) holds 1 to 32 and key_of(2) holds 2 to 33. Different
// fills therefore give different keys.
vault::Key key_of(std::uint8_t fill) {
    vault::Key k;
    for (std::size_t i = 0; i < 32; ++i) k[i] = static_cast<std::uint8_t>(fill + i);
    return k;
}

struct EraseHelpers : ::testing::Test {
    // The process id keeps runs in parallel processes apart. Tests within one process share the
    // path, so TearDown has to empty it.
    fs::path dir = fs::temp_directory_path() / ("orvane-erase-" + std::to_string(::getpid()));
    vault::VaultFile ours = *vault::new_vault_file(key_of(1), key_of(2), vault::Instant{1700000000, 0});
    vault::VaultFile theirs = *vault::new_vault_file(key_of(3), key_of(4), vault::Instant{1700000000, 0});

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // An ofstream makes no folders, so the parents come first. The stream is a temporary and
    // closes at the end of its statement, so the file is complete when the path is returned.
    fs::path write(const fs::path& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
        return dir / rel;
    }
    fs::path write(const fs::path& rel, const vault::VaultFile& file) { return write(rel, *vault::serialize_vault_file(file)); }
};

TEST_F(EraseHelpers, CandidatesThatParseGiveTheirKeyChecksAndIds) {
    std::vector<fs::path> candidates{dir / "absent.json", write("damaged.json", "{"), write("a/vault.json", ours),
                                     write("b/vault.json", theirs)};
    // The absent and the damaged file are passed over, and the rest keep the order of the
    // candidates.
    EXPECT_EQ(vault_key_checks(candidates), (std::vector<std::string>{ours.dek_kcv, theirs.dek_kcv}));
    EXPECT_EQ(candidate_vault_ids(candidates),
              (std::vector<std::string>{ours.vault_id.to_string(), theirs.vault_id.to_string()}));
    EXPECT_EQ(candidate_vault_ids(candidates).front().size(), 36u);
}

TEST_F(EraseHelpers, OldBackupsFoldersAreRealFoldersWithThePrefix) {
    fs::create_directories(dir / "backups-old-");
    fs::create_directories(dir / "backups-old-2024");
    fs::create_directories(dir / "backups-old");
    fs::create_directories(dir / "backups");
    write("backups-old-file", "x");
    auto elsewhere = fs::temp_directory_path() / ("orvane-erase-elsewhere-" + std::to_string(::getpid()));
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, dir / "backups-old-link");
    auto found = old_backups_folders(dir);
    // Folder iteration has no fixed order, so the names are sorted before the comparison.
    std::ranges::sort(found);
    // The bare prefix counts. "backups-old" lacks the last dash, and the plain file and the link
    // to a folder are left out despite their prefix.
    EXPECT_EQ(found, (std::vector<std::string>{"backups-old-", "backups-old-2024"}));
    EXPECT_TRUE(fs::exists(elsewhere));
    // This folder lies outside dir, so TearDown would not remove it.
    fs::remove_all(elsewhere);
    EXPECT_TRUE(old_backups_folders(dir / "absent").empty());
}

TEST_F(EraseHelpers, OurFoldersAreKnownByNameOrByAKnownVault) {
    // The damaged main file does not settle the matter: the readable backup beside it carries our
    // key check, which makes copy-a ours.
    write("copy-a/vault.json", "damaged");
    write("copy-a/vault.backup.json", ours);
    write("copy-b/vault.json", ours);
    write("copy-c/vault.json", theirs);
    fs::create_directories(dir / "named");
    fs::create_directories(dir / "empty");
    // The first list holds known folder names, matched by exact case, and the second holds known
    // key checks.
    KnownVaults known{{"named"}, {ours.dek_kcv}};
    const std::pair<std::string, bool> cases[] = {
        {"copy-a", true}, {"copy-b", true}, {"copy-c", false}, {"named", true}, {"Named", false}, {"empty", false},
    };
    std::vector<std::string> names;
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(is_our_vault_folder(name, dir, known), expected) << name;
        names.push_back(name);
    }
    EXPECT_EQ(our_vault_folders(names, dir, known), (std::vector<std::string>{"copy-a", "copy-b", "named"}));
}

}  // namespace
}  // namespace orvane::commands
