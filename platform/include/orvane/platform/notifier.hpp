// Desktop notifications: whether a notification service answers and whether
// notifications may show, a one-off notification, one the program takes
// back later by the server's id for it, and the system's notification
// settings. The Linux layer calls the notification server over D-Bus by
// its well-known name each time, reads GNOME's banner switch and starts the
// desktop's settings panel; any thread, blocking.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/base/result.hpp"

namespace orvane::platform {

// A notice as the desktop is asked to show it.
struct Notice {
    enum class Urgency : std::uint8_t { low = 0, normal = 1, critical = 2 };

    std::string title;
    std::string body;
    std::uint32_t replaces = 0;  // as notify's
    // Low: into the notification list without interrupting (quiet hours, focus).
    Urgency urgency = Urgency::normal;
    bool silent = false;  // no sound
    // Offered as the notice's buttons, key and label; the key "default" is a
    // click on the notice itself and has no button.
    std::vector<std::pair<std::string, std::string>> actions;
};

// The user's pick on a shown notice: the server's id for it and the key.
using NoticeActionHandler = std::function<void(std::uint32_t id, const std::string& key)>;

class Notifier {
public:
    virtual ~Notifier() = default;
    // False when no notification service answers on this desktop, so that
    // nothing can show whatever the settings say. A notifier that cannot
    // tell says true.
    virtual bool service_answers() { return true; }
    // None when the desktop gives no answer.
    virtual std::optional<bool> notifications_allowed() = 0;
    // The system's message on failure.
    virtual std::optional<std::string> show(std::string_view title, std::string_view body) = 0;
    // Shows one the program may take back: the server's id for it (0 when
    // this desktop gives none). `replaces`, an id given before, is taken
    // over in place where the server still shows it.
    virtual base::Result<std::uint32_t, std::string> notify(std::string_view title, std::string_view body,
                                                            std::uint32_t replaces) {
        static_cast<void>(replaces);
        if (auto failed = show(title, body)) return std::unexpected(std::move(*failed));
        return 0u;
    }
    // The same for a notice with its urgency, sound and actions; a notifier
    // that cannot offer them shows its texts alone.
    virtual base::Result<std::uint32_t, std::string> show_notice(const Notice& notice) {
        return notify(notice.title, notice.body, notice.replaces);
    }
    // From now on the actions the user picks go to `handler`, on a thread of
    // the notifier's own; an empty handler stops that.
    virtual void listen(NoticeActionHandler handler) { static_cast<void>(handler); }
    // Takes a notification back from the desktop. None once the server has
    // answered (one it no longer shows is gone already); the message when
    // no server could be asked, so that the caller tries again later.
    virtual std::optional<std::string> close(std::uint32_t id) {
        static_cast<void>(id);
        return std::nullopt;
    }
    // The run of the desktop's session an id belongs to: ids given in
    // another (before the user logged in again) name others' notifications
    // now. None while it cannot be told.
    virtual std::optional<std::string> desktop_session() { return std::string(); }
    virtual std::optional<std::string> open_settings() = 0;

    // A one-line notice of the program's own (the data is ready, an agent
    // waits for the user): each takes the previous one's place on the
    // desktop; a click on it opens the program. The system's message on failure.
    std::optional<std::string> show_app_notice(std::string_view text);
    // The server's id for the latest of those; 0 before any.
    std::uint32_t app_notice_id() const;

private:
    mutable std::mutex app_notice_mutex_;
    std::uint32_t app_notice_ = 0;
};

class LinuxNotifier final : public Notifier {
public:
    LinuxNotifier();
    ~LinuxNotifier() override;
    LinuxNotifier(const LinuxNotifier&) = delete;
    LinuxNotifier& operator=(const LinuxNotifier&) = delete;

    bool service_answers() override;
    std::optional<bool> notifications_allowed() override;
    std::optional<std::string> show(std::string_view title, std::string_view body) override;
    base::Result<std::uint32_t, std::string> notify(std::string_view title, std::string_view body,
                                                    std::uint32_t replaces) override;
    // Urgency and sound as hints, the actions as the protocol's.
    base::Result<std::uint32_t, std::string> show_notice(const Notice& notice) override;
    // The server's ActionInvoked signals, heard on a thread with a main loop
    // of its own, started with the first handler.
    void listen(NoticeActionHandler handler) override;
    std::optional<std::string> close(std::uint32_t id) override;
    // The session bus's own GUID, new with each start of the bus.
    std::optional<std::string> desktop_session() override;
    std::optional<std::string> open_settings() override;

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};

}  // namespace orvane::platform
