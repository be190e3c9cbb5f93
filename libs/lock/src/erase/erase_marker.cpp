/*
 * Keeps the record of an unfinished erase as a small JSON file in the data folder. Writing turns
 * an EraseMarker into an object, flushes it under a temporary name and renames that over the real
 * one. Reading goes the other way and tells apart no marker, a garbled one and a usable one. Both
 * accepted JSON shapes, object and array, end in the same check of the values.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include <nlohmann/json.hpp>

#include "erase_steps.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/lock/erase/erase.hpp"

namespace orvane::lock {

namespace {

constexpr std::string_view kMarker = "erase-pending.json";
constexpr std::string_view kMarkerTmp = "erase-pending.json.tmp";

// One element that is not a string rejects the whole array, so a caller never gets a shortened
// list. An empty array is a valid, empty list.
std::optional<std::vector<std::string>> texts_of(const nlohmann::json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& e : v) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

// The five values in order; a missing one gets its default when allowed.
std::optional<EraseMarker> marker_from(const nlohmann::json* stage, const nlohmann::json* webview,
                                       const nlohmann::json* keys, const nlohmann::json* folders,
                                       const nlohmann::json* live_is_new) {
    // Stage and webview have no default: if either is absent or of the wrong type, the marker is
    // rejected. The other three may be absent.
    if (!stage || !stage->is_string() || !webview || !webview->is_boolean()) return std::nullopt;
    EraseMarker m;
    const auto s = stage->get<std::string>();
    if (s == "started")
        m.stage = EraseStage::started;
    else if (s == "keys_gone")
        m.stage = EraseStage::keys_gone;
    else
        return std::nullopt;
    m.webview = webview->get<bool>();
    // Null is accepted here because the writer puts null when there is no key list; null for
    // folders or live_is_new is rejected.
    if (keys && !keys->is_null()) {
        auto k = texts_of(*keys);
        if (!k) return std::nullopt;
        m.keys = std::move(*k);
    }
    if (folders) {
        auto f = texts_of(*folders);
        if (!f) return std::nullopt;
        m.folders = std::move(*f);
    }
    if (live_is_new) {
        if (!live_is_new->is_boolean()) return std::nullopt;
        m.live_is_new = live_is_new->get<bool>();
    }
    return m;
}

}  // namespace

std::string serialize_erase_marker(const EraseMarker& m) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object().member("stage", m.stage == EraseStage::started ? "started" : "keys_gone");
    w.member("webview", m.webview).key("keys");
    if (m.keys) {
        w.begin_array();
        for (const auto& k : *m.keys) w.value_of(k);
        w.end_array();
    } else {
        w.null();
    }
    w.key("folders").begin_array();
    for (const auto& f : m.folders) w.value_of(f);
    w.end_array();
    w.member("live_is_new", m.live_is_new).end_object();
    return out;
}

std::optional<EraseMarker> parse_erase_marker(std::string_view text) {
    auto v = nlohmann::json::parse(text, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    if (v.is_array()) {
        // An index past the end gives a null pointer, so a short array counts its tail as missing:
        // ["started", true] takes the defaults for keys, folders and live_is_new.
        auto at = [&](std::size_t i) -> const nlohmann::json* { return i < v.size() ? &v[i] : nullptr; };
        if (v.size() > 5) return std::nullopt;
        return marker_from(at(0), at(1), at(2), at(3), at(4));
    }
    if (!v.is_object()) return std::nullopt;
    auto get = [&](const char* k) -> const nlohmann::json* {
        auto it = v.find(k);
        return it == v.end() ? nullptr : &*it;
    };
    return marker_from(get("stage"), get("webview"), get("keys"), get("folders"), get("live_is_new"));
}

MarkerRead read_erase_marker(const fs::path& data_folder) {
    std::ifstream in(data_folder / kMarker, std::ios::binary);
    if (!in) return NoMarker{};
    std::string text((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) return NoMarker{};
    // An empty file is read without error but is not valid JSON, so it comes back as garbled, not
    // as missing.
    auto parsed = parse_erase_marker(text);
    if (!parsed) return GarbledMarker{};
    return std::move(*parsed);
}

Result<void, base::Error> write_erase_marker(const fs::path& data_folder, const EraseMarker& marker,
                                             const base::RetryPolicy&) {
    // The marker is what makes the erase safe to cut short: its rename gets
    // every try, whatever the erase's own policy for other files.
    const base::RetryPolicy retry = base::RetryPolicy::standard();
    const auto tmp = data_folder / kMarkerTmp;
    // The bytes are flushed before the rename, so a failed write never reaches the real name and
    // leaves an earlier marker as it was.
    if (int failed = detail::write_synced(tmp, serialize_erase_marker(marker)); failed != 0) {
        ::unlink(tmp.c_str());
        return std::unexpected(base::Error{base::Error::Kind::io, "erase-pending.json.tmp", failed});
    }
    if (auto renamed = base::rename_file_retrying(tmp, data_folder / kMarker, retry); !renamed) {
        ::unlink(tmp.c_str());
        return std::unexpected(renamed.error());
    }
    return {};
}

}  // namespace orvane::lock
