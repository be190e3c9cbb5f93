#include <sodium.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <mutex>

#include "orvane/archive/age.hpp"

namespace orvane::archive::age {

namespace {

// Measured once per process: every file made or opened here agrees on it.
struct Measured {
    std::mutex lock;
    std::optional<int> factor;
};
Measured& measured() {
    static Measured m;
    return m;
}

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
    const int factor = log_n + static_cast<int>(std::lround(std::log2(1.0 / std::max(t, 1e-6))));
    return std::clamp(factor, 10, kMaxWorkFactor);
}

}  // namespace

int one_second_work_factor() {
    Measured& m = measured();
    std::lock_guard guard(m.lock);
    if (!m.factor) m.factor = measure();
    return *m.factor;
}

int work_factor_limit() { return std::min(one_second_work_factor() + 4, kMaxWorkFactor); }

void set_one_second_work_factor_for_tests(std::optional<int> factor) {
    Measured& m = measured();
    std::lock_guard guard(m.lock);
    m.factor = factor;
}

}  // namespace orvane::archive::age
