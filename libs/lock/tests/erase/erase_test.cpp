/*
 * Runs the erase of a data folder on real temporary folders and checks what goes, what stays and
 * how an interrupted erase is resumed. erase_data_folder puts a marker on disk before it deletes
 * anything, and the marker stays while work is left. finish_unfinished_erase reads it at the next
 * start and carries the erase through. The fixture makes a vault, keeps its id and records each
 * device key deletion, and its helpers add the program's own files and foreign ones. The last
 * fixture test forks a child and stops it before each change in turn.
 */
#include "orvane/lock/erase/erase.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/vault/storage.hpp"
#include "support/lock_test_support.hpp"

namespace orvane::lock {
namespace {

using kit_testing::read_text;
using kit_testing::TempFolder;
using kit_testing::write_text;

TEST(EraseMarkerText, WrittenCompactAndReadInBothForms) {
    EraseMarker m;
    m.stage = EraseStage::keys_gone;
    m.webview = false;
    m.keys = std::vector<std::string>{"a", "b"};
    m.folders = {"backups-old-1"};
    m.live_is_new = true;
    const auto text = serialize_erase_marker(m);
    EXPECT_EQ(text, R"({"stage":"keys_gone","webview":false,"keys":["a","b"],"folders":["backups-old-1"],"live_is_new":true})");
    EXPECT_EQ(parse_erase_marker(text), m);
    // The array form holds the same five values without names, so their position decides: stage,
    // webview, keys, folders, live_is_new.
    EXPECT_EQ(parse_erase_marker(R"(["keys_gone",false,["a","b"],["backups-old-1"],true])"), m);

    // Only stage and webview have to be in the text. The other fields fall back to those of a
    // default marker, whose stage is started, and a null for keys counts as left out.
    EraseMarker defaults;
    defaults.webview = true;
    EXPECT_EQ(parse_erase_marker(R"({"stage":"started","webview":true})"), defaults);
    EXPECT_EQ(parse_erase_marker(R"({"stage":"started","webview":true,"keys":null})"), defaults);
    // Refused are an unknown stage, a missing webview or one that isn't a boolean, a key that
    // isn't a string, and text that is neither a full object nor a full array. A refused marker
    // takes the garbled path in finish_unfinished_erase.
    for (std::string_view bad : {"", "garbage", "{}", R"({"stage":"done","webview":true})", R"({"stage":"started"})",
                                 R"({"stage":"started","webview":1})", R"({"stage":"started","webview":true,"keys":[1]})",
                                 "[\"started\"]", "7"})
        EXPECT_FALSE(parse_erase_marker(bad)) << bad;
}

TEST(OwnDataFolder, OnlyTheCanonicalFolderItself) {
    TempFolder tmp;
    const auto data = tmp.path() / "data";
    fs::create_directories(data);
    fs::create_directories(tmp.path() / "other");
    fs::create_symlink(data, tmp.path() / "link");
    write_text(tmp.path() / "file", "x");
    // A link and a trailing dot both resolve to the data folder, so they pass, and the canonical
    // path comes back instead of the one given.
    EXPECT_EQ(check_own_data_folder(tmp.path() / "link", data), fs::canonical(data));
    EXPECT_EQ(check_own_data_folder(data / "." , data), fs::canonical(data));
    for (const fs::path& wrong : {tmp.path() / "other", tmp.path() / "missing", fs::path("/")})
        EXPECT_EQ(check_own_data_folder(wrong, data).error(), EraseError::wrong_folder()) << wrong;
    // Two equal paths aren't enough: the root folder and a plain file are refused even when both
    // arguments name them.
    EXPECT_FALSE(check_own_data_folder(fs::path("/"), fs::path("/")));
    EXPECT_FALSE(check_own_data_folder(tmp.path() / "file", tmp.path() / "file"));
    EXPECT_EQ(EraseError::could_not_start("permission denied").text(),
              R"({"code":"ERASE_COULD_NOT_START","args":{"reason":"permission denied"}})");
}

TEST(EraseNames, ListsInTheirOrder) {
    const auto db = database_file_names();
    // The indexes checked fit groups of four: orvane.db at 0, its -wal at 1, the next database
    // name at 4, and a -journal at 47, which is 11 * 4 + 3.
    ASSERT_EQ(db.size(), 48u);
    EXPECT_EQ(db[0], "orvane.db");
    EXPECT_EQ(db[1], "orvane.db-wal");
    EXPECT_EQ(db[4], "orvane.db.tmp");
    EXPECT_EQ(db[47], "orvane.db.restoring.moving-journal");
    // The instance name goes into two entries, so "app" gives agent-clients.app and its .tmp,
    // while the client file of another instance isn't on the list.
    const auto state = state_file_names("app");
    EXPECT_EQ(state.front(), "icloud-copies.json");
    EXPECT_EQ(state[18], "sandbox-vault-key");
    EXPECT_EQ(state[19], "agent-clients.app");
    EXPECT_EQ(state[20], "agent-clients.app.tmp");
}

class Erase : public ::testing::Test {
protected:
    Erase() {
        fs::create_directories(data_);
        boot::VaultSession session{kit_testing::data_folder_at(data_)};
        kit_testing::FixedKeyProtector device;
        database_ = kit_testing::first_run(session, device);
        // Destroys the database object of the first run, so the tests can overwrite and delete its
        // files without an open handle of their own.
        database_.reset();
        vault_id_ = vault::read_vault_file(data_ / "vault.json")->vault_id.to_string();
        // One attempt without a delay lets a write that can't succeed fail at once instead of
        // slowing the tests.
        options_.retry.attempts = 1;
        options_.retry.first_delay = std::chrono::milliseconds(0);
        // Deletes nothing and reports success. It only notes "vault id/entry id", so a test can
        // see which device keys were asked for and how often.
        deleter_ = [this](const vault::ProtectorContext& ctx) -> vault::Result<void, vault::ProtectorError> {
            deleted_.push_back(ctx.vault_id + "/" + ctx.entry_id);
            return {};
        };
    }

