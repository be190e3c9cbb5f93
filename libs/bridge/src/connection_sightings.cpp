/*
 * Decides whether a client's connection is worth reporting, and puts a name to the program behind
 * a process id. The naming side reads Linux's /proc: it takes the peer's executable, steps up to
 * the parent process when the peer runs the same binary as this one, and cuts the path down to a
 * short printable name. The sightings side keeps two maps keyed by client id under one mutex, and
 * answers with a client to report just when the program is new for that id. That answer can then
 * be turned into a JSON payload. Lookups that fail end in nullopt rather than an exception.
 */
#include "orvane/bridge/connection_sightings.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace orvane::bridge {

namespace {

// The link can be unreadable because the process has ended or belongs to another user; both give
// nullopt through the error code.
std::optional<std::filesystem::path> exe_of(const std::string& proc) {
    std::error_code ec;
    auto path = std::filesystem::read_symlink(proc + "/exe", ec);
    if (ec || path.empty()) return std::nullopt;
    return path;
}

// Compares resolved paths, so two routes to one file through symlinks count as equal. A path that
// can't be resolved is compared as it was given.
bool same_executable(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ea, eb;
    auto ca = std::filesystem::canonical(a, ea);
    auto cb = std::filesystem::canonical(b, eb);
    return (ea ? a : ca) == (eb ? b : cb);
}

// The parent id and the start time (clock ticks since boot) from
// /proc/<pid>/stat; the command name may hold spaces and parentheses.
struct ProcStat {
    pid_t parent = 0;
    unsigned long long started = 0;
};

// A process that has gone leaves the text empty, so no parenthesis is found and the answer is
// nullopt.
std::optional<ProcStat> stat_of(const std::string& proc) {
    std::ifstream in(proc + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last parenthesis ends the name even when the name holds some itself: in "42 (a) b) S 7"
    // the fields start at S, and 7 is the parent.
    auto close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream rest(text.substr(close + 1));
    std::string field;
    ProcStat s;
    // Fields after the name: state (3), ppid (4), …, starttime (22).
    for (int i = 3; i <= 22 && rest >> field; ++i) {
        const char* end = field.data() + field.size();
        if (i == 4 && std::from_chars(field.data(), end, s.parent).ec != std::errc{}) return std::nullopt;
        if (i == 22 && std::from_chars(field.data(), end, s.started).ec != std::errc{}) return std::nullopt;
    }
    // A line that ends before field 22 leaves the stream failed, so half-filled values aren't
    // returned.
    if (!rest) return std::nullopt;
    return s;
}

}  // namespace

std::string connected_client_payload(const ConnectedClient& client) {
    nlohmann::ordered_json out = {{"client_id", client.client_id},
                                  {"client_name", client.client_name},
                                  {"program", client.program ? nlohmann::ordered_json(*client.program) : nullptr}};
    // Names can hold bytes that aren't valid UTF-8. With the replace handler these become U+FFFD,
    // where the default handler would throw.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ConnectedClient> ConnectionSightings::note(const std::string& client_id,
                                                         const std::string& client_name,
                                                         const std::optional<std::string>& program,
                                                         std::chrono::system_clock::time_point at) {
    std::lock_guard lock(mutex_);
    auto& programs = seen_[client_id];
    // An unknown program is a value like the others: the first nullopt is reported and takes one
    // of the places, the next is a repeat. Once the places are full, further programs go
    // unreported, which bounds the list.
    if (programs.size() >= kProgramsPerClient || std::ranges::find(programs, program) != programs.end())
        return std::nullopt;
    programs.push_back(program);
    last_[client_id] = LastConnection{at, program};
    return ConnectedClient{client_id, client_name, program};
}

std::optional<LastConnection> ConnectionSightings::last(const std::string& client_id) const {
    std::lock_guard lock(mutex_);
    auto it = last_.find(client_id);
    if (it == last_.end()) return std::nullopt;
    return it->second;
}

// Clears both maps under one lock, so the next connection with this id counts as new again.
void ConnectionSightings::forget(const std::string& client_id) {
    std::lock_guard lock(mutex_);
    seen_.erase(client_id);
    last_.erase(client_id);
}

// Keeps up to 64 characters of the file name, dropping control characters, then trims blanks at
// both ends. Trimming comes last, so the result can be shorter than 64. A path ending in a slash
// has no file name and gives nullopt.
std::optional<std::string> program_display_name(const std::string& path) {
    const auto name = std::filesystem::path(path).filename().string();
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    std::string kept;
    std::size_t count = 0;
    for (std::size_t i = 0; i < name.size() && count < 64;) {
        const auto b = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length of a UTF-8 character: 0xE2 shifted right by 4 is 0xE, so
        // 3 bytes. A stray byte counts as one character.
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end of the name must not read past it.
        len = std::min(len, name.size() - i);
        // Besides the ASCII controls this catches U+0080 to U+009F, which UTF-8 writes as 0xC2
        // followed by 0x80 to 0x9F.
        const bool control = b < 0x20 || b == 0x7F ||
                             (b == 0xC2 && len == 2 && static_cast<unsigned char>(name[i + 1]) <= 0x9F);
        if (!control) {
            kept.append(name, i, len);
            ++count;
        }
        i += len;
    }
    constexpr std::string_view blanks = " \t\r\n\f\v";
    auto from = kept.find_first_not_of(blanks);
    if (from == std::string::npos) return std::nullopt;
    return kept.substr(from, kept.find_last_not_of(blanks) - from + 1);
}

// Looks one level up at most: if the parent runs this same binary too, the parent's name is what
// comes back.
std::optional<std::string> connecting_program_name(pid_t pid) {
    if (pid <= 0) return std::nullopt;
    auto own = exe_of("/proc/self");
    const auto proc = "/proc/" + std::to_string(pid);
    auto peer = exe_of(proc);
    if (!own || !peer) return std::nullopt;
    if (!same_executable(*peer, *own)) return program_display_name(peer->string());
    auto peer_stat = stat_of(proc);
    // Parent id 0 means there is no parent visible to look up.
    if (!peer_stat || peer_stat->parent <= 0) return std::nullopt;
    const auto parent_proc = "/proc/" + std::to_string(peer_stat->parent);
    auto parent_stat = stat_of(parent_proc);
    // A parent that started after its child is another process under a
    // reused id.
    if (!parent_stat || parent_stat->started > peer_stat->started) return std::nullopt;
    auto parent = exe_of(parent_proc);
    if (!parent) return std::nullopt;
    return program_display_name(parent->string());
}

}  // namespace orvane::bridge
