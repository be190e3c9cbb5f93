// A ShellPort that writes down what the shell asked of the windows.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "orvane/shell/shell_port.hpp"

namespace orvane::shell::testing {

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
    void exit_app(int code) override { add("exit " + std::to_string(code)); }
    void restart_app() override { add("restart"); }

    std::vector<std::string> calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    std::optional<bool> visible = false;

private:
    void add(std::string c) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(c));
    }
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace orvane::shell::testing
