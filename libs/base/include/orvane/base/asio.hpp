// The one way into Boost.Asio: the io_context, executors, timers and C++20
// coroutines (awaitable, co_spawn, use_awaitable). Boost 1.74's headers use
// std::exchange without including <utility>, which g++ 12 no longer pulls in
// by accident, so it comes first here. Thread rules are Asio's own.
#pragma once

#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace orvane::base {

namespace asio = boost::asio;

}  // namespace orvane::base
