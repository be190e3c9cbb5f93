/*
 * Picks the model to recommend from a provider's list by comparing names with the built-in
 * default. parse_model_name breaks a name into text and number parts; recommend_model keeps the
 * ids whose parts line up with the default's and takes the one with the highest numbers. With no
 * fitting id the default itself is returned, so the result may be absent from the list passed in.
 */
#include "orvane/ai/model_recommendation.hpp"

#include <charconv>
#include <optional>

#include "orvane/ai/provider_config.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::ai {

// Splits at dashes, in lower case. claude-sonnet-4-5-20250929 gives "claude", "sonnet", [4, 5] and
// sets long_digits; gpt-4.1-mini gives "gpt", [4, 1], "mini". A segment such as 4o is text because
// of its letter.
ModelNameParts parse_model_name(std::string_view name) {
    ModelNameParts out;
    const std::string lower = base::to_lower(name);
    std::string_view rest = lower;
    while (true) {
        const auto dash = rest.find('-');
        const std::string_view seg = rest.substr(0, dash);
        const bool numeric = !seg.empty() && seg.find_first_not_of("0123456789.") == std::string_view::npos;
        if (!numeric) {
            // An empty segment, as between two dashes or from an empty name, is kept as an empty
            // text part.
            out.parts.emplace_back(std::string(seg));
        } else if (seg.size() >= 6 && seg.find('.') == std::string_view::npos) {
            // Six or more digits without a dot count as a stamp: they set the flag but add no
            // part, so they neither change the shape nor win as a large version number.
            out.long_digits = true;
        } else {
            ModelNameParts::Version numbers;
            std::string_view pieces = seg;
            while (true) {
                const auto dot = pieces.find('.');
                const auto piece = pieces.substr(0, dot);
                std::uint64_t n = 0;
                auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
                // Empty pieces and numbers too large for 64 bits are skipped, so 4..1 reads as [4,
                // 1].
                if (!piece.empty() && ec == std::errc{} && end == piece.data() + piece.size()) numbers.push_back(n);
                if (dot == std::string_view::npos) break;
                pieces.remove_prefix(dot + 1);
            }
            // Neighbouring number segments are merged, which makes 4-5 and 4.5 the same version.
            if (!out.parts.empty() && std::holds_alternative<ModelNameParts::Version>(out.parts.back())) {
                auto& last = std::get<ModelNameParts::Version>(out.parts.back());
                last.insert(last.end(), numbers.begin(), numbers.end());
            } else {
                out.parts.emplace_back(std::move(numbers));
            }
        }
        if (dash == std::string_view::npos) break;
        rest.remove_prefix(dash + 1);
    }
    return out;
}

namespace {

struct Candidate {
    std::string id;
    ModelNameParts::Version numbers;
};

// Texts must be equal, while numbers need only stand in the same place: [5] and [5, 4] fit each
// other. count must not exceed c.parts.size().
bool same_shape(const ModelNameParts& c, std::size_t count, const ModelNameParts& d) {
    if (count != d.parts.size()) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& a = c.parts[i];
        const auto& b = d.parts[i];
        if (a.index() != b.index()) return false;
        if (std::holds_alternative<std::string>(a) && std::get<std::string>(a) != std::get<std::string>(b))
            return false;
    }
    return true;
}

}  // namespace

std::string recommend_model(std::string_view provider, const std::vector<std::string>& ids) {
    const std::string d(default_model_for(provider));
    const auto D = parse_model_name(d);
    std::optional<Candidate> plain, marked;
    for (const auto& id : ids) {
        const auto C = parse_model_name(id);
        // Ids with a stamp or a closing exp, latest or preview form a second group, used only when
        // no plain id fits, even if their numbers are higher.
        bool is_marked = C.long_digits;
        std::size_t count = C.parts.size();
        if (count > 0 && std::holds_alternative<std::string>(C.parts.back())) {
            const auto& last = std::get<std::string>(C.parts.back());
            if (last == "exp" || last == "latest" || last == "preview") {
                is_marked = true;
                --count;
            }
        }
        if (!same_shape(C, count, D)) continue;
        ModelNameParts::Version v;
        for (std::size_t i = 0; i < count; ++i)
            if (const auto* nums = std::get_if<ModelNameParts::Version>(&C.parts[i]))
                v.insert(v.end(), nums->begin(), nums->end());
        auto& group = is_marked ? marked : plain;
        // Lexicographic order: a longer list that starts with the other is greater.
        if (!group || v > group->numbers) group = Candidate{id, std::move(v)};
    }
    if (plain) return plain->id;
    if (marked) return marked->id;
    return d;
}

}  // namespace orvane::ai
