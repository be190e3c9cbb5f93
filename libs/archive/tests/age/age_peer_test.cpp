// Debian's age and age-keygen read what we write and write what we read.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "orvane/archive/age.hpp"
#include "orvane/testing/age_key_text.hpp"
#include "orvane/testing/age_open.hpp"
#include "orvane/testing/temp_folder.hpp"
#include "orvane/testing/measured_work_factor_probe.hpp"

namespace orvane::archive::age {
namespace {

using base::SecretBuffer;
using base::SecretString;
namespace fs = std::filesystem;

// 200 MiB, far above the largest plaintext here, so the size limit of `decrypt` plays no part in
// these tests.
constexpr std::size_t kCap = 200 * 1024 * 1024;
// Nothing, one byte, exactly one full 64 KiB chunk, and one byte more, which needs a second chunk.
const std::vector<std::size_t> kSizes{0, 1, 65536, 65537};

// The step 13 is odd, so each run of 256 bytes holds 256 different values. Byte 0 is 1, and byte
// 20 is 261, stored as 5.
Bytes plaintext_of(std::size_t size) {
    Bytes out(size);
    for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(i * 13 + 1);
    return out;
}
Bytes read_bytes(const fs::path& p) {
    std::string text = orvane::testing::read_text(p);
    return {text.begin(), text.end()};
}
void write_bytes(const fs::path& p, const Bytes& b) { orvane::testing::write_text(p, {reinterpret_cast<const char*>(b.data()), b.size()}); }

// Runs a program with no terminal; its exit status.
int run(std::vector<std::string> args) {
    // Each argument is put in single quotes for the shell, so no argument may itself hold a single
    // quote.
    std::string line;
    for (const std::string& a : args) line += "'" + a + "' ";
    return std::system((line + "</dev/null 2>/dev/null").c_str());
}

// Runs age on a pseudo-terminal and types `passphrase` at each prompt, as a
// person would; its exit status.
int run_on_terminal(std::vector<std::string> args, std::string_view passphrase) {
    // `args[0]` must be the program's full path, because `execv` does not search PATH.
    int master = -1;
    pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (child < 0) return -1;
    if (child == 0) {
        // The pointers lead into `args`, this function's own copy, which lives until `execv`
        // replaces the child.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // All output so far is kept, because a prompt may arrive split over two reads.
    std::string seen;
    std::size_t answered = 0;
    for (;;) {
        pollfd p{master, POLLIN, 0};
        // Thirty seconds of silence ends the conversation, so a child that stops talking does not
        // hold this loop for ever.
        if (::poll(&p, 1, 30000) <= 0) break;
        char buf[512];
        ssize_t n = ::read(master, buf, sizeof buf);
        // On Linux, reading the master fails once the child has closed its side, so an error here
        // is also the normal end.
        if (n <= 0) break;
        seen.append(buf, static_cast<std::size_t>(n));
        std::size_t prompts = 0;
        // The first letter is left out so that "Passphrase" and "passphrase" both match. The count
        // starts over from the beginning of `seen` on each read.
        for (auto at = seen.find("assphrase"); at != std::string::npos; at = seen.find("assphrase", at + 1)) ++prompts;
        // Only prompts not yet answered get a line: with two seen and one answered, the passphrase
        // is typed once more.
        for (; answered < prompts; ++answered) {
            std::string typed = std::string(passphrase) + "\n";
            if (::write(master, typed.data(), typed.size()) < 0) break;
        }
    }
    ::close(master);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal gives -1, and one whose `execv` failed gives 127, so neither
    // passes for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives each test its own folder and a new key pair made by age-keygen. `key.txt` serves the age
// program, and `identity` is the same key in our form.
class AgePeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ORVANE_AGE) || !fs::exists(ORVANE_AGE_KEYGEN)) GTEST_SKIP() << "age is not installed";
        // Debian's age asks for 2^18; the limit here is then 20.
        MeasuredWorkFactorProbe::set(16);
        ASSERT_EQ(run({ORVANE_AGE_KEYGEN, "-o", (dir.path() / "key.txt").string()}), 0);
        std::string keys = orvane::testing::read_text(dir.path() / "key.txt");
        // The key file has comment lines too, so the secret key is cut out from its prefix up to
        // the end of its line.
        auto at = keys.find("AGE-SECRET-KEY-1");
        ASSERT_NE(at, std::string::npos);
        auto parsed = parse_identity_text(keys.substr(at, keys.find('\n', at) - at));
        ASSERT_TRUE(parsed);
        identity = std::move(*parsed);
    }
    // This runs even when SetUp skips or fails, so the probe's setting does not leak into later
    // tests.
    void TearDown() override { MeasuredWorkFactorProbe::set(std::nullopt); }

