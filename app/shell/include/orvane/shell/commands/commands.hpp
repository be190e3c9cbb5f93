// The program's command table: every command's name, the windows whose page
// may call it, what it may do while the app lock is engaged, and whether it
// runs on the main loop. Built at compile time; read from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orvane::shell {

// The windows of the program, by the label their events and grants use.
enum class Window : std::uint8_t { main = 1, quick_add = 2, link_request = 4, welcome = 8 };

struct WindowSet {
    std::uint8_t bits = 0;
    constexpr bool contains(Window w) const { return (bits & static_cast<std::uint8_t>(w)) != 0; }
    friend constexpr WindowSet operator|(WindowSet a, WindowSet b) { return {std::uint8_t(a.bits | b.bits)}; }
    friend constexpr bool operator==(WindowSet, WindowSet) = default;
};
constexpr WindowSet operator|(Window a, Window b) {
    return {std::uint8_t(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b))};
}
constexpr WindowSet only(Window w) { return {static_cast<std::uint8_t>(w)}; }
constexpr WindowSet operator|(WindowSet a, Window b) { return a | only(b); }

// The label a window is known by ("main", "quick-add", ...).
std::string_view window_label(Window w);
// Every window, in the order grants list them.
inline constexpr Window kWindowsInGrantOrder[] = {Window::link_request, Window::main, Window::quick_add,
                                                  Window::welcome};

// What a command may do while the app lock is engaged.
enum class WhileLocked : std::uint8_t { refused, any_window, link_request, quick_add };
// Where its body runs: the three link-prompt commands answer on the main
// loop before the handler returns; all others run off it.
enum class Runs : std::uint8_t { on_worker, on_main };

struct CommandInfo {
    std::string_view name;
    std::string_view library;  // the library its body lives in
    WindowSet windows;
    WhileLocked while_locked;
    Runs runs;
};

inline constexpr std::size_t kCommandCount = 173;

// In byte order of the name.
std::span<const CommandInfo> command_table();
// Exact, byte-for-byte lookup.
const CommandInfo* find_command(std::string_view name);

}  // namespace orvane::shell
