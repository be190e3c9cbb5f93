// Desktop notifications: whether a notification service answers and whether
// notifications may show, a one-off notification, and the system's
// notification settings. The Linux layer speaks to the notification server
// through libnotify, reads GNOME's banner switch and starts the desktop's
// settings panel; any thread, blocking.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::platform {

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
    virtual std::optional<std::string> open_settings() = 0;
};

class LinuxNotifier final : public Notifier {
public:
    bool service_answers() override;
    std::optional<bool> notifications_allowed() override;
    std::optional<std::string> show(std::string_view title, std::string_view body) override;
    std::optional<std::string> open_settings() override;
};

}  // namespace orvane::platform
