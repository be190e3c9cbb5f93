/*
 * Brings the scheduled toasts in line with the tasks and settings. sync_reminder_toasts derives
 * the wanted toasts, lists the scheduled ones, keeps those whose tag and id both match, withdraws
 * what no longer fits and only then adds what is missing. An id joins a hash of the toast document
 * with a code of its time, so changed text or a moved reminder shows up as a different id. Snoozed
 * toasts and reminders about to ring are judged by rules of their own. clear_finished_toasts deals
 * with toasts already delivered.
 */
#include "orvane/shell/reminders/reminder_schedule.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "orvane/domain/time/zones.hpp"

namespace orvane::shell {

namespace {

// "HH:MM" with an hour of 0-23 and a minute of 0-59 (one digit allowed).
std::optional<domain::CivilTime> parse_hh_mm(std::string_view text) {
    auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<std::uint32_t> {
        if (s.empty() || s.size() > 2) return std::nullopt;
        std::uint32_t v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars stops at the first character that is no digit, so it is the end check that
        // refuses "1a".
        if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
        return v;
    };
    auto h = number(text.substr(0, colon));
    auto m = number(text.substr(colon + 1));
    if (!h || !m) return std::nullopt;
    return domain::new_civil_time(*h, *m, 0);
}

// Passing an earlier result as h continues that hash, which legacy_toast_id uses to append the
// time. Bytes are read as unsigned so that those above 127 do not sign-extend into the upper bits.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 0xcbf29ce484222325ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Fills from the right, four bits a digit. Short values are padded with zeros and bits beyond the
// given digits are dropped: 0x1f in 4 digits is "001f".
std::string hex(std::uint64_t v, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(std::size_t(digits), '0');
    for (int i = digits - 1; i >= 0; --i, v >>= 4) out[std::size_t(i)] = kDigits[v & 15];
    return out;
}

// Rounds down for times before 1970 too: -1 seconds with a negative fraction gives -2, where plain
// truncation would give -1.
std::int64_t floor_seconds(domain::Timestamp t) {
    return t.unix_seconds() - (t.subsec_nanos() < 0 ? 1 : 0);
}

// True only for times strictly later than now plus kReminderHorizonSeconds. A horizon that cannot
// be represented counts everything as ahead. The fraction is clamped at zero because a negative
// one would wrap when made unsigned.
bool ahead(domain::Timestamp at, domain::Timestamp now) {
    auto horizon = domain::Timestamp::from_unix(now.unix_seconds() + kReminderHorizonSeconds,
                                                std::uint32_t(std::max(0, now.subsec_nanos())));
    return !horizon || at > *horizon;
}

domain::Timestamp local_instant(domain::CivilDateTime local, const date::time_zone* zone) {
    auto r = domain::resolve_local(local, zone);
    if (r.first) return *r.first;
    // Skipped by a clock change: the offset before it, so the time lands as
    // far past the gap as it was into it.
    auto as_utc = domain::resolve_local(local, nullptr);
    auto base = as_utc.first.value_or(domain::Timestamp{});
    // With an offset of 3600 seconds before a jump from 02:00 to 03:00, a local 02:30 becomes
    // 01:30 UTC, which the clock then shows as 03:30.
    return domain::Timestamp::from_unix(base.unix_seconds() - r.offset_before).value_or(base);
}

// word goes into the tag, the launch link and the message keys. The member pointers name the
// settings that switch the check-in on and give its time, so one loop can serve every row.
struct CheckIn {
    std::string_view word;
    bool db::AppSettings::*enabled;
    std::string db::AppSettings::*time;
};
constexpr CheckIn kCheckIns[] = {
    {"morning", &db::AppSettings::morning_digest_enabled, &db::AppSettings::morning_digest_time},
    {"midday", &db::AppSettings::midday_digest_enabled, &db::AppSettings::midday_digest_time},
    {"evening", &db::AppSettings::evening_digest_enabled, &db::AppSettings::evening_digest_time},
};

std::string date_code(domain::CivilDate d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u", d.year(), d.month(), d.day());
    return buf;
}

std::string task_tag(const domain::Task& t) { return "task-" + t.id.to_string(); }

// The texts every document of one pass shares, looked up once.
struct PassTexts {
    std::string snooze, reminder_body, alarm_body, private_reminder_title, private_alarm_title, private_body;
    explicit PassTexts(i18n::Localisation& l10n)
        : snooze(snooze_actions_xml(l10n)),
          reminder_body(l10n.t_plain("notification-reminder-body")),
          alarm_body(l10n.t_plain("notification-alarm-body")),
          private_reminder_title(l10n.t_plain("notification-private-reminder-title")),
          private_alarm_title(l10n.t_plain("notification-private-alarm-title")),
          private_body(l10n.t_plain("notification-private-body")) {}
};

// The caller passes the time separately from the task, so a snoozed or moved toast can be judged
// for quiet hours at the moment it will really ring.
ToastEntry entry_with(const domain::Task& task, const db::AppSettings& settings, domain::Timestamp at,
                      const date::time_zone* zone, const PassTexts& texts) {
    ToastEntry e;
    const bool alarm = task.is_urgent_alarm;
    e.kind = alarm ? ToastKind::alarm : ToastKind::reminder;
    e.tag = task_tag(task);
    e.launch = "orvane-todo://task/" + task.id.to_string();
    // A locked task hides its title even when private reminders are off.
    if (settings.private_reminders || task.is_locked) {
        e.title = alarm ? texts.private_alarm_title : texts.private_reminder_title;
        e.body = texts.private_body;
    } else {
        e.title = task.title;
        e.body = alarm ? texts.alarm_body : texts.reminder_body;
    }
    e.at = at;
    // Alarms ignore both quiet hours and the sound setting; only ordinary reminders are softened.
    e.quiet = !alarm && in_quiet_hours(settings, at, zone);
    e.silent = !alarm && !settings.sound_enabled;
    return e;
}

std::vector<ToastEntry> wanted_with(i18n::Localisation& l10n, const PassTexts& texts,
                                    std::span<const domain::Task> tasks, const db::AppSettings& settings,
                                    domain::Timestamp now, const date::time_zone* zone);

}  // namespace

bool in_quiet_hours(const db::AppSettings& settings, domain::Timestamp at, const date::time_zone* zone) {
    if (!settings.quiet_hours_enabled) return false;
    auto start = parse_hh_mm(settings.quiet_hours_start);
    auto end = parse_hh_mm(settings.quiet_hours_end);
    // A time that cannot be read turns quiet hours off instead of guessing a window.
    if (!start || !end) return false;
    auto local = domain::civil_in_zone(at, zone).time;
    // Equal times mean an empty window, not a whole day; without this line the last test would be
    // true for every time.
    if (*start == *end) return false;
    if (*start < *end) return *start <= local && local < *end;
    // The window crosses midnight. From 22:00 to 07:00, both 23:30 and 06:59 are quiet, while
    // 07:00 is not, since the end is exclusive.
    return local >= *start || local < *end;
}

namespace {

// Takes active tasks whose reminder lies beyond the horizon, then seven days of check-ins starting
// today in the given zone. Reminders nearer than the horizon are left out on purpose of this list;
// sync_reminder_toasts handles them through its due map.
std::vector<ToastEntry> wanted_with(i18n::Localisation& l10n, const PassTexts& texts,
                                    std::span<const domain::Task> tasks, const db::AppSettings& settings,
                                    domain::Timestamp now, const date::time_zone* zone) {
    std::vector<ToastEntry> out;
    out.reserve(tasks.size());
    for (const auto& t : tasks)
        if (t.status == domain::TaskStatus::active && t.reminder_at && ahead(*t.reminder_at, now))
            out.push_back(entry_with(t, settings, *t.reminder_at, zone, texts));
    if (!settings.checkins_enabled) return out;
    const auto today = domain::civil_in_zone(now, zone).date;
    for (const auto& kind : kCheckIns) {
        if (!(settings.*kind.enabled)) continue;
        auto time = parse_hh_mm(settings.*kind.time);
        if (!time) continue;
        const std::string word(kind.word);
        std::string title, body;
        for (int day = 0; day < 7; ++day) {
            auto date = domain::add_days(today, day);
            if (!date) break;
            auto at = local_instant({*date, *time}, zone);
            // A check-in that falls in quiet hours is dropped altogether, whereas a task reminder
            // is kept and queued with its popup suppressed.
            if (!ahead(at, now) || in_quiet_hours(settings, at, zone)) continue;
            // The texts are looked up for the first day that needs them and reused for the rest.
            if (title.empty()) {
                title = l10n.t_plain("notification-checkin-" + word + "-title");
                body = l10n.t_plain("notification-checkin-" + word + "-body");
            }
            ToastEntry e;
            e.kind = ToastKind::check_in;
            // The date keeps the days apart, as in "morning-20250307".
            e.tag = word + "-" + date_code(*date);
            e.launch = "orvane-todo://ritual/" + word;
            e.title = title;
            e.body = body;
            e.at = at;
            e.silent = !settings.sound_enabled;
            out.push_back(std::move(e));
        }
    }
    return out;
}

}  // namespace

// Gives six base-36 digits of the time modulo 36^6, which repeats after about 69 years. 37 gives
// "000011".
std::string base36_time_code(std::int64_t seconds) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    constexpr std::int64_t kModulus = 2176782336;  // 36^6
    // The remainder of a negative number is negative in C++, so the modulus is added and taken
    // again: -1 becomes 2176782335, written "zzzzzz".
    std::int64_t v = ((seconds % kModulus) + kModulus) % kModulus;
    std::string out(6, '0');
    for (int i = 5; i >= 0; --i, v /= 36) out[std::size_t(i)] = kDigits[v % 36];
    return out;
}

