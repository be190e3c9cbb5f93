#pragma once
// Silences two false positives of GCC 12 around the code they bracket, at -O2 and above:
// members of a std::optional or std::variant reported as maybe read uninitialized after
// their engaged state was checked (GCC bugs 80635 and 105593), and Boost.Asio's coroutine
// frames, which come from its own recycling allocator, reported as freed by a mismatched
// operator delete. Bracket the smallest piece that shows one; other compilers see nothing.

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#define ORVANE_GCC12_OPTIONAL_FALSE_ALARM_BEGIN \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wmaybe-uninitialized\"")
#define ORVANE_GCC12_OPTIONAL_FALSE_ALARM_END _Pragma("GCC diagnostic pop")
#define ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_BEGIN \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wmismatched-new-delete\"")
#define ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_END _Pragma("GCC diagnostic pop")
#else
#define ORVANE_GCC12_OPTIONAL_FALSE_ALARM_BEGIN
#define ORVANE_GCC12_OPTIONAL_FALSE_ALARM_END
#define ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_BEGIN
#define ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_END
#endif
