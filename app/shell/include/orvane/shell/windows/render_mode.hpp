// Whether the web views should paint without the GPU. On a computer with no
// GPU render node, or where the software renderer is forced, the engine's
// compositing runs in the software GL: it holds some 80 MiB more in the web
// process and its first frame after a change comes about 100 ms later than
// plain painting's. Reads one folder; any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::shell {

using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view)>;

// `dri_folder` is where the kernel lists the GPU's device nodes ("/dev/dri").
bool paint_without_gpu(const std::filesystem::path& dri_folder, const EnvironmentLookup& env);

}  // namespace orvane::shell
