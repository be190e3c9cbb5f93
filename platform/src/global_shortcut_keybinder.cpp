/*
 * Turns a written shortcut such as `CmdOrCtrl+Shift+K` into a GTK accelerator and grabs it across
 * the desktop through keybinder. `take` translates the text on the calling thread, then hands a
 * job to the default main context and waits for its promise; the grab happens there. A press comes
 * back through `on_key` to the callback kept in State. State records one accelerator, which
 * changes only after a new grab has succeeded.
 */
#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#include <keybinder.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <future>
#include <mutex>
#include <utility>

#include "orvane/platform/global_shortcut.hpp"

namespace orvane::platform {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char can hold.
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Matching ignores case, and several spellings share one token: `Cmd` alone gives `<Super>`, while
// `CmdOrCtrl` gives `<Ctrl>`. Null means the word is no modifier.
std::optional<std::string_view> modifier_of(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kModifiers = {{
        {"commandorcontrol", "<Ctrl>"}, {"cmdorctrl", "<Ctrl>"}, {"control", "<Ctrl>"}, {"ctrl", "<Ctrl>"},
        {"shift", "<Shift>"}, {"alt", "<Alt>"}, {"option", "<Alt>"}, {"altgr", "<Mod5>"},
        {"super", "<Super>"}, {"meta", "<Super>"}, {"command", "<Super>"}, {"cmd", "<Super>"},
    }};
    auto w = lower(word);
    for (const auto& [name, accel] : kModifiers)
        if (name == w) return accel;
    return std::nullopt;
}

// Gives the key's GDK name, whose spelling and case matter: `pageup` becomes `Page_Up`, `K`
// becomes `k`, `/` becomes `slash`.
std::optional<std::string> key_of(std::string_view word) {
    auto w = lower(word);
    if (w.size() == 1) {
        static constexpr std::array<std::pair<char, std::string_view>, 11> kPunctuation = {{
            {'`', "grave"}, {'-', "minus"}, {'=', "equal"}, {'[', "bracketleft"}, {']', "bracketright"},
            {'\\', "backslash"}, {';', "semicolon"}, {'\'', "apostrophe"}, {',', "comma"}, {'.', "period"},
            {'/', "slash"},
        }};
        if (std::isalnum(static_cast<unsigned char>(w[0]))) return w;
        for (const auto& [c, name] : kPunctuation)
            if (c == w[0]) return std::string(name);
        return std::nullopt;
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kKeys = {{
        {"space", "space"}, {"enter", "Return"}, {"return", "Return"}, {"tab", "Tab"},
        {"backspace", "BackSpace"}, {"delete", "Delete"}, {"insert", "Insert"}, {"escape", "Escape"},
        {"esc", "Escape"}, {"home", "Home"}, {"end", "End"}, {"pageup", "Page_Up"}, {"pagedown", "Page_Down"},
        {"up", "Up"}, {"down", "Down"}, {"left", "Left"}, {"right", "Right"}, {"arrowup", "Up"},
        {"arrowdown", "Down"}, {"arrowleft", "Left"}, {"arrowright", "Right"}, {"plus", "plus"},
        {"printscreen", "Print"}, {"capslock", "Caps_Lock"},
    }};
    for (const auto& [name, key] : kKeys)
        if (name == w) return std::string(key);
    if (w[0] == 'f') return "F" + w.substr(1);  // is_valid_shortcut checked the number
    return std::nullopt;
}

}  // namespace

// Walks the words between plus signs: one followed by a `+` must be a modifier, the last one is
// the key. `Ctrl+Shift+F5` gives `<Ctrl>`, `<Shift>` and `F5`, joined as `<Ctrl><Shift>F5`. As `+`
// splits words, the plus key is written as the word `plus`.
std::optional<std::string> gtk_accelerator(std::string_view shortcut) {
    if (!is_valid_shortcut(shortcut)) return std::nullopt;
    std::string out;
    std::size_t start = 0;
    for (;;) {
        auto end = shortcut.find('+', start);
        auto word = shortcut.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end == std::string_view::npos) {
            auto key = key_of(word);
            if (!key) return std::nullopt;
            return out + *key;
        }
        auto mod = modifier_of(word);
        if (!mod) return std::nullopt;
        if (out.find(*mod) == std::string::npos) out += *mod;
        start = end + 1;
    }
}

