// Asking the script that runs these tests to act on the server (restart it,
// change a row behind the program's back): a line "@@what" on standard
// output, then a wait for the script's acknowledgement file.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace orvane::testing {

inline bool ask_driver(const std::string& what) {
    static int asked = 0;
    const char* dir = std::getenv("ORVANE_TEST_ACK_DIR");
    if (!dir) return false;
    const auto ack = std::filesystem::path(dir) / ("ack-" + std::to_string(++asked));
    std::printf("@@%s\n", what.c_str());
    std::fflush(stdout);
    for (int i = 0; i < 600; ++i) {
        if (std::filesystem::exists(ack)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace orvane::testing
