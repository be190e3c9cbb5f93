// A logger whose lines the test reads back.
#pragma once

#include <memory>

#include "orvane/base/log.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"

namespace orvane::testing {

struct CapturedLogs {
    // Must stay declared before `router`, whose initialiser reads it.
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    std::shared_ptr<base::LogRouter> router = [this] {
        auto r = std::make_shared<base::LogRouter>();
        r->add_sink(sink);
        return r;
    }();
    // Loggers made here share the one router, so lines from all of them land in `sink` in the
    // order written.
    base::Logger logger() const { return base::Logger(router, "orvane_test"); }
};

}  // namespace orvane::testing
