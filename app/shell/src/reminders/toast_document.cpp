/*
 * Builds the XML of a toast and the labels and keys of its snooze choices. make_toast_xml takes
 * the snooze block as ready text, so a pass can build it once with snooze_actions_xml and reuse
 * it. sync_reminder_toasts hashes the XML into toast ids, so even a small change of markup makes
 * scheduled toasts look outdated.
 */
#include "orvane/shell/reminders/toast_document.hpp"

#include "orvane/base/markup.hpp"

namespace orvane::shell {

std::string_view toast_kind_name(ToastKind kind) {
    switch (kind) {
        case ToastKind::reminder: return "Reminder";
        case ToastKind::alarm: return "Alarm";
        case ToastKind::check_in: return "CheckIn";
    }
    return "Reminder";
}

namespace {

// id is the snooze length in minutes, count the number shown: one hour has id 60 and count 1.
std::string selection(i18n::Localisation& l10n, std::string_view message, int id, int count) {
    i18n::MessageArgs args{{"count", double(count)}};
    return "<selection id=\"" + std::to_string(id) + "\" content=\"" +
           base::escape_xml(l10n.t_plain(message, args)) + "\"/>";
}

}  // namespace

SnoozeLabels snooze_labels(i18n::Localisation& l10n) {
    SnoozeLabels labels;
    for (std::size_t i = 0; i < kSnoozeMinutes.size(); ++i) {
        const int minutes = kSnoozeMinutes[i];
        // Only whole hours are worded as hours: 60 gives 1 hour, while 90 would stay 90 minutes.
        const bool hours = minutes % 60 == 0;
        i18n::MessageArgs args{{"count", double(hours ? minutes / 60 : minutes)}};
        labels[i] = l10n.t_plain(hours ? "notification-snooze-hours" : "notification-snooze-minutes", args);
    }
    return labels;
}

std::string snooze_action_key(int minutes) { return "snooze-" + std::to_string(minutes); }

// Compares with the keys that snooze_action_key makes instead of parsing, so "snooze-010" yields
// nothing.
std::optional<int> snooze_minutes_of(std::string_view key) {
    for (const int minutes : kSnoozeMinutes)
        if (key == snooze_action_key(minutes)) return minutes;
    return std::nullopt;
}

std::string snooze_actions_xml(i18n::Localisation& l10n) {
    // defaultInput must equal one of the selection ids below, and the snooze action must repeat
    // the input's id, or Windows cannot tie them together.
    std::string out = R"(<actions><input id="snoozeTime" type="selection" defaultInput="10">)";
    out += selection(l10n, "notification-snooze-minutes", 5, 5);
    out += selection(l10n, "notification-snooze-minutes", 10, 10);
    out += selection(l10n, "notification-snooze-minutes", 30, 30);
    out += selection(l10n, "notification-snooze-hours", 60, 1);
    out += R"(</input><action activationType="system" arguments="snooze" hint-inputId="snoozeTime" content=""/>)";
    out += R"(<action activationType="system" arguments="dismiss" content=""/></actions>)";
    return out;
}

// Launch, title and body are escaped here; snooze is inserted as it is, because it is already
// markup.
std::string make_toast_xml(const ToastEntry& entry, std::string_view snooze) {
    std::string out = "<toast launch=\"";
    out += base::escape_xml(entry.launch);
    out += "\" activationType=\"protocol\"";
    if (entry.kind == ToastKind::reminder) out += " scenario=\"reminder\"";
    else if (entry.kind == ToastKind::alarm) out += " scenario=\"alarm\"";
    out += "><visual><binding template=\"ToastGeneric\"><text>";
    out += base::escape_xml(entry.title);
    out += "</text><text>";
    out += base::escape_xml(entry.body);
    out += "</text></binding></visual>";
    switch (entry.kind) {
        case ToastKind::reminder:
            out += entry.silent ? R"(<audio silent="true"/>)" : R"(<audio src="ms-winsoundevent:Notification.Reminder"/>)";
            out += snooze;
            break;
        case ToastKind::alarm:
            // An alarm sounds even if the entry is silent.
            out += R"(<audio src="ms-winsoundevent:Notification.Looping.Alarm" loop="true"/>)";
            out += snooze;
            break;
        case ToastKind::check_in:
            // With no audio element Windows plays its default sound. A check-in also gets no
            // snooze block.
            if (entry.silent) out += R"(<audio silent="true"/>)";
            break;
    }
    out += "</toast>";
    return out;
}

}  // namespace orvane::shell
