/*
 * Builds each log line as one string and writes it to standard error in a single call, with a UTC
 * stamp and a level. Database notices take the same route through a callback set on each
 * connection. Stop signals are blocked in the calling thread, then collected by a detached thread
 * that logs the signal and raises it again.
 */
#include "logging/server_log.hpp"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

namespace orvane::server {

namespace {

std::string_view level_name(LogLevel level) {
    switch (level) {
        case LogLevel::info: return "INFO";
        case LogLevel::warning: return "WARNING";
        case LogLevel::error: return "ERROR";
    }
    return "INFO";
}

// Trailing newlines go because log_line adds its own; a null message is logged as empty text at
// INFO.
void notice(void*, const char* message) {
    std::string_view text(message ? message : "");
    while (text.ends_with('\n')) text.remove_suffix(1);
    // libpq starts each with its severity: "NOTICE:  ...", "WARNING:  ...".
    const auto level = text.starts_with("WARNING") ? LogLevel::warning
                       : text.starts_with("ERROR") || text.starts_with("FATAL") ? LogLevel::error
                                                                                  : LogLevel::info;
    log_line(level, "database: " + std::string(text));
}

}  // namespace

void log_line(LogLevel level, std::string_view text) {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[40];
    // strftime returns 19 here, so the milliseconds overwrite its terminator: 42 ms gives
    // "...:05.042Z".
    const auto n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(stamp + n, sizeof stamp - n, ".%03dZ", static_cast<int>(ms));
    // One write a line: lines from several threads never interleave.
    std::string line = std::string(stamp) + " " + std::string(level_name(level)) + " orvane-server: ";
    line.append(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void log_notices_of(PGconn* conn) {
    if (conn) PQsetNoticeProcessor(conn, notice, nullptr);
}

void log_stop_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, s);
    // New threads inherit this mask, so the block must come before the thread below starts; a
    // blocked signal stays pending until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread([set] {
        int got = 0;
        while (sigwait(&set, &got) != 0) {
        }
        log_line(LogLevel::info, "stopping: " + std::string(got == SIGTERM ? "SIGTERM" : got == SIGINT ? "SIGINT" : "SIGHUP") +
                                     " received (pid " +
                                     std::to_string(::getpid()) + ")");
        // raise targets the calling thread, so unblocking the signal here is enough. The default
        // action is restored first, and it then ends the process.
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, got);
        ::signal(got, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        ::raise(got);
    }).detach();
}

}  // namespace orvane::server
