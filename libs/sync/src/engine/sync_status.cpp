/*
 * Turns sync results into what people see: a SyncStatus for the page, its JSON text, and labels
 * for the log. An error goes through sync_status_from_error first, and both log texts build on
 * that mapping, so the page and the log name a failure alike. The rest decides when two statuses
 * look the same, how long to wait between tries and in what order devices are listed. Nothing here
 * keeps state between calls.
 */
#include "orvane/sync/engine/sync_status.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include <nlohmann/json.hpp>

namespace orvane::sync {

namespace {

using nlohmann::json;

json text_or_null(const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); }

// The date, hour and minute of a stored instant; a text too short (or cut
// inside a character) is compared whole.
std::string_view to_the_minute(std::string_view t) {
    // Sixteen bytes reach from the year through the minute, so times ending in 09:41:07 and
    // 09:41:55 compare equal. A byte of the form 10xxxxxx at index 16 continues a UTF-8 character,
    // and cutting there would split it.
    if (t.size() >= 16 && (t.size() == 16 || (static_cast<unsigned char>(t[16]) & 0xC0) != 0x80))
        return t.substr(0, 16);
    return t;
}

bool same_minute(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // Two absent times are the same; an absent and a present one are not.
    if (!a || !b) return a.has_value() == b.has_value();
    return to_the_minute(*a) == to_the_minute(*b);
}

}  // namespace

std::string_view sync_state_name(SyncState state) {
    // Indexed by the enum's value, so the names must stand in the order of SyncState, and a new
    // state needs its name here.
    static constexpr std::array<std::string_view, 8> names = {"signed_out", "off",     "waiting_backup", "linking",
                                                              "syncing",    "offline", "error",          "needs_update"};
    return names[static_cast<std::size_t>(state)];
}

std::string serialize_sync_status(const SyncStatus& s) {
    // ordered_json keeps the keys in the order the page reads them.
    nlohmann::ordered_json o;
    o["state"] = sync_state_name(s.state);
    o["last_ok_at"] = text_or_null(s.last_ok_at);
    o["pending"] = s.pending;
    o["error"] = text_or_null(s.error);
    o["held_by"] = text_or_null(s.held_by);
    // Set up as an array first, so that no devices gives [] and not null.
    o["devices"] = nlohmann::ordered_json::array();
    for (const auto& d : s.devices) {
        nlohmann::ordered_json e;
        e["device_id"] = d.device_id;
        e["name"] = d.name;
        e["this"] = d.this_device;
        e["last_seen"] = text_or_null(d.last_seen);
        e["revoked"] = d.revoked;
        o["devices"].push_back(std::move(e));
    }
    if (s.link) {
        nlohmann::ordered_json l;
        l["request_id"] = s.link->request_id;
        l["code"] = s.link->code;
        l["expires_at"] = s.link->expires_at;
        l["started_at"] = s.link->started_at;
        l["attempts"] = s.link->attempts;
        o["link"] = std::move(l);
    } else {
        o["link"] = nullptr;
    }
    if (s.icloud) {
        nlohmann::ordered_json c;
        c["available"] = s.icloud->available;
        c["on"] = s.icloud->on;
        o["icloud"] = std::move(c);
    } else {
        o["icloud"] = nullptr;
    }
    o["notice"] = s.notice;
    o["skipped"] = s.skipped;
    o["parked"] = s.parked;
    o["parked_item"] = text_or_null(s.parked_item);
    o["unverified_devices"] = s.unverified_devices;
    // An absent count is null, while a count of 0 is written as 0; the page can tell the two
    // apart.
    o["catching_up"] = s.catching_up ? nlohmann::ordered_json(*s.catching_up) : nlohmann::ordered_json(nullptr);
    return o.dump();
}

bool same_for_page(const SyncStatus& a, const SyncStatus& b) {
    // The last success counts only to the minute, so syncs within one minute do not make a status
    // differ. A field newly added for the page must be compared here too, or its change goes
    // unnoticed by callers. link_ended is left out, as it is from the JSON.
    return same_minute(a.last_ok_at, b.last_ok_at) && a.state == b.state && a.pending == b.pending &&
           a.error == b.error && a.held_by == b.held_by && a.devices == b.devices && a.link == b.link && a.icloud == b.icloud &&
           a.notice == b.notice && a.skipped == b.skipped && a.parked == b.parked && a.parked_item == b.parked_item &&
           a.unverified_devices == b.unverified_devices && a.catching_up == b.catching_up;
}

