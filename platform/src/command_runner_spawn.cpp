/*
 * Runs a program by its path under a time limit and collects what it writes to its two output
 * streams. The child's streams, folder and environment are prepared before the spawn; afterwards
 * one poll loop reads both pipes until they close, and then the child is reaped. A single deadline
 * covers the reading and the reaping. Small owning wrappers release the pipes and spawn settings
 * however run returns.
 */
#include "orvane/platform/command_runner.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace orvane::platform {
namespace {

// Owns both ends of a pipe, with -1 for an end that is closed or was never made, so closing twice
// does nothing. O_CLOEXEC keeps the ends out of the spawned program; the copies that dup2 puts on
// its streams don't carry that flag.
class Pipe {
public:
    Pipe() {
        if (::pipe2(fds_.data(), O_CLOEXEC) != 0) fds_ = {-1, -1};
    }
    ~Pipe() {
        close_read();
        close_write();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool ok() const { return fds_[0] >= 0; }
    int read_end() const { return fds_[0]; }
    int write_end() const { return fds_[1]; }
    void close_read() {
        if (fds_[0] >= 0) ::close(fds_[0]);
        fds_[0] = -1;
    }
    void close_write() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }

private:
    std::array<int, 2> fds_{-1, -1};
};

class SpawnActions {
public:
    SpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
public:
    // The program leads a process group of its own, so that giving up on it
    // also ends whatever it started.
    SpawnAttributes() {
        ::posix_spawnattr_init(&attributes_);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP);
        ::posix_spawnattr_setpgroup(&attributes_, 0);
    }
    ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// Has no limit of its own, so it is called just after the process group was killed. A wait
// interrupted by a signal starts over.
void wait_for(pid_t pid, int& status) {
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::expected<CommandOutput, std::string> SpawnCommandRunner::run(const std::filesystem::path& program,
                                                                  const std::vector<std::string>& arguments,
                                                                  std::chrono::milliseconds limit) {
    Pipe out;
    Pipe err;
    if (!out.ok() || !err.ok()) return std::unexpected(std::string("cannot make a pipe: ") + std::strerror(errno));
    SpawnActions actions;
    ::posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(actions.get(), out.write_end(), 1);
    ::posix_spawn_file_actions_adddup2(actions.get(), err.write_end(), 2);

    // The folder changes before the program is started, so a relative program path is looked up
    // from there.
    if (settings_.working_folder)
        ::posix_spawn_file_actions_addchdir_np(actions.get(), settings_.working_folder->c_str());

    // The caller's environment, with the settings' variables in place of its own.
    std::vector<std::string> added;
    for (const auto& [name, value] : settings_.environment) added.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        // The '=' is compared too: setting PATH replaces PATH=/bin but leaves PATH_EXTRA=1 alone,
        // where an underscore follows the four letters.
        const bool replaced = std::ranges::any_of(settings_.environment, [&](const auto& v) {
            return entry.size() > v.first.size() && entry.starts_with(v.first) && entry[v.first.size()] == '=';
        });
        if (!replaced) envp.push_back(*e);
    }
    // These pointers lead into the strings of added; growing it after this point could move them
    // and leave envp dangling.
    for (auto& a : added) envp.push_back(a.data());
    envp.push_back(nullptr);

    const std::string path = program.string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    pid_t pid = 0;
    // posix_spawn returns the error number instead of setting errno.
    if (int rc = ::posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(), argv.data(), envp.data());
        rc != 0)
        return std::unexpected("cannot start " + path + ": " + std::strerror(rc));
    // While a write end stays open here, the read ends never reach end of file and the loop below
    // would run into the limit.
    out.close_write();
    err.close_write();

    CommandOutput output;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::array<pollfd, 2> polls{pollfd{out.read_end(), POLLIN, 0}, pollfd{err.read_end(), POLLIN, 0}};
    std::array<std::string*, 2> sinks{&output.standard_output, &output.standard_error};
    int open_streams = 2;
    bool timed_out = false;
    while (open_streams > 0) {
        // The cast drops fractions, so 0.6 ms left becomes 0 and counts as timed out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timed_out = true;
            break;
        }
        const int ready = ::poll(polls.data(), polls.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        for (std::size_t i = 0; i < polls.size(); ++i) {
            // poll ignores a negative fd. A hang-up without data also goes on to read, which then
            // returns 0.
            if (polls[i].fd < 0 || polls[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(polls[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                auto& sink = *sinks[i];
                // Past the cap, bytes are read but dropped, so the program doesn't block on a full
                // pipe. With a cap of 10000 and 8192 bytes held, a read of 4096 adds 1808.
                if (sink.size() < max_bytes_) sink.append(buffer, std::min<std::size_t>(n, max_bytes_ - sink.size()));
            } else if (n == 0 || errno != EINTR) {
                // End of file or a real read error retires the stream; an interrupted read leaves
                // it for the next pass.
                polls[i].fd = -1;
                --open_streams;
            }
        }
    }
    if (timed_out) {
        ::kill(-pid, SIGKILL);
        // The killed program still has to be reaped, or it would stay a zombie.
        int status = 0;
        wait_for(pid, status);
        return std::unexpected(path + " did not finish within " + std::to_string(limit.count()) + " ms");
    }
    // The streams are closed, but the program may still be ending: wait
    // for it within what is left of the limit.
    int status = 0;
    for (;;) {
        // WNOHANG answers 0 while the program still runs; the loop then sleeps a millisecond and
        // looks again.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return std::unexpected("cannot wait for " + path);
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            wait_for(pid, status);
            return std::unexpected(path + " did not finish within " + std::to_string(limit.count()) + " ms");
        }
        ::usleep(1000);
    }
    // Another exit status, or death by a signal, still gives a CommandOutput, with succeeded
    // false.
    output.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return output;
}

}  // namespace orvane::platform
