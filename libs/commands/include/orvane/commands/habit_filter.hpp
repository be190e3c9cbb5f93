// The confidence filter over what quick capture learned: a learned value is
// a habit when it was accepted often enough and beats the other values of
// its feature and field (the lower Wilson bound, z = 1, in 32-bit floats).
// Pure; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane::commands {

struct LearnedRow {
    std::string key;  // the feature and field the row is about
    std::string value;
    float accepted = 0;
    float rejected = 0;
};

struct ConfidentHabit {
    const LearnedRow* row = nullptr;
    std::optional<std::size_t> key_position;  // in the caller's key list
    float confidence = 0;
};

float habit_confidence(const LearnedRow& row, std::span<const LearnedRow> all_rows);

// The first confident row at or after `*position` among `all_rows`;
// `*position` moves past it, so calling again yields the next one.
std::optional<ConfidentHabit> next_confident_habit(std::size_t& position, std::span<const LearnedRow> all_rows,
                                                   std::span<const std::string> keys);

}  // namespace orvane::commands
