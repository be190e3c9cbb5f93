// The scrypt work factor as tests fix it in place of the measured one, so
// that files are made fast or a computer of some speed is played; nullopt
// measures again on next use. Any thread.
#pragma once

#include <mutex>
#include <optional>

#include "orvane/archive/age.hpp"

namespace orvane::archive::age {

struct MeasuredWorkFactorProbe {
    static void set(std::optional<int> factor) {
        std::lock_guard guard(MeasuredWorkFactor::lock_);
        MeasuredWorkFactor::factor_ = factor;
    }
};

}  // namespace orvane::archive::age
