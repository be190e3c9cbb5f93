/*
 * Scores learned rows by how surely their value holds for their key, and steps through those sure
 * enough to use. The caller keeps the position between calls and must pass the same rows each
 * time.
 */
#include "orvane/commands/habit_filter.hpp"

#include <cmath>

namespace orvane::commands {

float habit_confidence(const LearnedRow& row, std::span<const LearnedRow> all_rows) {
    float competition = 0.0f;
    for (const auto& other : all_rows) {
        if (other.key == row.key && other.value != row.value && other.accepted > competition)
            competition = other.accepted;
    }
    // Only the strongest rival value counts against the row. With 3 accepted, 1 rejected and no
    // rival, n is 4, p is 0.75, spread is 0.25 and the result is exactly 0.5, which still passes
    // below.
    float n = row.rejected + row.accepted + competition;
    if (!(n > 0.0f)) return 0.0f;
    float p = row.accepted / n;
    if (p > 1.0f) p = 1.0f;
    float spread = std::sqrt(p * (1.0f - p) / n + 1.0f / (4.0f * n * n));
    return (p + 1.0f / (2.0f * n) - spread) / (1.0f + 1.0f / n);
}

std::optional<ConfidentHabit> next_confident_habit(std::size_t& position, std::span<const LearnedRow> all_rows,
                                                   std::span<const std::string> keys) {
    while (position < all_rows.size()) {
        const LearnedRow& row = all_rows[position++];
        if (!(row.accepted >= 1.5f)) continue;
        float confidence = habit_confidence(row, all_rows);
        std::optional<std::size_t> at;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == row.key) {
                at = i;
                break;
            }
        }
        // The result points into all_rows, so those rows must outlive it.
        if (confidence >= 0.5f) return ConfidentHabit{&row, at, confidence};
    }
    return std::nullopt;
}

}  // namespace orvane::commands
