#include "orvane/base/clock_zone.hpp"

#include <date/tz.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "orvane/base/unicode.hpp"

namespace orvane::base {

namespace {

// The tz database's names for the UTC zone itself; the system's zone is
// then named "UTC", as the zone signature and the agents' status name it.
std::string utc_named_utc(std::string name) {
    for (std::string_view alias : {"Etc/UTC", "Etc/UCT", "Etc/Universal", "Etc/Zulu", "UCT", "Universal", "Zulu"})
        if (name == alias) return "UTC";
    return name;
}

}  // namespace

const date::time_zone* find_time_zone(std::string_view name) noexcept {
    if (name.empty()) return nullptr;
    try {
        return date::locate_zone(std::string(name));
    } catch (...) {
        // Unknown name, or no tz database at all.
        return nullptr;
    }
}

const date::time_zone* TimeZoneProvider::zone() const noexcept {
    try {
        if (const auto name = zone_name())
            if (const auto* z = find_time_zone(*name)) return z;
    } catch (...) {
    }
    if (const auto* z = find_time_zone("UTC")) return z;
    return find_time_zone("Etc/UTC");
}

std::string TimeZoneProvider::effective_zone_name() const {
    const auto* z = zone();
    return z ? utc_named_utc(std::string(z->name())) : std::string("UTC");
}

namespace {

// "…/zoneinfo/Europe/Berlin" -> "Europe/Berlin"; "posix/" and "right/" trees
// hold the same zones.
std::optional<std::string> zone_from_path(std::string_view path) {
    constexpr std::string_view marker = "zoneinfo/";
    const auto at = path.rfind(marker);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view name = path.substr(at + marker.size());
    for (std::string_view tree : {"posix/", "right/"})
        if (name.starts_with(tree)) name.remove_prefix(tree.size());
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

}  // namespace

std::optional<std::string> SystemTimeZoneProvider::zone_name() const {
    if (sources_.read_tz_variable) {
        if (const char* tz = std::getenv("TZ")) {
            std::string_view value = tz;
            if (value.starts_with(':')) value.remove_prefix(1);
            // An empty TZ means UTC to the C library.
            if (value.empty()) return std::string("UTC");
            std::optional<std::string> name =
                value.starts_with('/') ? zone_from_path(value) : std::optional<std::string>(value);
            // A rule the database cannot read (such as "CET-1CEST") falls through.
            if (name && find_time_zone(*name)) return utc_named_utc(std::move(*name));
        }
    }

    std::error_code ec;
    const auto target = std::filesystem::read_symlink(sources_.localtime_link, ec);
    if (!ec)
        if (auto name = zone_from_path(target.string())) return utc_named_utc(std::move(*name));

    std::ifstream file(sources_.timezone_file);
    std::string line;
    if (file && std::getline(file, line)) {
        const auto name = trim_white_space(line);
        if (!name.empty()) return utc_named_utc(std::string(name));
    }
    return std::nullopt;
}

std::optional<std::string> FixedTimeZoneProvider::zone_name() const { return name_; }

}  // namespace orvane::base
