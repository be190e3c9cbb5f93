#include "orvane/shell/log/panic_log.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <ctime>

#include "orvane/base/fatal.hpp"
#include "orvane/base/threads.hpp"
#include "orvane/shell/log/program_log.hpp"

namespace orvane::shell {

namespace {

// The hooks are the process's; so is what they write to.
struct PanicSink {
    std::shared_ptr<LogFile> file;
    std::optional<std::string> home;
};
PanicSink* panic_sink = nullptr;

// A thread never named carries its creator's name in the kernel, which
// would point at the wrong thread.
std::string thread_name() {
    if (::gettid() == ::getpid()) return "main";
    const auto given = base::this_thread_given_name();
    return given.empty() ? "unnamed" : std::string(given);
}

void write_panic(std::string_view file, std::uint32_t line, std::size_t message_bytes) noexcept {
    if (!panic_sink || !panic_sink->file) return;
    try {
        const auto text = panic_line(std::chrono::system_clock::now(), file, line, thread_name(), message_bytes);
        // A fault inside logging holds the log's lock: the line is dropped then.
        panic_sink->file->try_append(log_file_line(text, panic_sink->home));
    } catch (...) {
    }
}

void on_fault(std::string_view message, std::source_location where) noexcept {
    write_panic(where.file_name(), where.line(), message.size());
}

// C++ keeps no place of a throw: the line says so.
[[noreturn]] void on_terminate() noexcept {
    std::size_t bytes = 0;
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            bytes = std::strlen(x.what());
        } catch (...) {
        }
    }
    write_panic("unknown", 0, bytes);
    std::abort();
}

}  // namespace

std::string panic_line(std::chrono::system_clock::time_point at, std::string_view file, std::uint32_t line,
                       std::string_view thread, std::size_t message_bytes) {
    const auto micros = std::chrono::floor<std::chrono::microseconds>(at).time_since_epoch().count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[40];
    const auto n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(stamp + n, sizeof stamp - n, ".%06lldZ", static_cast<long long>(micros % 1000000));
    return std::string(stamp) + " ERROR panic at " + std::string(file) + ":" + std::to_string(line) + " on thread " +
           std::string(thread) + " (message withheld, " + std::to_string(message_bytes) + " bytes)\n";
}

void install_panic_log(std::shared_ptr<LogFile> file, std::optional<std::string> home) {
    // Never freed: a fault may come at any moment up to the process's end.
    panic_sink = new PanicSink{std::move(file), std::move(home)};
    base::set_fault_hook(on_fault);
    std::set_terminate(on_terminate);
}

}  // namespace orvane::shell