// Eight hex digits of the document hash and six of the time make 14 characters, or 15 with the 'q'
// for focus. id_fits depends on this layout. Because focus is part of the id, switching it makes
// the wanted ids differ from the scheduled ones, and those toasts are queued anew.
std::string toast_id(std::string_view document, std::int64_t seconds, bool focus) {
    std::string id = hex(fnv1a(document) & 0xffffffffull, 8) + base36_time_code(seconds);
    if (focus) id += 'q';
    return id;
}

// Hashes the document followed by the time as eight little-endian bytes and keeps the low 48 bits
// as 12 hex digits. The shifts fix the byte order whatever the machine. It is used only to
// recognise ids already scheduled.
std::string legacy_toast_id(std::string_view document, std::int64_t seconds) {
    std::uint64_t h = fnv1a(document);
    char le[8];
    auto u = std::uint64_t(seconds);
    for (int i = 0; i < 8; ++i) le[i] = char((u >> (8 * i)) & 0xff);
    h = fnv1a(std::string_view(le, 8), h);
    return hex(h & 0xffffffffffffull, 12);
}

namespace {

struct Wanted {
    ToastEntry entry;
    std::string id;
};

// The values are listed by position, so their order must follow the members of ScheduledToast.
// suppress comes from the caller, which combines focus with the entry's own quiet flag.
ScheduledToast to_scheduled(const ToastEntry& e, std::string id, bool suppress) {
    return {e.tag, std::move(id), std::string(kToastGroup), floor_seconds(e.at), suppress,
            e.kind, e.title, e.body, e.launch, e.silent};
}

// Tells whether an id agrees with the time its toast is scheduled for. The newer form is checked
// by its time code alone, so differing text does not matter; the legacy form must match as a
// whole, with or without the focus mark.
bool id_fits(const ScheduledToast& x, const std::string& legacy) {
    const auto& id = x.id;
    // The length test has to come first, since substr throws when the id is shorter than eight
    // characters.
    if ((id.size() == 14 || id.size() == 15) && id.substr(8, 6) == base36_time_code(x.at_seconds)) return true;
    return id == legacy || id == legacy + "q";
}

}  // namespace

