// Runs one coroutine on a test's io_context until it has finished (the HTTP
// client may leave idle connections watched, so run() would not return).
#pragma once

#include <exception>
#include <optional>

#include "orvane/base/asio.hpp"

namespace orvane::ai::testing {

template <class T>
T run_async(boost::asio::io_context& io, boost::asio::awaitable<T> task) {
    std::optional<T> out;
    std::exception_ptr failure;
    bool done = false;
    boost::asio::co_spawn(io, std::move(task), [&](std::exception_ptr e, T value) {
        failure = e;
        if (!e) out.emplace(std::move(value));
        done = true;
    });
    io.restart();  // an earlier run may have left it stopped
    while (!done) io.run_one();
    if (failure) std::rethrow_exception(failure);
    return std::move(*out);
}

}  // namespace orvane::ai::testing
