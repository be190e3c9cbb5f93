// A ShellPort that writes down what the shell asked of the windows.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "orvane/shell/windows/shell_port.hpp"

namespace orvane::shell::testing {

// Requests become lines of text in the order they arrive, through add(). Questions about the
// windows and the tray are answered from the public fields and leave no line, so calls() shows
// only what the shell asked to be done.
class RecordingPort final : public ShellPort {
public:
    void show_main_window() override { add("show main"); }
    void show_quick_add_window() override { add("show quick-add"); }
    void emit_all(std::string_view event, std::string payload) override {
        add("emit " + std::string(event) + " " + payload);
    }
    void emit_to(std::string_view label, std::string_view event, std::string payload) override {
        add("emit to " + std::string(label) + " " + std::string(event) + " " + payload);
    }
    std::optional<bool> main_window_visible() override { return visible; }
    std::optional<bool> main_window_in_front() override { return in_front; }
    bool window_made(std::string_view label) override {
        // The main window counts as made even when visible is false: false is a hidden window,
        // nullopt no window at all.
        if (label == "main") return visible.has_value();
        return std::ranges::find(made_windows, label) != made_windows.end();
    }
    std::optional<std::string> open_window(std::string_view label) override {
        add("open " + std::string(label));
        return std::nullopt;
    }
    void destroy_window(std::string_view label) override { add("destroy " + std::string(label)); }
    void exit_app(int code) override { add("exit " + std::to_string(code)); }
    void restart_app() override { add("restart"); }
    bool has_tray() override { return tray_shown; }
    std::optional<std::string> set_tray_menu(std::vector<platform::TrayMenuEntry> entries) override {
        std::string line = "tray menu";
        // An entry without an id is written as a lone dash and the others as id=text, for example
        // "tray menu | a=A | - | b=B".
        for (const auto& e : entries) line += " | " + (e.id.empty() ? std::string("-") : e.id + "=" + e.text);
        add(std::move(line));
        return std::nullopt;
    }
    std::optional<std::string> set_tray_tooltip(std::string_view text) override {
        add("tray tooltip " + std::string(text));
        return std::nullopt;
    }
    std::optional<std::string> set_window_title(std::string_view label, std::string_view title) override {
        add("title " + std::string(label) + " " + std::string(title));
        return std::nullopt;
    }

    // Hands out a copy made under the lock, so a test can walk through it while other threads
    // still add lines.
    std::vector<std::string> calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    // The mutex does not cover these fields, so set them before another thread can ask. By default
    // the main window exists but is hidden and not in front.
    std::optional<bool> visible = false;
    std::optional<bool> in_front = false;
    // Besides the main window, which is made when `visible` holds a value.
    std::vector<std::string> made_windows;
    bool tray_shown = false;

private:
    // The caller builds the text first, so the lock is held only for the append.
    void add(std::string c) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(c));
    }
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace orvane::shell::testing
