// Recording doubles of the desktop interfaces (browser, notifier, launch at
// login, global shortcuts, windows) for tests and benchmarks. Each
// keeps what it was asked under one lock; any thread.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "orvane/platform/browser.hpp"
#include "orvane/platform/global_shortcut.hpp"
#include "orvane/platform/launch_at_login.hpp"
#include "orvane/platform/notifier.hpp"
#include "orvane/platform/window_host.hpp"

namespace orvane::platform {

// Records each address before answering, so a test sees the attempt even when the answer is a
// failure.
class RecordingBrowser final : public BrowserOpener {
public:
    BrowserOutcome open(std::string_view address) override {
        std::lock_guard lock(mutex_);
        opened_.emplace_back(address);
        return answer_;
    }
    // Holds for every later open until it is changed again; answers are not queued one per call.
    void answer(BrowserOutcome outcome) {
        std::lock_guard lock(mutex_);
        answer_ = outcome;
    }
    // Returns a copy made under the lock, so a test can walk the list while other threads go on
    // opening addresses.
    std::vector<std::string> opened() const {
        std::lock_guard lock(mutex_);
        return opened_;
    }

private:
    mutable std::mutex mutex_;
    BrowserOutcome answer_ = BrowserOpened{};
    std::vector<std::string> opened_;
};

// Keeps what was shown, not what was tried: a call to show that answers with an error leaves no
// record.
class RecordingNotifier final : public Notifier {
public:
    struct Shown {
        std::string title, body;
        // Lets a test compare the whole list from shown() with an expected one.
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    bool answers = true;                     // what service_answers says
    std::optional<bool> allowed;             // what notifications_allowed answers
    std::optional<std::string> show_error;   // what show answers
    // What open_settings answers; the call itself is not recorded.
    std::optional<std::string> settings_error;

    bool service_answers() override { return answers; }
    std::optional<bool> notifications_allowed() override { return allowed; }
    std::optional<std::string> show(std::string_view title, std::string_view body) override {
        std::lock_guard lock(mutex_);
        // An empty answer means success, and just then is the notification kept. The strings are
        // copied because the views may not outlive the call.
        if (!show_error) shown_.push_back({std::string(title), std::string(body)});
        return show_error;
    }
    std::optional<std::string> open_settings() override {
        std::lock_guard lock(mutex_);
        return settings_error;
    }
    std::vector<Shown> shown() const {
        std::lock_guard lock(mutex_);
        return shown_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Shown> shown_;
};

// A small switch with memory: set_enabled changes what is_enabled reports next. While `fail` is
// set, both refuse, and the state and the count stay as they were.
class RecordingLaunchAtLogin final : public LaunchAtLogin {
public:
    std::optional<std::string> fail;  // every call fails with this message

    std::expected<bool, std::string> is_enabled() override {
        std::lock_guard lock(mutex_);
        if (fail) return std::unexpected(*fail);
        return enabled_;
    }
    std::expected<void, std::string> set_enabled(bool enabled) override {
        std::lock_guard lock(mutex_);
        if (fail) return std::unexpected(*fail);
        enabled_ = enabled;
        // Counts successful calls, not real changes: enabling twice in a row gives 2.
        ++changes_;
        return {};
    }
    int changes() const {
        std::lock_guard lock(mutex_);
        return changes_;
    }

private:
    mutable std::mutex mutex_;
    bool enabled_ = false;
    int changes_ = 0;
};

// Refuses the combinations in `taken_by_others`; remembers what it holds.
class RecordingShortcuts final : public GlobalShortcuts {
public:
    std::set<std::string> taken_by_others;

    // Holds one combination at a time, and a success replaces the one before. A refusal keeps the
    // old one: after taking A and being refused B, held() is still A while attempts() lists both.
    std::expected<void, ShortcutRefusal> take(std::string_view shortcut) override {
        std::lock_guard lock(mutex_);
        attempts_.emplace_back(shortcut);
        // Validity is tested before ownership, so a malformed combination is reported as invalid
        // even if it is also listed in `taken_by_others`.
        if (!is_valid_shortcut(shortcut)) return std::unexpected(ShortcutRefusal::invalid);
        if (taken_by_others.contains(std::string(shortcut))) return std::unexpected(ShortcutRefusal::taken);
        held_ = std::string(shortcut);
        return {};
    }
    // Empty until the first successful take.
    std::string held() const {
        std::lock_guard lock(mutex_);
        return held_;
    }
    std::vector<std::string> attempts() const {
        std::lock_guard lock(mutex_);
        return attempts_;
    }

private:
    mutable std::mutex mutex_;
    std::string held_;
    std::vector<std::string> attempts_;
};

// Keeps separate records of calls, created windows, events, titles and tray contents. Which
// windows exist is changed by open_window, close_window and create alone. The other methods don't
// consult it, so showing or titling a window that was never opened is recorded like any other
// call.
class RecordingWindows final : public WindowHost {
public:
    struct Event {
        std::string target;  // a label, or "*" for all windows
        std::string event;
        // Kept as the exact text, so comparing two events also compares spacing and key order in
        // the JSON.
        std::string payload;
        friend bool operator==(const Event&, const Event&) = default;
    };