// No value means there is nothing to publish, as for a stopped cycle. Some errors are not failures
// to the page and become a plain state such as offline, linking or off, without an error code.
std::optional<SyncStatus> sync_status_from_error(const SyncError& e) {
    using K = SyncError::Kind;
    if (e.publishes_no_status()) return std::nullopt;
    auto failed = [](std::string_view code) {
        SyncStatus s = status_in(SyncState::error);
        s.error = std::string(code);
        return s;
    };
    switch (e.kind) {
    case K::Transport: {
        const TransportError* t = e.transport_error();
        // A transport error without its detail is treated as a server failure.
        const TransportKind kind = t ? t->kind : TransportKind::Server;
        if (kind == TransportKind::Auth) return status_in(SyncState::signed_out);
        if (kind == TransportKind::Offline) return status_in(SyncState::offline);
        return failed(t ? transport_failure_code(*t) : transport_error_code(kind));
    }
    // A store still busy after the engine's tries says so in the log; the
    // page's text for it already tells that Orvane tries again.
    case K::Keys:
    case K::Store:
    case K::Row: return failed("SYNC_LOCAL");
    case K::KeyMismatch: return failed("SYNC_KEY_MISMATCH");
    case K::KeyMissing: {
        SyncStatus s = failed("SYNC_KEY_MISSING");
        // The writer's name is optional: without one, or with an empty one, held_by stays unset.
        if (const std::string* writer = std::get_if<std::string>(&e.detail); writer && !writer->empty())
            s.held_by = *writer;
        return s;
    }
    case K::NeedsUpdate: return status_in(SyncState::needs_update);
    case K::NeedsLink: return status_in(SyncState::linking);
    case K::ThisDeviceRemoved: return failed("SYNC_THIS_DEVICE_REMOVED");
    case K::NotSwitchedOn: return status_in(SyncState::off);
    case K::ServerRestored: return failed("SYNC_SERVER_RESTORED");
    case K::Held: {
        // Only a detail of true means waiting for the backup; false or no detail shows as syncing.
        const bool* waiting = std::get_if<bool>(&e.detail);
        return status_in(waiting && *waiting ? SyncState::waiting_backup : SyncState::syncing);
    }
    case K::Stopped: break;
    }
    return std::nullopt;
}

std::string sync_error_label(const SyncError& e) {
    auto status = sync_status_from_error(e);
    if (!status) return "locked";
    if (status->error) return *status->error;
    return std::string(sync_state_name(status->state));
}

void set_status_error(SyncStatus& s, std::string_view code) {
    // An expired link stays in the linking state and keeps its link data; any other code moves to
    // the error state and drops it. Both mark the link as ended.
    if (code == "SYNC_LINK_EXPIRED") {
        s.state = SyncState::linking;
    } else {
        s.state = SyncState::error;
        s.link.reset();
    }
    s.error = std::string(code);
    s.link_ended = true;
}

std::string last_error_text(const SyncError& e) {
    std::string label = sync_error_label(e);
    const std::string text = e.transport_error() ? e.transport_error()->log_text() : e.text();
    // "offline: why", not "offline: offline: why".
    if (!text.empty() && (text == label || text.starts_with(label + ": "))) return text;
    // The store's kind first, so the log tells a busy store from a broken one.
    if (auto kind = e.store_kind(); kind && *kind != StoreKind::Other)
        label += ": " + std::string(store_kind_name(*kind));
    return text.empty() ? label : label + ": " + text;
}

std::chrono::duration<double> retry_backoff(std::uint32_t attempt, double jitter) {
    static constexpr std::array<double, 6> base = {2, 5, 15, 60, 300, 900};
    // Attempts 0 and 1 both give the first step of 2 seconds, attempt 3 gives 15, and from 6 on it
    // stays at 900.
    const std::size_t index = std::min<std::size_t>(attempt == 0 ? 0 : attempt - 1, base.size() - 1);
    const double x = std::clamp(jitter, -1.0, 1.0);
    // Jitter moves the delay by at most a quarter: 15 seconds becomes 11.25 at -1 and 18.75 at 1.
    return std::chrono::duration<double>(base[index] * (1.0 + 0.25 * x));
}

std::chrono::duration<double> sync_backoff_delay(std::uint32_t failures, std::uint32_t u) {
    // Maps the draw evenly onto -1 to 1: 0 gives -1 and the largest value gives 1. Six failures
    // with a draw of 0 wait 900 * 0.75 = 675 seconds.
    const double x = 2.0 * static_cast<double>(u) / static_cast<double>(std::numeric_limits<std::uint32_t>::max()) - 1.0;
    return retry_backoff(failures, x);
}

void order_devices(std::vector<SyncDeviceEntry>& devices) {
    // This computer comes first, then devices still in the account, then revoked ones, each group
    // by name. The stable sort keeps devices of equal name in their earlier order, so the list
    // does not jump between updates.
    std::ranges::stable_sort(devices, [](const SyncDeviceEntry& a, const SyncDeviceEntry& b) {
        if (a.this_device != b.this_device) return a.this_device;
        if (a.revoked != b.revoked) return !a.revoked;
        return a.name < b.name;
    });
}

}  // namespace orvane::sync