    // Seals `plain` with the age program. A leading "tty" is a marker for this method and is
    // dropped: {"tty", age, "-p"} runs `age -p -o sealed.age plain` on a terminal.
    Bytes age_made(std::vector<std::string> args, const Bytes& plain) {
        write_bytes(dir.path() / "plain", plain);
        args.insert(args.end(), {"-o", (dir.path() / "sealed.age").string(), (dir.path() / "plain").string()});
        // The earlier file goes first, so a failed run cannot hand back the previous result.
        fs::remove(dir.path() / "sealed.age");
        EXPECT_EQ(args.front() == "tty" ? run_on_terminal({args.begin() + 1, args.end()}, passphrase)
                                        : run(args),
                  0);
        return read_bytes(dir.path() / "sealed.age");
    }

    orvane::testing::TempFolder dir{"orvane-age"};
    SecretBuffer identity;
    // The apostrophe, the comma and the trailing space must all survive. It is typed through the
    // terminal and does not pass through the quoting in `run`.
    const std::string passphrase = "tea at the Ritz, 4 o'clock ";
};

TEST_F(AgePeerTest, OurKeyTextsAreAgeKeygens) {
    const std::string recipient = orvane::testing::read_text(dir.path() / "key.txt");
    std::string printed;
    // With -y, age-keygen prints the recipient that belongs to a key file. If the program cannot
    // be started, `printed` stays empty and the comparison below fails.
    if (FILE* p = ::popen((std::string(ORVANE_AGE_KEYGEN) + " -y '" + (dir.path() / "key.txt").string() + "'").c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) printed += buf;
        ::pclose(p);
    }
    EXPECT_EQ(printed, recipient_text(public_key_of(identity)) + "\n");
    const SecretString ours = identity_text(identity);
    // The newline makes the match reach the end of the key's line, so a shortened key text would
    // be noticed only as far as its last letter agrees.
    EXPECT_NE(recipient.find(std::string(ours.view()) + "\n"), std::string::npos);
}

TEST_F(AgePeerTest, KeyFilesOpenBothWays) {
    const SecretBuffer identities[] = {identity.clone()};
    for (std::size_t size : kSizes) {
        SCOPED_TRACE(size);
        const Bytes plain = plaintext_of(size);
        write_bytes(dir.path() / "ours.age", *encrypt(plain, KeyRecipient{public_key_of(identity)}));
        // Removed in each round so that the comparison cannot read the output of the size before.
        fs::remove(dir.path() / "out");
        ASSERT_EQ(run({ORVANE_AGE, "-d", "-i", (dir.path() / "key.txt").string(), "-o", (dir.path() / "out").string(),
                       (dir.path() / "ours.age").string()}),
                  0);
        EXPECT_EQ(read_bytes(dir.path() / "out"), plain);

        const Bytes theirs = age_made({ORVANE_AGE, "-r", recipient_text(public_key_of(identity))}, plain);
        auto opened = decrypt(theirs, identities, kCap);
        ASSERT_TRUE(opened) << opened.error().detail;
        EXPECT_TRUE(opened->equals(plain));
    }
}

TEST_F(AgePeerTest, PassphraseFilesOpenBothWaysThroughATerminal) {
    const SecretString typed = SecretString::copy_of(passphrase);
    for (std::size_t size : kSizes) {
        SCOPED_TRACE(size);
        const Bytes plain = plaintext_of(size);
        // The factor 10 is given outright and keeps our own seal cheap, whatever the probe says.
        write_bytes(dir.path() / "ours.age", *encrypt(plain, PassphraseRecipient{&typed, 10}));
        fs::remove(dir.path() / "out");
        ASSERT_EQ(run_on_terminal({ORVANE_AGE, "-d", "-o", (dir.path() / "out").string(),
                                   (dir.path() / "ours.age").string()},
                                  passphrase),
                  0);
        EXPECT_EQ(read_bytes(dir.path() / "out"), plain);

        const Bytes theirs = age_made({"tty", ORVANE_AGE, "-p"}, plain);
        // This needs the limit raised in SetUp, since age chose the work factor of this file.
        auto opened = decrypt(theirs, typed, kCap);
        ASSERT_TRUE(opened) << opened.error().detail;
        EXPECT_TRUE(opened->equals(plain));
    }
}