    // Every name the erase removes, with something in each folder.
    void fill_with_our_files() {
        for (const auto& name : database_file_names()) write_text(data_ / name, "db");
        for (const auto& name : state_file_names("app")) write_text(data_ / name, "state");
        // Named here too, so that a list without them cannot pass.
        write_text(data_ / "agent-clients.app", "client\n");
        write_text(data_ / "agent-clients.app.tmp", "client\n");
        for (const char* folder : {"backups-icloud.tmp", "backups-icloud", "quarantine", "logs", "agent-setup-backups",
                                   "backups-old-20260101T000000Z"})
            write_text(data_ / folder / "inside", "x");
        // This copy and the one in quarantine hold the real key file's text, so the erase meets
        // readable key files outside the primary place too.
        write_text(data_ / "backups-old-20260101T000000Z" / "vault.json", read_text(data_ / "vault.json"));
        write_text(data_ / "quarantine" / "vault.json.20260101T000000.000Z", read_text(data_ / "vault.json"));
        write_text(data_ / "vault.json.tmp", "partial");
        write_text(data_ / "vault.json.bak", read_text(data_ / "vault.json"));
        // One entry points into the data folder, the other to a file outside it. precious.txt has
        // to survive, so being named in this list must not be enough to get a file deleted.
        write_text(data_ / "pending-delete.json",
                   R"([{"path":")" + (data_ / "orvane.db-wal").string() + R"(","size":2,"modified":"1"},")" +
                       (outside_ / "precious.txt").string() + R"("])");
    }
    void fill_with_foreign_files() {
        write_text(data_ / "notes.txt", "mine");
        write_text(data_ / "my-folder" / "photo.jpg", "mine");
        // Differs from a file on the erase list only in its instance name, which shows that the
        // names are matched whole and not by their beginning.
        write_text(data_ / "agent-clients.other", "another instance");
        write_text(outside_ / "precious.txt", "outside");
        write_text(outside_ / "vault.backup.json", read_text(data_ / "vault.json"));
        // The name begins like a set-aside folder, but it is a link out of the data folder. The
        // link stays and so does what it points to.
        fs::create_symlink(outside_, data_ / "backups-old-link");
    }
    std::vector<std::string> left_in_data() const {
        std::vector<std::string> out;
        // The iterator doesn't enter linked folders by default, so backups-old-link shows up as
        // one entry with nothing below it.
        for (const auto& e : fs::recursive_directory_iterator(data_)) out.push_back(e.path().lexically_relative(data_).string());
        // Directory order isn't specified, so the names are sorted before a test compares them
        // with a fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared before data_ and outside_, whose paths are built from it; members are initialized
    // in the order they are declared.
    TempFolder tmp_;
    fs::path data_ = tmp_.path() / "data";
    fs::path outside_ = tmp_.path() / "outside";
    std::optional<db::Database> database_;
    std::string vault_id_;
    EraseOptions options_;
    std::vector<std::string> deleted_;
    vault::KeyDeleter deleter_;
    base::Logger log_;
};

TEST_F(Erase, RemovesEveryFileOfTheListAndLeavesForeignOnes) {
    fill_with_our_files();
    fill_with_foreign_files();
    // A link in the place of a folder the erase removes leads out of the folder.
    fs::create_directories(outside_ / "kept");
    write_text(outside_ / "kept" / "vault.backup.json", read_text(data_ / "vault.json"));
    // The real folder has to go first, since a link can't be created over an existing name.
    fs::remove_all(data_ / "logs");
    fs::create_symlink(outside_ / "kept", data_ / "logs");
    fs::create_directories(data_ / "backups");
    // The first run's backup of the key file moves behind the link. It is then reachable as
    // backups/copy.json, yet it must not be among the key files counted below.
    fs::rename(data_ / "backups" / "vault.backup.json", outside_ / "kept" / "copy.json");
    fs::remove_all(data_ / "backups");
    fs::create_symlink(outside_ / "kept", data_ / "backups");

    auto erased = erase_data_folder(data_, data_, options_, {}, deleter_, log_);
    ASSERT_TRUE(erased) << erased.error().text();
    EXPECT_TRUE(erased->left.empty()) << erased->left.front();
    EXPECT_TRUE(erased->complete);
    // vault.json, vault.json.bak, vault.json.tmp, and the two copies in the
    // set-aside and quarantine folders.
    EXPECT_EQ(erased->key_files_erased, 5u);
    // The logs and backups links are gone from the folder, while the checks below show that the
    // files behind them keep their content.
    EXPECT_EQ(left_in_data(), (std::vector<std::string>{"agent-clients.other", "backups-old-link", "my-folder",
                                                        "my-folder/photo.jpg", "notes.txt"}));
    EXPECT_EQ(read_text(outside_ / "precious.txt"), "outside");
    EXPECT_NE(read_text(outside_ / "vault.backup.json").find("vault_id"), std::string::npos);
    EXPECT_NE(read_text(outside_ / "kept" / "vault.backup.json").find("vault_id"), std::string::npos)
        << "never written through a link";
}

TEST_F(Erase, DeviceKeysOfEveryKeyFileOnceEach) {
    auto file = *vault::read_vault_file(data_ / "vault.json");
    // A copy of the first protector with its own id and the tpm kind. The original stays in the
    // file as well, but only the tpm entry is expected to reach the deleter.
    vault::ProtectorEntry tpm = file.protectors.front();
    tpm.id = *base::Uuid::new_v4();
    tpm.kind = vault::ProtectorKind(vault::ProtectorKind::Tag::tpm);
    file.protectors.push_back(tpm);
    write_text(data_ / "vault.json", *vault::serialize_vault_file(file));
    write_text(data_ / "vault.json.bak", *vault::serialize_vault_file(file));
    const std::string ref = vault_id_ + "/" + tpm.id.to_string();
    // The same key is now named four times: in vault.json, in vault.json.bak, in the list of
    // pending deletions and in the argument below. The deleter must still be called for it just
    // once.
    ASSERT_TRUE(vault::write_pending_key_deletions(data_, {{vault_id_, tpm.id.to_string()}}));
    auto erased = erase_data_folder(data_, data_, options_, {{vault_id_, tpm.id.to_string()}}, deleter_, log_);
    ASSERT_TRUE(erased);
    EXPECT_EQ(deleted_, std::vector<std::string>{ref});
    EXPECT_EQ(erased->device_keys_deleted, 1u);
}

TEST_F(Erase, MarkerThatCannotBeWrittenStopsBeforeAnythingIsDeleted) {
    // A folder with something in it takes the marker's temporary name, so no file can be written
    // there and the marker can't be put in place.
    fs::create_directories(data_ / "erase-pending.json.tmp" / "x");
    write_text(data_ / "orvane.db-wal", "db");
    auto erased = erase_data_folder(data_, data_, options_, {}, deleter_, log_);
    ASSERT_FALSE(erased);
    EXPECT_EQ(erased.error().kind, EraseError::Kind::CouldNotStart);
    EXPECT_TRUE(fs::exists(data_ / "vault.json"));
    EXPECT_TRUE(fs::exists(data_ / "orvane.db-wal"));
    // Device keys come after the marker too. Once a key is deleted there is no way back, so a
    // start that fails must not have touched one.
    EXPECT_TRUE(deleted_.empty());
}

TEST_F(Erase, LiveEraseWithTheWebViewInsideIsFinishedAtTheNextStart) {
    fill_with_our_files();
    write_text(data_ / "webview" / "localstorage" / "x.sqlite", "web");
    write_text(data_ / "notes.txt", "mine");
    // Says that the web view's profile lies in the folder and has to wait. The keys and data go
    // now, but the erase ends incomplete, with the profile and the marker left for the next start.
    options_.webview = true;
    auto live = erase_data_folder(data_, data_, options_, {}, deleter_, log_);
    ASSERT_TRUE(live);
    EXPECT_FALSE(live->complete);
    const auto marker = std::get<EraseMarker>(read_erase_marker(data_));
    EXPECT_EQ(marker.stage, EraseStage::keys_gone);
    // The marker names the erased vault by id, which lets a later start tell it from a vault made
    // since.
    EXPECT_EQ(marker.keys, std::vector<std::string>{vault_id_});
    EXPECT_TRUE(fs::exists(data_ / "webview"));

    // With the flag off, finishing takes the profile as well, and the marker goes once nothing is
    // left to do.
    options_.webview = false;
    auto finished = finish_unfinished_erase(data_, options_, {}, deleter_, log_);
    // Two layers are tested here: the outer one is empty when there was no erase to finish, the
    // inner one holds either the report or an error.
    ASSERT_TRUE(finished && *finished);
    EXPECT_TRUE((*finished)->complete);
    EXPECT_EQ(left_in_data(), std::vector<std::string>{"notes.txt"});
    EXPECT_FALSE(finish_unfinished_erase(data_, options_, {}, deleter_, log_)) << "no marker, nothing to do";
}

TEST_F(Erase, EraseCutShortAfterTheMarkerRunsAgainAtStart) {
    fill_with_our_files();
    EraseMarker started;
    started.webview = false;
    // With its stage still at started and the live vault's id in its keys, this marker is what
    // remains when an erase ends right after writing it.
    started.keys = std::vector<std::string>{vault_id_};
    ASSERT_TRUE(write_erase_marker(data_, started, options_.retry));
    write_text(outside_ / "window-state.json", "{}");

    // Files outside the data folder are erased only if the caller lists them, as here with
    // window-state.json.
    auto finished = finish_unfinished_erase(data_, options_, {outside_ / "window-state.json"}, deleter_, log_);
    ASSERT_TRUE(finished && *finished);
    EXPECT_TRUE((*finished)->complete);
    // An empty folder also means that the marker itself is gone, so the start after this one finds
    // nothing to finish.
    EXPECT_TRUE(left_in_data().empty());
    EXPECT_FALSE(fs::exists(outside_ / "window-state.json"));
}

TEST_F(Erase, GarbledMarkerIsSetAsideWhileAKeyFileReads) {
    fill_with_our_files();
    // An empty file and a JSON text that breaks off. Neither tells whether an erase had begun, so
    // a key file that still reads decides for keeping the vault.
    for (std::string_view garbled : {"", "{\"stage\":"}) {
        write_text(data_ / "erase-pending.json", garbled);
        auto router = std::make_shared<base::LogRouter>();
        auto sink = std::make_shared<base::CaptureLogSink>();
        router->add_sink(sink);
        auto finished = finish_unfinished_erase(data_, options_, {}, deleter_, base::Logger(router, "t"));
        // Empty in the outer layer: no erase was run, which isn't the same as one that ran and
        // failed.
        EXPECT_FALSE(finished);
        EXPECT_FALSE(fs::exists(data_ / "erase-pending.json"));
        EXPECT_TRUE(fs::exists(data_ / "vault.json"));
        EXPECT_TRUE(fs::exists(data_ / "orvane.db"));
        bool logged = false;
        for (const auto& r : sink->lines()) logged = logged || r.level == base::LogLevel::error;
        EXPECT_TRUE(logged);
        std::size_t quarantined = 0;
        for (const auto& e : fs::directory_iterator(data_ / "quarantine"))
            if (e.path().filename().string().starts_with("erase-pending.json.")) {
                // The marker is moved with its bytes unchanged, under its old name plus a suffix,
                // so its content can still be looked at.
                EXPECT_EQ(read_text(e.path()), garbled);
                ++quarantined;
                // Removed so that the second round counts only the marker it set aside itself.
                fs::remove(e.path());
            }
        EXPECT_EQ(quarantined, 1u);
    }
}

TEST_F(Erase, GarbledMarkerWithoutAnyKeyFileFinishesTheErase) {
    fill_with_our_files();
    // Takes away the live key file, its .bak and the backup copy. The copies in the set-aside and
    // quarantine folders stay, so those don't hold the erase back.
    for (const char* name : {"vault.json", "vault.json.bak"}) fs::remove(data_ / name);
    fs::remove(data_ / "backups" / "vault.backup.json");
    write_text(data_ / "erase-pending.json", "not json");
    // options_.webview is false here, yet the profile has to go: without readable text the marker
    // can't say whether a web view was waiting.
    write_text(data_ / "webview" / "x", "web");
    auto finished = finish_unfinished_erase(data_, options_, {}, deleter_, log_);
    ASSERT_TRUE(finished && *finished);
    EXPECT_TRUE((*finished)->complete);
    EXPECT_TRUE(left_in_data().empty()) << "a garbled marker counts as started, web view included";
}

TEST_F(Erase, VaultMadeAfterTheEraseKeepsItsData) {
    // The erased vault's set-aside copy, then a new vault in the primary place.
    write_text(data_ / "backups-old-20260101T000000Z" / "vault.json", read_text(data_ / "vault.json"));
    write_text(data_ / "backups-old-20260101T000000Z" / "orvane.db", "old");
    EraseMarker marker;
    marker.webview = false;
    marker.keys = std::vector<std::string>{"00000000-0000-4000-8000-00000000dead"};
    auto copy = *vault::read_vault_file(data_ / "backups-old-20260101T000000Z" / "vault.json");
    // The set-aside copy gets the id listed in the marker, while the live vault keeps vault_id_,
    // which isn't listed. The two can now be told apart by id.
    copy.vault_id = *base::Uuid::parse(marker.keys->front());
    write_text(data_ / "backups-old-20260101T000000Z" / "vault.json", *vault::serialize_vault_file(copy));
    ASSERT_TRUE(write_erase_marker(data_, marker, options_.retry));

    // From here on the marker says that the vault in the primary place is new. Finishing then
    // removes the set-aside folder and the marker but leaves vault.json, orvane.db and the backups
    // alone.
    note_new_vault_in_erase_marker(data_, vault_id_, true, options_.retry, log_);
    EXPECT_TRUE(std::get<EraseMarker>(read_erase_marker(data_)).live_is_new);

    auto finished = finish_unfinished_erase(data_, options_, {}, deleter_, log_);
    ASSERT_TRUE(finished && *finished);
    EXPECT_TRUE((*finished)->complete);
    EXPECT_TRUE(fs::exists(data_ / "vault.json"));
    EXPECT_TRUE(fs::exists(data_ / "orvane.db"));
    EXPECT_TRUE(fs::exists(data_ / "backups" / "vault.backup.json"));
    EXPECT_FALSE(fs::exists(data_ / "backups-old-20260101T000000Z"));
    EXPECT_FALSE(fs::exists(data_ / "erase-pending.json"));
}

// The folder a start leaves after an erase was killed: the old vault opens
// with its data, or nothing of it is left and a new, empty vault opens.
enum class NextStart { untouched, erased, between };

// Uses the same kind of fixed key protector as the fixture's first run, so a vault made there
// unlocks again without a prompt.
boot::BootResult boot_folder(const fs::path& data) {
    kit_testing::FixedKeyProtector device;
    boot::BootInputs in;
    in.folder = kit_testing::data_folder_at(data);
    in.protectors.bootstrap = &device;
    return boot::run_vault_boot(in, boot::BootServices{});
}

NextStart start_after_erase(const fs::path& data, const std::string& old_id, const EraseOptions& options,
                            const vault::KeyDeleter& deleter, std::string& seen) {
    // Finishing comes before the boot, because the boot makes a new vault where none is left, and
    // that one must not be taken for the old one.
    auto finished = finish_unfinished_erase(data, options, {}, deleter, base::Logger::null());
    if (finished && !*finished) seen += "finish failed: " + (*finished).error().text() + "\n";
    auto result = boot_folder(data);
    // Listed after the boot, so the text shows the folder as the checks below see it, new files
    // included.
    for (const auto& e : fs::recursive_directory_iterator(data)) seen += e.path().lexically_relative(data).string() + " ";
    auto* unlocked = std::get_if<boot::BootUnlocked>(&result);
    if (!unlocked) {
        seen += "\nthe boot did not unlock";
        return NextStart::between;
    }
    // The outer layer tells whether the read worked, the inner one whether a value was stored. An
    // erased vault needs a read that works and finds nothing; a failed read counts as between.
    const auto probe = unlocked->database.get_meta("probe");
    const bool marker = fs::exists(data / "erase-pending.json");
    const bool backup = fs::exists(data / "backups" / "2026-12-01.db");
    // The vault id decides which set of conditions applies. The old id needs the probe, the daily
    // backup and no marker; a new id needs all three gone and no webview folder either. One miss
    // in either set gives between.
    if (unlocked->vault.file.vault_id.to_string() == old_id) {
        if (probe && *probe == std::optional<std::string>("kept") && backup && !marker) return NextStart::untouched;
    } else if (probe && !*probe && !backup && !marker && !fs::exists(data / "webview")) {
        return NextStart::erased;
    }
    seen += "\nsome of the old vault is left";
    return NextStart::between;
}

TEST_F(Erase, KilledAtAnyStepTheNextStartFindsItErasedOrUntouched) {
    {
        // The block ends the life of the opened database before its files are copied, so the copy
        // isn't taken from a database in use.
        auto opened = boot_folder(data_);
        ASSERT_TRUE(std::holds_alternative<boot::BootUnlocked>(opened));
        ASSERT_TRUE(std::get<boot::BootUnlocked>(opened).database.set_meta("probe", "kept"));
    }
    // A device key to delete, a daily backup, the log and the web view's profile.
    auto file = *vault::read_vault_file(data_ / "vault.json");
    vault::ProtectorEntry tpm = file.protectors.front();
    tpm.id = *base::Uuid::new_v4();
    tpm.kind = vault::ProtectorKind(vault::ProtectorKind::Tag::tpm);
    file.protectors.push_back(tpm);
    write_text(data_ / "vault.json", *vault::serialize_vault_file(file));
    fs::copy_file(data_ / "orvane.db", data_ / "backups" / "2026-12-01.db");
    write_text(data_ / "logs" / "orvane.log", "a line\n");
    write_text(data_ / "webview" / "localstorage" / "page.sqlite", "web");
    const auto pristine = tmp_.path() / "pristine";
    fs::copy(data_, pristine, fs::copy_options::recursive);
    const std::string old_id = vault_id_;

    options_.webview = true;  // as the program runs: its web view's profile is in the folder
    // The live erase leaves the profile for later, and the start that follows may remove it, so
    // the two need different options.
    EraseOptions at_start = options_;
    at_start.webview = false;
    bool ran_through = false;
    // Each round stops one change later than the one before, until the erase gets through without
    // being stopped. That last round is checked like the others, and the bound of 200 ends a loop
    // that never gets there.
    for (int stop_at = 1; !ran_through; ++stop_at) {
        ASSERT_LT(stop_at, 200);
        fs::remove_all(data_);
        fs::copy(pristine, data_, fs::copy_options::recursive);
        // A child process makes the stop real: _exit runs no destructors, so nothing is tidied up
        // and the parent sees just what reached the disk. What the child adds to deleted_ stays in
        // its own memory.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int changes = 0;
            EraseOptions live = options_;
            live.before_change = [&] {
                // The hook runs before a change is made. With stop_at 3, two changes are on disk
                // and the third isn't; with stop_at 1, not even the marker is.
                if (++changes == stop_at) ::_exit(0);
            };
            static_cast<void>(erase_data_folder(data_, data_, live, {}, deleter_, base::Logger::null()));
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // The child exits with 0 when the hook stopped it and with 3 when the erase returned,
        // whatever its result; the start below judges that.
        ran_through = WEXITSTATUS(status) == 3;

        std::string seen;
        const auto next = start_after_erase(data_, old_id, at_start, deleter_, seen);
        EXPECT_NE(next, NextStart::between) << "stopped before change " << stop_at << ": " << seen;
        // Nothing is touched before the marker is on disk; from then on the
        // user's erase is carried through.
        EXPECT_EQ(next, stop_at == 1 ? NextStart::untouched : NextStart::erased) << "change " << stop_at << ": " << seen;
    }
}

TEST(OutsideFiles, WindowStateUnlessOverriddenOrHoldingTheData) {
    EXPECT_EQ(outside_files_to_erase(false, fs::path("/c/app"), "/d/app"),
              (std::vector<fs::path>{"/c/app/.window-state.json", "/c/app/.tray-notice-shown"}));
    // The first argument says that the location was overridden. Then nothing outside is listed,
    // just as when there is no folder to look in.
    EXPECT_TRUE(outside_files_to_erase(true, fs::path("/c/app"), "/d/app").empty());
    EXPECT_TRUE(outside_files_to_erase(false, std::nullopt, "/d/app").empty());
    // Here the data folder lies below a path named .window-state.json, so removing that path would
    // hit the data. It is left out, and the other file stays on the list.
    EXPECT_EQ(outside_files_to_erase(false, fs::path("/d"), "/d/.window-state.json/app"),
              std::vector<fs::path>{"/d/.tray-notice-shown"});
    // The same holds when the data folder itself has one of the two names, whichever it is.
    EXPECT_EQ(outside_files_to_erase(false, fs::path("/d"), "/d/.window-state.json"),
              std::vector<fs::path>{"/d/.tray-notice-shown"});
    EXPECT_EQ(outside_files_to_erase(false, fs::path("/d"), "/d/.tray-notice-shown"),
              std::vector<fs::path>{"/d/.window-state.json"});
}

TEST(WebViewProfile, InTheDataFolderWhenItIsTheFolderOrAProfileFolder) {
    const fs::path data = "/d/app";
    // The profile counts as inside when it is the data folder itself or one of its profile
    // folders. A folder elsewhere doesn't count, nor does an unknown one.
    EXPECT_TRUE(webview_profile_in_data_folder(fs::path("/d/app"), data));
    EXPECT_TRUE(webview_profile_in_data_folder(fs::path("/d/app/EBWebView"), data));
    EXPECT_TRUE(webview_profile_in_data_folder(fs::path("/d/app/webview"), data));
    EXPECT_FALSE(webview_profile_in_data_folder(fs::path("/d/other"), data));
    EXPECT_FALSE(webview_profile_in_data_folder(std::nullopt, data));
}

}  // namespace
}  // namespace orvane::lock
