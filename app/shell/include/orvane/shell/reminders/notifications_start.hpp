// The "notifications" thread's one run at start (outside the developer
// sandbox): the program's icon written into the data folder, the sender
// registered with the desktop from it, and the notification server asked
// whether it answers. Reports only through the log.
#pragma once

#include <filesystem>
#include <optional>

#include "orvane/base/log.hpp"
#include "orvane/platform/notification_sender.hpp"

namespace orvane::shell {

inline constexpr std::string_view kNotificationIconFile = "notification-icon.png";

struct NotificationsStart {
    std::filesystem::path data_folder;
    // Where older versions kept their files; its old icon goes.
    std::optional<std::filesystem::path> second_folder;
    platform::NotificationSender* sender = nullptr;
    base::Logger log;
};

void run_notifications_start(const NotificationsStart& start);

}  // namespace orvane::shell
