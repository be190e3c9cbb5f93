// How many refusals reach the log: any local process can send refused
// requests as fast as it likes, and a line for each would wash out what
// the log held before. The first few of a kind in a minute are written,
// then, once that minute is over, one line with how many more there were:
// told at the next refusal, or when the caller asks at the time a
// decision named. Times come from the caller. Any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::bridge {

inline constexpr std::chrono::seconds kRefusalLogWindow{60};
inline constexpr std::size_t kRefusalLinesPerWindow = 10;

class RefusalLog {
public:
    using Clock = std::chrono::steady_clock;
    struct HeldBack {
        std::string kind;
        std::size_t count = 0;
    };
    struct Decision {
        bool write = false;           // this refusal's own line
        std::vector<HeldBack> ended;  // lines not written in minutes now over
        // The first line held back in its minute: when the minute is over.
        std::optional<Clock::time_point> count_due;
    };
    Decision note(std::string_view kind, Clock::time_point now);
    // The lines not written in minutes over by `now`, each told once.
    std::vector<HeldBack> ended(Clock::time_point now);

private:
    std::vector<HeldBack> take_ended(Clock::time_point now);

    struct Window {
        Clock::time_point start;
        std::size_t seen = 0;
    };
    std::mutex mutex_;
    std::map<std::string, Window, std::less<>> windows_;
};

}  // namespace orvane::bridge