struct KeybinderShortcuts::State {
    std::function<void()> on_pressed;
    std::mutex mutex;  // keeps two takes apart
    // The accelerator now grabbed, in GTK form; empty until a first grab succeeds.
    std::optional<std::string> held;
    bool initialised = false;
};

namespace {

void on_key(const char*, void* data) {
    auto* state = static_cast<KeybinderShortcuts::State*>(data);
    if (state->on_pressed) state->on_pressed();
}

}  // namespace

KeybinderShortcuts::KeybinderShortcuts(std::function<void()> on_pressed) : state_(std::make_unique<State>()) {
    state_->on_pressed = std::move(on_pressed);
}

KeybinderShortcuts::~KeybinderShortcuts() = default;

// Blocks until the main loop has answered, for five seconds at most. On the thread that owns the
// default context the job runs inside the invoke, so the answer is ready at once.
std::expected<void, ShortcutRefusal> KeybinderShortcuts::take(std::string_view shortcut) {
    auto accel = gtk_accelerator(shortcut);
    if (!accel) return std::unexpected(ShortcutRefusal::invalid);
    // Held through the wait, so a second `take` starts only after the first has its answer or gave
    // up.
    std::lock_guard lock(state_->mutex);
    struct Job {
        State* state;
        std::string accel;
        std::promise<std::expected<void, ShortcutRefusal>> done;
    };
    // Shared with the main loop's call, which may come after a wait that
    // gave up.
    auto* job = new std::shared_ptr<Job>(std::make_shared<Job>(Job{state_.get(), *accel, {}}));
    // Fetched before the hand-over, since `job` may already be freed when the invoke returns.
    auto answer = (*job)->done.get_future();
    // GDK and keybinder belong to the main loop.
    g_main_context_invoke_full(
        nullptr, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            auto* j = static_cast<std::shared_ptr<Job>*>(data)->get();
            bool x11 = false;
#ifdef GDK_WINDOWING_X11
            GdkDisplay* display = gdk_display_get_default();
            x11 = display && GDK_IS_X11_DISPLAY(display);
#endif
            // keybinder grabs through X11, so the display is checked before keybinder_init is
            // called. On a Wayland display the answer is `unsupported`.
            if (!x11) {
                j->done.set_value(std::unexpected(ShortcutRefusal::unsupported));
                return G_SOURCE_REMOVE;
            }
            if (!j->state->initialised) {
                keybinder_init();
                j->state->initialised = true;
            }
            // Different words can name the held accelerator: after `Ctrl+K`, `CmdOrCtrl+K` is
            // `<Ctrl>k` again and succeeds without a second grab.
            if (j->state->held == j->accel) {
                j->done.set_value({});
                return G_SOURCE_REMOVE;
            }
            // On failure `held` is left alone, so the earlier shortcut stays grabbed.
            if (!keybinder_bind(j->accel.c_str(), on_key, j->state)) {
                j->done.set_value(std::unexpected(ShortcutRefusal::taken));
                return G_SOURCE_REMOVE;
            }
            // The old grab goes only once the new one is held.
            if (j->state->held) keybinder_unbind(j->state->held->c_str(), on_key);
            j->state->held = j->accel;
            j->done.set_value({});
            return G_SOURCE_REMOVE;
        },
        job, [](gpointer data) { delete static_cast<std::shared_ptr<Job>*>(data); });
    // A main loop that has ended (the program is quitting) never answers.
    if (answer.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        return std::unexpected(ShortcutRefusal::unsupported);
    return answer.get();
}

}  // namespace orvane::platform
