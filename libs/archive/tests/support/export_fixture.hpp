// Records and a catalogue for the writer tests, and a runner for the real
// readers (Python's csv module, cmark) that check the writers' output.
#pragma once

#include <cstdio>
#include <fstream>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "orvane/domain/list.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::archive::testing {

struct Catalogue {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    i18n::Localisation texts{env, source};
};

inline base::Uuid id(int n) {
    base::Uuid::Bytes b{};
    b[15] = static_cast<std::uint8_t>(n);
    b[14] = static_cast<std::uint8_t>(n >> 8);
    b[13] = static_cast<std::uint8_t>(n >> 16);
    b[6] = 0x40;
    b[8] = 0x80;
    return base::Uuid(b);
}

inline domain::Task task(std::string title, domain::TaskStatus status = domain::TaskStatus::active,
                         domain::Horizon horizon = domain::Horizon::inbox) {
    domain::Task t;
    t.title = std::move(title);
    t.status = status;
    t.horizon = horizon;
    return t;
}

inline domain::List list(int n, std::string name) {
    domain::List l;
    l.id = id(n);
    l.name = std::move(name);
    return l;
}

inline domain::Tag tag(int n, std::string name) {
    domain::Tag t;
    t.id = id(n);
    t.name = std::move(name);
    return t;
}

inline domain::Subtask step(std::string title, bool done) {
    domain::Subtask s;
    s.title = std::move(title);
    s.is_completed = done;
    return s;
}

inline domain::Timestamp at(std::int64_t unix_seconds, std::uint32_t nanos = 0) {
    return *domain::Timestamp::from_unix(unix_seconds, nanos);
}

// Writes `input` to a file, runs the shell command `command` with "{}"
// standing for the file's path, and gives what it printed (or the exit
// status as text when it failed).
inline std::string run_peer(const std::string& command, const std::string& input) {
    auto path = std::filesystem::temp_directory_path() /
                ("orvane-archive-peer-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream f(path, std::ios::binary);
        f << input;
    }
    std::string output;
    std::string line = command;
    for (auto at = line.find("{}"); at != std::string::npos; at = line.find("{}"))
        line.replace(at, 2, "'" + path.string() + "'");
    if (FILE* p = ::popen(line.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
        int status = ::pclose(p);
        if (status != 0) output = "peer failed with status " + std::to_string(status) + ": " + output;
    }
    std::filesystem::remove(path);
    return output;
}

}  // namespace orvane::archive::testing
