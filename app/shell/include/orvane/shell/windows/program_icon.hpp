// The program's icon: a 128 x 128 PNG drawn in code (a rounded square with
// a tick), the same bytes on every call. The desktop finds it under the app
// id in the user's icon theme; the data folder keeps a copy beside it.
#pragma once

#include <string>

namespace orvane::shell {

inline constexpr int kProgramIconSize = 128;

std::string program_icon_png();

}  // namespace orvane::shell
