/*
 * Finds the scrypt work factor that takes about one second on this machine. The first call to
 * one_second_work_factor measures it under the lock, so other threads wait, and later calls reuse
 * the stored value. work_factor_limit builds on it to cap what a file may ask for.
 */
#include <sodium.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <mutex>

#include "orvane/archive/age.hpp"

namespace orvane::archive::age {

std::mutex MeasuredWorkFactor::lock_;
std::optional<int> MeasuredWorkFactor::factor_;

namespace {

double seconds_for(int log_n) {
    std::array<std::uint8_t, 32> out{};
    const std::array<std::uint8_t, 16> salt{};
    const auto start = std::chrono::steady_clock::now();
    [[maybe_unused]] int failed = crypto_pwhash_scryptsalsa208sha256_ll(reinterpret_cast<const std::uint8_t*>("calibration"), 11, salt.data(),
                                          salt.size(), std::uint64_t{1} << log_n, 8, 1, out.data(), out.size());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Doubles the work until a run is long enough to time, then scales to one
// second; scrypt's time grows linearly with N.
int measure() {
    [[maybe_unused]] int ready = sodium_init();
    int log_n = 12;
    double t = seconds_for(log_n);
    while (t < 0.0625 && log_n < kMaxWorkFactor) t = seconds_for(++log_n);
    // A run of 0.0625 s at 14 is 16 times too short, so 4 is added and the result is 18.
    const int factor = log_n + static_cast<int>(std::lround(std::log2(1.0 / std::max(t, 1e-6))));
    return std::clamp(factor, 10, kMaxWorkFactor);
}

}  // namespace

int one_second_work_factor() {
    std::lock_guard guard(MeasuredWorkFactor::lock_);
    if (!MeasuredWorkFactor::factor_) MeasuredWorkFactor::factor_ = measure();
    return *MeasuredWorkFactor::factor_;
}

// Four steps up is 16 times the one-second work, about 16 seconds.
int work_factor_limit() { return std::min(one_second_work_factor() + 4, kMaxWorkFactor); }

}  // namespace orvane::archive::age
