/*
 * Keeps agents' tokens in a credential store, one entry per instance and client id, with a text
 * file beside it that lists the client ids one per line. Saving adds the id to the file before the
 * token is written, and forgetting drops it after the token's removal, so the file tends to name
 * too many clients rather than too few. Forgetting everything joins the caller's ids with the
 * file's and then searches by the instance's prefix for what neither names. Where an earlier store
 * is set, reads fall back to it and removals clear it too.
 */
#include "orvane/bridge/client_index.hpp"

#include <algorithm>

#include "orvane/base/files.hpp"
#include "orvane/bridge/agent_token.hpp"
#include "orvane/bridge/instance_name.hpp"

namespace orvane::bridge {

namespace {

// The result is a view into the argument, so it lives no longer than that text. For " ab\r" the
// first kept position is 1 and the last is 2, giving length 2.
std::string_view trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const auto b = s.find_first_not_of(kSpace);
    // Blank text has to leave here, because substr throws when its start lies past the end.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kSpace) - b + 1);
}

std::string_view kind_word(base::Error::Kind k) {
    switch (k) {
        case base::Error::Kind::io: return "io";
        case base::Error::Kind::invalid_argument: return "invalid_argument";
        case base::Error::Kind::not_found: return "not_found";
        case base::Error::Kind::unavailable: return "unavailable";
        case base::Error::Kind::internal: return "internal";
    }
    // Reached only by a value outside the cases above; with no default label, a compiler can point
    // out a kind that was left out.
    return "internal";
}

}  // namespace

// A file that can't be read counts as an empty index, so callers can't tell it from one without
// clients.
std::vector<std::string> read_client_index(const std::filesystem::path& path) {
    std::vector<std::string> ids;
    const auto text = base::read_file(path, 1 << 20);
    if (!text) return ids;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const auto nl = rest.find('\n');
        const auto line = trim(rest.substr(0, nl));
        // An empty result from check_client_id lets the line in. Other lines are skipped, and the
        // next rewrite of the file leaves them out for good.
        if (!check_client_id(line)) ids.emplace_back(line);
        // The last line may lack a newline. Without the npos case, npos + 1 would wrap to 0 and
        // the loop would read the same line forever.
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    }
    return ids;
}

void write_client_index(const std::filesystem::path& path, std::span<const std::string> ids,
                        const base::Logger& log) {
    // An empty index is kept as no file at all. The error_code overload doesn't throw on a failed
    // removal, and the result is ignored.
    if (ids.empty()) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return;
    }
    std::string text;
    for (const auto& id : ids) text += id + "\n";
    if (auto w = base::write_file_atomically(path, text); !w)
        log.warn("agent bridge: the client index wasn't saved",
                 {{"kind", kind_word(w.error().kind)}, {"os_code", w.error().os_code}});
}

void add_to_client_index(const std::filesystem::path& path, std::string_view id, const base::Logger& log) {
    auto ids = read_client_index(path);
    if (std::ranges::find(ids, id) != ids.end()) return;
    ids.emplace_back(id);
    write_client_index(path, ids, log);
}

void remove_from_client_index(const std::filesystem::path& path, std::string_view id, const base::Logger& log) {
    auto ids = read_client_index(path);
    // Moves the kept ids forward and returns the leftover tail, so an id listed twice goes
    // completely; an empty tail means there is nothing to rewrite.
    const auto gone = std::ranges::remove(ids, id);
    if (gone.empty()) return;
    ids.erase(gone.begin(), gone.end());
    write_client_index(path, ids, log);
}

base::Result<void, base::Error> AgentTokenStore::save(const std::optional<std::filesystem::path>& index,
                                                      std::string_view id, std::string_view token) {
    // The id goes in first: if the store then refuses the token, the index merely names a client
    // without one, which forget_all can handle. The other order could leave a token that no index
    // names.
    if (index) add_to_client_index(*index, id, log_);
    const auto entry = agent_token_entry_name(instance_, id);
    TRY(store_.write(entry, token));
    // An older copy must not outlive the one just kept.
    if (earlier_) (void)earlier_->remove(entry);
    return {};
}

base::Result<void, base::Error> AgentTokenStore::forget(const std::optional<std::filesystem::path>& index,
                                                        std::string_view id) {
    const auto entry = agent_token_entry_name(instance_, id);
    // A token that stays behind is found again by the forget-all's search of
    // this instance's entries; the client itself is gone either way.
    if (auto removed = store_.remove(entry); !removed)
        log_.warn("an agent's token could not be deleted", {{"error", removed.error().message}});
    if (earlier_) (void)earlier_->remove(entry);
    if (index) remove_from_client_index(*index, id, log_);
    return {};
}

base::Result<void, base::Error> AgentTokenStore::forget_all(const std::optional<std::filesystem::path>& index,
                                                            std::span<const std::string> ids) {
    std::vector<std::string> all(ids.begin(), ids.end());
    if (index)
        for (auto& id : read_client_index(*index)) all.push_back(std::move(id));
    // Sorted because unique only drops neighbours: b, a from the caller and b from the index
    // become a, b, b and then a, b.
    std::ranges::sort(all);
    all.erase(std::ranges::unique(all).begin(), all.end());
    // Only the first failure is kept and it's returned at the very end, so one entry that can't be
    // removed doesn't stop the rest. Failures in the earlier store aren't reported.
    std::optional<base::Error> first;
    for (const auto& id : all) {
        const auto entry = agent_token_entry_name(instance_, id);
        if (auto r = store_.remove(entry); !r && !first) first = r.error();
        if (earlier_) (void)earlier_->remove(entry);
    }
    // Tokens of clients neither the database nor the index still names.
    const auto prefix = agent_token_entry_name(instance_, "");
    std::size_t found = platform::delete_agent_credentials(store_, prefix);
    if (earlier_) found += platform::delete_agent_credentials(*earlier_, prefix);
    if (index) {
        std::error_code ec;
        std::filesystem::remove(*index, ec);
    }
    // "known" counts the distinct ids tried, not the tokens that were there; "found" is what the
    // prefix searches returned.
    log_.info("agent bridge: the clients' credential items were deleted",
              {{"known", static_cast<std::uint64_t>(all.size())}, {"found", static_cast<std::uint64_t>(found)}});
    if (first) return std::unexpected(*first);
    return {};
}

base::Result<std::optional<base::SecretString>, base::Error> AgentTokenStore::read(std::string_view id) {
    const auto entry = agent_token_entry_name(instance_, id);
    auto kept = store_.read(entry);
    // Both a failed read and an absent entry go on to the earlier store.
    if (!earlier_ || (kept && *kept)) return kept;
    auto before = earlier_->read(entry);
    if (before && *before) return before;
    // When the earlier store has nothing either, the first store's answer stands, error included;
    // an error from the earlier store isn't passed on.
    return kept;
}

}  // namespace orvane::bridge
