/*
 * Tests the file helpers against a real file system: atomic writes, reads with a limit, folder
 * creation, and removes and renames that retry. Each fixture test gets a fresh folder and a known
 * umask. Many tests check not only the result but also which names remain in the folder, since a
 * leftover temporary file would be a failure too. Some change settings of the whole process, such
 * as the umask or the file size limit, and these have to be put back for later tests.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "orvane/base/files.hpp"
#include "orvane/base/files_retry.hpp"
#include "orvane/testing/temp_folder.hpp"

namespace orvane::base {
namespace {

namespace fs = std::filesystem;

mode_t mode_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    // Keeps the permission bits with setuid, setgid and sticky, and drops the file type. If stat()
    // fails, the zeroed struct makes this return 0.
    return st.st_mode & 07777;
}

using ::orvane::testing::names_in;

struct FilesFixture : ::testing::Test {
    fs::path dir;
    mode_t old_umask = 0;

    void SetUp() override {
        // mkdtemp() writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/orvane_files_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // With a fixed umask the expected modes don't depend on the shell that runs the tests.
        old_umask = ::umask(022);
    }
    void TearDown() override {
        ::umask(old_umask);
        fs::remove_all(dir);
    }
};

TEST_F(FilesFixture, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    const fs::path file = dir / "vault.json";
    ASSERT_TRUE(write_file_atomically(file, std::string_view("first")).has_value());
    EXPECT_EQ(read_file(file).value(), "first");
    EXPECT_EQ(mode_of(file), 0600u);

    // A leftover temporary file of an earlier crash is simply overwritten.
    std::ofstream(dir / "vault.json.tmp") << "stale and much longer than the new content";
    // The leftover is longer than the new content, so a write that didn't truncate it would leave
    // its tail behind and fail the next check.
    ASSERT_TRUE(write_file_atomically(file, std::string_view("second")).has_value());
    EXPECT_EQ(read_file(file).value(), "second");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"vault.json"});

    const std::uint8_t bytes[] = {0, 1, 2};
    ASSERT_TRUE(write_file_atomically(dir / "key.bin", bytes, {.temp_suffix = ".partial"}).has_value());
    // The length is given because the content starts with a zero byte; without it the expected
    // string would be empty.
    EXPECT_EQ(read_file(dir / "key.bin").value(), std::string("\0\1\2", 3));
}

// A umask of 077 would cut 0644 down to 0600 if the mode were just passed to open(). With a umask
// of 0 nothing is masked, so the private default has to come from the writer itself.
TEST_F(FilesFixture, ModeIsExactWhateverTheUmask) {
    ::umask(077);
    ASSERT_TRUE(write_file_atomically(dir / "public.txt", std::string_view("x"), {.mode = 0644}).has_value());
    EXPECT_EQ(mode_of(dir / "public.txt"), 0644u);
    ::umask(0);
    ASSERT_TRUE(write_file_atomically(dir / "private.txt", std::string_view("x")).has_value());
    EXPECT_EQ(mode_of(dir / "private.txt"), 0600u);
}

TEST_F(FilesFixture, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    const fs::path file = dir / "settings.json";
    ASSERT_TRUE(write_file_atomically(file, std::string_view("old")).has_value());

    // The file size limit makes the write itself fail part-way.
    struct sigaction ignore {}, previous {};
    // Going over the limit raises SIGXFSZ, which by default ends the process. When it is ignored,
    // the write fails with EFBIG instead.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // The 10000 bytes can't fit in 4096, so the failure comes after the temporary file exists.
    // Only the soft limit is lowered, which lets the process raise it again afterwards.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const auto r = write_file_atomically(file, std::string(10000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    // Limit and signal handler are already restored at this point: a failing ASSERT leaves the
    // function at once and would otherwise pass the small limit on to later tests.
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().os_code, EFBIG);
    EXPECT_NE(r.error().message.find((dir / "settings.json.tmp").string()), std::string::npos) << r.error().message;
    EXPECT_EQ(read_file(file).value(), "old");
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"settings.json"});
}

TEST_F(FilesFixture, FailuresNameThePath) {
    // The target is a folder: the rename fails, the temporary file goes.
    fs::create_directory(dir / "taken");
    fs::create_directory(dir / "taken" / "inner");
    auto r = write_file_atomically(dir / "taken", std::string_view("x"));
    ASSERT_FALSE(r.has_value());
    EXPECT_NE(r.error().message.find((dir / "taken").string()), std::string::npos);
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"taken"});

    r = write_file_atomically(dir / "no" / "such" / "f.json", std::string_view("x"));
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error().kind, Error::Kind::not_found);
    // The error names the temporary file, as that is the one that couldn't be opened.
    EXPECT_NE(r.error().message.find("f.json.tmp"), std::string::npos);

    // With an empty suffix the temporary name would be the target itself and the write would no
    // longer be atomic, so it is refused as a bad argument.
    EXPECT_EQ(write_file_atomically(dir / "f", std::string_view("x"), {.temp_suffix = ""}).error().kind,
              Error::Kind::invalid_argument);

    const auto missing = read_file(dir / "missing.json");
    EXPECT_EQ(missing.error().kind, Error::Kind::not_found);
    EXPECT_EQ(missing.error().os_code, ENOENT);
    EXPECT_EQ(missing.error().message, "could not open " + (dir / "missing.json").string() +
                                           ": no such file or directory");
}

TEST_F(FilesFixture, CreatesPrivateFolders) {
    const fs::path nested = dir / "data" / "backups" / "other-key";
    ASSERT_TRUE(write_file_atomically(nested / "x.db", std::string_view("x"), {.create_folders = true}).has_value());
    // Both the outermost and the innermost new folder are checked, because the private mode must
    // hold for each level and not just the last.
    EXPECT_EQ(mode_of(dir / "data"), 0700u);
    EXPECT_EQ(mode_of(nested), 0700u);
    EXPECT_TRUE(create_folders(nested).has_value());  // existing: fine

    std::ofstream(dir / "plain") << "x";
    const auto r = create_folders(dir / "plain" / "sub");
    ASSERT_FALSE(r.has_value());
    // A plain file stands where a parent folder is needed.
    EXPECT_EQ(r.error().os_code, ENOTDIR);
}

TEST_F(FilesFixture, ReadFileHonoursItsLimit) {
    std::ofstream(dir / "big") << std::string(100, 'b');
    // The limit is inclusive: 100 bytes pass a limit of 100. With 99 the read fails instead of
    // returning a shortened text.
    EXPECT_EQ(read_file(dir / "big", 100).value().size(), 100u);
    EXPECT_EQ(read_file(dir / "big", 99).error().kind, Error::Kind::invalid_argument);
    EXPECT_EQ(read_file(dir).error().os_code, EISDIR);
}

TEST(RetryFileStep, RetriesOnlyBusyLikeFailures) {
    // The delays are a millisecond or two, so running out of attempts doesn't slow the tests; the
    // 4 is replaced by each case's own number.
    const RetryPolicy quick{std::chrono::milliseconds(1), std::chrono::milliseconds(2), 4};
    struct Case {
        std::vector<int> results;  // what each call returns; the last repeats
        std::uint32_t attempts;
        int expected_code;
        int expected_calls;
    };
    const Case cases[] = {
        {{EBUSY, EACCES, 0}, 4, 0, 3},
        {{EBUSY}, 4, EBUSY, 4},  // attempts run out: the last failure
        {{EISDIR}, 4, EISDIR, 1},  // not retryable
        {{ETXTBSY}, 0, ETXTBSY, 1},  // 0 attempts count as one
        {{0}, 4, 0, 1},
    };
    for (const auto& c : cases) {
        RetryPolicy policy = quick;
        policy.attempts = c.attempts;
        int calls = 0;
        const int code = retry_file_step(policy, [&] {
            // The index stops at the last entry, so {EBUSY} fails on each of its four calls, while
            // {EBUSY, EACCES, 0} succeeds on the third and leaves the fourth attempt unused. A
            // case needs at least one result, or size() - 1 would wrap.
            const int r = c.results[std::min<std::size_t>(calls, c.results.size() - 1)];
            ++calls;
            return r;
        });
        EXPECT_EQ(code, c.expected_code);
        EXPECT_EQ(calls, c.expected_calls);
    }
}

TEST_F(FilesFixture, RetryingRemovesAndRenames) {
    const RetryPolicy quick{std::chrono::milliseconds(1), std::chrono::milliseconds(1), 3};
    std::ofstream(dir / "a") << "a";
    std::ofstream(dir / "b") << "b";

    // "b" exists already and is replaced by the rename. "a" is gone afterwards, which is why the
    // second rename reports not_found.
    EXPECT_TRUE(rename_file_retrying(dir / "a", dir / "b", quick).has_value());
    EXPECT_EQ(read_file(dir / "b").value(), "a");
    EXPECT_EQ(rename_file_retrying(dir / "a", dir / "c", quick).error().kind, Error::Kind::not_found);

    EXPECT_TRUE(remove_file_retrying(dir / "b", quick).has_value());
    EXPECT_TRUE(remove_file_retrying(dir / "b", quick).has_value());  // already gone counts as removed
    fs::create_directory(dir / "folder");
    // Even an empty folder is refused: this call removes files only.
    const auto r = remove_file_retrying(dir / "folder", quick);
    ASSERT_FALSE(r.has_value());
    EXPECT_NE(r.error().message.find("folder"), std::string::npos);
}

TEST_F(FilesFixture, RemoveTreeRemovesLinksNotTheirTargets) {
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep") << "k";
    const fs::path tree = dir / "tree";
    fs::create_directories(tree / "a" / "b");
    std::ofstream(tree / "a" / "b" / "f") << "f";
    // The link sits inside the tree and points to a folder beside it. A removal that followed
    // links would delete "keep".
    fs::create_directory_symlink(outside, tree / "a" / "link");

    ASSERT_TRUE(remove_tree_retrying(tree).has_value());
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(outside / "keep"));
    // A tree that no longer exists counts as removed, as with single files.
    EXPECT_TRUE(remove_tree_retrying(tree).has_value());
}

}  // namespace
}  // namespace orvane::base
