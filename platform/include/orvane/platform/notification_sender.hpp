// Makes the desktop know the program as a sender of notifications: its icon
// goes into the user's icon theme under the app id, where the desktop entry,
// the tray and the notification server look it up by name; and the
// notification server is asked whether it answers. Any thread, blocking.
#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace orvane::platform {

class NotificationSender {
public:
    virtual ~NotificationSender() = default;
    // `icon`: the PNG file to show as the sender's icon.
    virtual std::expected<void, std::string> register_sender(const std::filesystem::path& icon) = 0;
    virtual std::expected<void, std::string> introduce() = 0;
};

class XdgNotificationSender final : public NotificationSender {
public:
    // `data_home`: $XDG_DATA_HOME (or ~/.local/share).
    explicit XdgNotificationSender(std::filesystem::path data_home);
    static XdgNotificationSender for_this_user();

    std::expected<void, std::string> register_sender(const std::filesystem::path& icon) override;
    // A notification server gave its name on the session bus (within 3 s).
    std::expected<void, std::string> introduce() override;

    // <data_home>/icons/hicolor/128x128/apps/com.orvane.todo.png
    std::filesystem::path icon_path() const;
    // Takes the icon out of the theme again; no icon is no failure.
    std::expected<void, std::string> remove_icon();

private:
    std::filesystem::path data_home_;
};

}  // namespace orvane::platform