std::string text_of(const Bytes& b) { return {b.begin(), b.end()}; }
Bytes edited(const Bytes& file, std::string_view from, std::string_view to) {
    std::string text = text_of(file);
    auto at = text.find(from);
    // A pattern that is not found fails the test, as the file would otherwise go on undamaged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return {text.begin(), text.end()};
}

TEST_F(AgePeerTest, DamagedAgeFilesFallIntoTheirClasses) {
    const SecretBuffer identities[] = {identity.clone()};
    const SecretString typed = SecretString::copy_of(passphrase);
    // One byte past a full chunk, so there is a second chunk to damage.
    const Bytes plain = plaintext_of(65537);
    const Bytes by_key = age_made({ORVANE_AGE, "-r", recipient_text(public_key_of(identity))}, plain);
    const Bytes by_pass = age_made({"tty", ORVANE_AGE, "-p"}, plain);
    const std::size_t key_header = parse_header(by_key)->bytes;
    const Header pass_header = *parse_header(by_pass);
    // The version line "age-encryption.org/v1" with its newline takes 22 bytes, so the first
    // stanza's opening line starts at offset 22. Its newline is kept.
    const std::string x25519_line = text_of(by_key).substr(22, text_of(by_key).find('\n', 22) - 22 + 1);
    // The space and the newline tie the match to a whole last argument, such as " 18" at the end
    // of its line.
    const std::string factor = " " + pass_header.stanzas[0].args[2] + "\n";
    Bytes altered_chunk = by_key;
    // Skips the 16-byte nonce and the first sealed chunk, 65536 bytes and a 16-byte tag, to reach
    // the first byte of the second chunk. The first chunk still opens.
    altered_chunk[key_header + 16 + 65536 + 16 + 0] ^= 0x80;
    // The header's last byte is a newline and the one before it the MAC's last letter, whose spare
    // bits must be zero. The letter changed is the one before that, where any letter is allowed.
    Bytes altered_header = by_key;
    // Another base64 letter, so the MAC line stays well formed.
    altered_header[key_header - 3] = altered_header[key_header - 3] == 'A' ? 'B' : 'A';

    struct Case {
        std::string name;
        Bytes file;
        bool with_passphrase;
        Failure expected;
    };
    // Sixty bytes end inside the X25519 line, which runs to byte 75. Cutting two bytes from the
    // payload leaves 15 of the last chunk's 17, less than a tag. Changing the factor also spoils
    // the header MAC, yet TooMuchWork is expected: the MAC's key comes from the scrypt result, so
    // the limit has to be checked first.
    const std::vector<Case> cases{
        {"truncated in the header", Bytes(by_key.begin(), by_key.begin() + 60), false, Failure::Read},
        {"truncated in the payload", Bytes(by_key.begin(), by_key.end() - 2), false, Failure::Read},
        {"passphrase file truncated", Bytes(by_pass.begin(), by_pass.end() - 1), true, Failure::Read},
        {"header MAC altered", altered_header, false, Failure::HeaderMac},
        {"second chunk altered", altered_chunk, false, Failure::Read},
        {"second stanza", edited(by_pass, "\n---", "\n" + x25519_line + "---"), true, Failure::MalformedHeader},
        {"work factor 21", edited(by_pass, factor, " 21\n"), true, Failure::TooMuchWork},
        {"work factor 24", edited(by_pass, factor, " 24\n"), true, Failure::TooMuchWork},
    };
    for (const Case& c : cases) {
        auto opened = c.with_passphrase ? decrypt(c.file, typed, kCap) : decrypt(c.file, identities, kCap);
        ASSERT_FALSE(opened) << c.name;
        EXPECT_EQ(opened.error().kind, c.expected) << c.name << ": " << opened.error().detail;
    }
}

}  // namespace
}  // namespace orvane::archive::age