// Returns the first error met. A failed withdrawal ends the pass before anything is added, while a
// failed addition is logged and the remaining ones are still tried.
ToastResult sync_reminder_toasts(const ReminderPass& pass, std::span<const domain::Task> tasks,
                                 const db::AppSettings& settings, domain::Timestamp now, bool focus,
                                 bool clear_delivered) {
    auto& l10n = pass.l10n;
    const PassTexts texts(l10n);
    auto document = [&](const ToastEntry& e) { return make_toast_xml(e, texts.snooze); };
    std::vector<Wanted> wanted;
    for (auto& e : wanted_with(l10n, texts, tasks, settings, now, pass.zone)) {
        auto id = toast_id(document(e), floor_seconds(e.at), focus);
        wanted.push_back({std::move(e), std::move(id)});
    }
    // Tag and id joined by a byte neither holds.
    auto key = [](std::string_view tag, std::string_view id) {
        std::string k(tag);
        k.push_back('\0');
        k.append(id);
        return k;
    };
    // One key can hold several indices, for instance when a task appears twice in the input; a
    // single scheduled toast then marks them all as kept.
    std::unordered_map<std::string, std::vector<std::size_t>> by_key;
    for (std::size_t i = 0; i < wanted.size(); ++i) by_key[key(wanted[i].entry.tag, wanted[i].id)].push_back(i);
    // due holds active tasks whose reminder is within the horizon or past, open holds all active
    // tasks. Both point into the caller's tasks, and the first task with a given tag wins.
    std::unordered_map<std::string, const domain::Task*> due;
    std::unordered_map<std::string, const domain::Task*> open;
    for (const auto& t : tasks) {
        if (t.status != domain::TaskStatus::active) continue;
        open.try_emplace(task_tag(t), &t);
        if (t.reminder_at && !ahead(*t.reminder_at, now)) due.try_emplace(task_tag(t), &t);
    }

    auto scheduled = pass.schedule.list_scheduled();
    // Nothing has been changed yet, so this return needs no commit.
    if (!scheduled) return std::unexpected(scheduled.error());

    std::vector<bool> kept(wanted.size(), false);
    // Toasts to put back are collected here and added after the loop, once all withdrawals have
    // succeeded.
    std::vector<ToastEntry> again;
    std::vector<ScheduledToast> snoozed_again;
    auto withdraw = [&](const ScheduledToast& x) { return pass.schedule.remove(x); };
    // What was withdrawn before a failure stays withdrawn.
    auto finish = [&](ToastResult r) {
        (void)pass.schedule.commit();
        return r;
    };
    for (const auto& x : *scheduled) {
        if (auto match = by_key.find(key(x.tag, x.id)); match != by_key.end()) {
            for (auto i : match->second) kept[i] = true;
            continue;
        }
        if (x.id.starts_with(kSnoozedId)) {
            // The copy keeps its id and time, so a later pass still recognises it as snoozed.
            ScheduledToast wanted_x = x;
            if (!x.tag.starts_with("task-")) {
                // The test reminder snoozed rings again with its texts, under focus quietly.
                wanted_x.suppress_popup = focus;
            } else {
                // A snoozed notice rings again unless its task was closed since, with the texts and
                // the quiet the task's other reminders would have now.
                auto t = open.find(x.tag);
                if (t == open.end()) {
                    if (auto r = withdraw(x); !r) return finish(r);
                    continue;
                }
                auto at_x = domain::Timestamp::from_unix(x.at_seconds).value_or(domain::Timestamp{});
                const auto now_as = entry_with(*t->second, settings, at_x, pass.zone, texts);
                wanted_x.title = now_as.title;
                wanted_x.body = now_as.body;
                wanted_x.suppress_popup = focus || now_as.quiet;
            }
            // Comparing the whole toast avoids withdrawing and adding one that would come out the
            // same.
            if (wanted_x == x) continue;
            if (auto r = withdraw(x); !r) return finish(r);
            snoozed_again.push_back(std::move(wanted_x));
            continue;
        }
        if (auto d = due.find(x.tag); d != due.end()) {
            // A reminder about to ring stays unless it is wrong.
            const auto& t = *d->second;
            auto at_x = domain::Timestamp::from_unix(x.at_seconds).value_or(domain::Timestamp{});
            auto entry_at_x = entry_with(t, settings, at_x, pass.zone, texts);
            const bool fits = id_fits(x, legacy_toast_id(document(entry_at_x), x.at_seconds));
            const bool same_second = floor_seconds(*t.reminder_at) == x.at_seconds;
            const bool privacy = settings.private_reminders || t.is_locked;
            // The id agrees with the toast's time but the task's reminder has moved: a toast at
            // second 1000 whose task now says 1060 is withdrawn. It is not queued again here,
            // because the new time is already inside the horizon.
            if (fits && !same_second) {
                if (auto r = withdraw(x); !r) return finish(r);
                continue;
            }
            // Left alone unless its texts may have to turn private.
            if (!privacy) continue;
            auto entry = entry_with(t, settings, *t.reminder_at, pass.zone, texts);
            // An equal id means the scheduled toast already has the private texts and the current
            // focus.
            if (toast_id(document(entry), floor_seconds(*t.reminder_at), focus) == x.id) continue;
            if (auto r = withdraw(x); !r) return finish(r);
            // The replacement keeps the time of the old toast, and is only queued if that still
            // lies beyond the horizon.
            if (ahead(at_x, now)) again.push_back(std::move(entry_at_x));
            continue;
        }
        // Whatever no rule above claimed is withdrawn if it belongs to this group; toasts of other
        // groups go only while private reminders are on.
        if (settings.private_reminders || x.group == kToastGroup)
            if (auto r = withdraw(x); !r) return finish(r);
    }

    ToastResult result;
    auto queue = [&](const ToastEntry& e, std::string id) {
        auto added = pass.schedule.add(to_scheduled(e, std::move(id), focus || e.quiet));
        if (added) return;
        pass.log.warn("could not queue a " + std::string(toast_kind_name(e.kind)) + " toast: " + added.error());
        // Only the first error is kept for the caller; later ones are still logged.
        if (result) result = std::unexpected(added.error());
    };
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (!kept[i]) queue(wanted[i].entry, wanted[i].id);
    // The id is worked out afresh, so it carries the present texts and focus.
    for (const auto& e : again) queue(e, toast_id(document(e), floor_seconds(e.at), focus));
    for (auto& x : snoozed_again)
        if (auto added = pass.schedule.add(std::move(x)); !added) {
            pass.log.warn("could not queue a snoozed toast again: " + added.error());
            if (result) result = std::unexpected(added.error());
        }
    if (clear_delivered)
        if (auto cleared = withdraw_delivered(pass.schedule, pass.notifier, [](const DeliveredToast&) { return true; });
            !cleared && result)
            result = cleared;
    // The commit runs even after failed additions, so the changes that did succeed are committed,
    // and its own error is reported only if none came before.
    if (auto done = pass.schedule.commit(); !done && result) result = done;
    return result;
}

// Withdraws delivered task toasts whose tag is not in task_tags, and those in cleared even if they
// are listed there. An empty task_tags therefore removes every task toast of the group. Check-ins
// stay, as their tags do not begin with "task-".
ToastResult clear_finished_toasts(ToastSchedule& schedule, platform::Notifier* notifier,
                                  std::span<const std::string> task_tags, std::span<const std::string> cleared) {
    return withdraw_delivered(schedule, notifier, [&](const DeliveredToast& d) {
        if (d.group != kToastGroup || !d.tag.starts_with("task-")) return false;
        const bool listed = std::find(task_tags.begin(), task_tags.end(), d.tag) != task_tags.end();
        const bool clear = std::find(cleared.begin(), cleared.end(), d.tag) != cleared.end();
        return !listed || clear;
    });
}

}  // namespace orvane::shell