    bool look_applied = false;               // what apply_look answers
    std::optional<std::string> focus_error;  // what focus answers
    // What create answers. While it is set, no window comes into being.
    std::optional<std::string> create_error;
    bool tray_shown = false;                  // what has_tray answers
    std::optional<std::string> tray_error;    // what the tray setters answer
    std::optional<std::string> title_error;

    // Sets the scene without leaving an entry in calls() or created(), so a test can start with
    // windows already open.
    void open_window(std::string label) {
        std::lock_guard lock(mutex_);
        open_.insert(std::move(label));
    }
    void close_window(const std::string& label) {
        std::lock_guard lock(mutex_);
        open_.erase(label);
    }

    bool exists(std::string_view label) override {
        std::lock_guard lock(mutex_);
        // The set compares plain strings and has no lookup by view, hence the temporary string.
        return open_.contains(std::string(label));
    }
    std::optional<std::string> show(std::string_view label) override { return note("show", label, {}); }
    std::optional<std::string> unminimise(std::string_view label) override { return note("unminimise", label, {}); }
    std::optional<std::string> focus(std::string_view label) override { return note("focus", label, focus_error); }
    std::optional<std::string> create(const WindowSpec& spec) override {
        std::lock_guard lock(mutex_);
        // Written here directly and not through note(), which would lock the mutex this method
        // already holds and deadlock. The attempt is listed before the error is looked at, so a
        // failed create appears in calls() but not in created() or exists().
        calls_.push_back("create " + spec.label);
        if (create_error) return create_error;
        created_.push_back(spec);
        // Creating the same label twice adds a second entry to created(), while the set still
        // holds the window once.
        open_.insert(spec.label);
        return std::nullopt;
    }
    bool apply_look(std::string_view label, bool dark) override {
        // Leaves "look dark main" or "look light main" in calls() for a window named main. The
        // answer comes from `look_applied`, so note's return value is not needed.
        note(dark ? "look dark" : "look light", label, {});
        return look_applied;
    }
    void emit_all(std::string_view event, std::string payload_json) override {
        std::lock_guard lock(mutex_);
        // Stored once under "*", however many windows are open, so a test for a broadcast looks
        // for that target and not for a label.
        events_.push_back({"*", std::string(event), std::move(payload_json)});
    }
    void emit_to(std::string_view label, std::string_view event, std::string payload_json) override {
        std::lock_guard lock(mutex_);
        events_.push_back({std::string(label), std::string(event), std::move(payload_json)});
    }
    bool has_tray() override { return tray_shown; }
    std::optional<std::string> set_tray_menu(std::vector<TrayMenuEntry> entries) override {
        std::lock_guard lock(mutex_);
        // With an error set, the earlier menu stays, as a failed update would leave it. The
        // tooltip and the titles follow the same rule.
        if (!tray_error) tray_menu_ = std::move(entries);
        return tray_error;
    }
    std::optional<std::string> set_tray_tooltip(std::string_view text) override {
        std::lock_guard lock(mutex_);
        if (!tray_error) tray_tooltip_ = std::string(text);
        return tray_error;
    }
    std::optional<std::string> set_title(std::string_view label, std::string_view title) override {
        std::lock_guard lock(mutex_);
        // Keeps the latest title for each label and adds nothing to calls().
        if (!title_error) titles_[std::string(label)] = std::string(title);
        return title_error;
    }

    // "show main", "focus welcome", "create welcome", ...
    std::vector<std::string> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<WindowSpec> created() const {
        std::lock_guard lock(mutex_);
        return created_;
    }
    std::vector<Event> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<TrayMenuEntry> tray_menu() const {
        std::lock_guard lock(mutex_);
        return tray_menu_;
    }
    std::string tray_tooltip() const {
        std::lock_guard lock(mutex_);
        return tray_tooltip_;
    }
    // The last title set on each window.
    std::map<std::string, std::string> titles() const {
        std::lock_guard lock(mutex_);
        return titles_;
    }

private:
    // Shared by the simple window calls. It records first and then returns the given answer, so a
    // focus that fails is still listed. It takes the lock itself and must not be called with the
    // lock held.
    std::optional<std::string> note(std::string_view what, std::string_view label, std::optional<std::string> answer) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::string(what) + " " + std::string(label));
        return answer;
    }

    // Mutable so that the const readers can lock it. Each reader locks for its own copy, so two
    // reads in a row, say calls() and then events(), may straddle a change from another thread.
    mutable std::mutex mutex_;
    std::set<std::string> open_;
    std::vector<std::string> calls_;
    std::vector<WindowSpec> created_;
    std::vector<Event> events_;
    std::vector<TrayMenuEntry> tray_menu_;
    std::string tray_tooltip_;
    std::map<std::string, std::string> titles_;
};

}  // namespace orvane::platform
