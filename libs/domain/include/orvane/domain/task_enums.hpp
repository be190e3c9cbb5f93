// The task's status, planning horizon and emotional weight, with their one
// text form each. Pure values; any thread.
#pragma once

#include <cstdint>

#include "orvane/domain/word_enum.hpp"

namespace orvane::domain {

enum class TaskStatus : std::uint8_t { active, completed, let_go, archived };
enum class Horizon : std::uint8_t { inbox, today, upcoming, later, someday };
enum class EmotionalWeight : std::uint8_t { quick_win, low_energy, medium_energy, high_energy, heavy_admin };

template <>
struct EnumWords<TaskStatus> {
    static constexpr std::array<std::string_view, 4> words{"active", "completed", "let_go", "archived"};
};
template <>
struct EnumWords<Horizon> {
    static constexpr std::array<std::string_view, 5> words{"inbox", "today", "upcoming", "later", "someday"};
};
template <>
struct EnumWords<EmotionalWeight> {
    static constexpr std::array<std::string_view, 5> words{"quick_win", "low_energy", "medium_energy",
                                                           "high_energy", "heavy_admin"};
};

}  // namespace orvane::domain
