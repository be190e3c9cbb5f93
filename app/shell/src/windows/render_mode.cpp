/*
 * Decides on software painting: the environment switch wins, otherwise a missing render node in
 * the given folder decides.
 */
#include "orvane/shell/windows/render_mode.hpp"

namespace orvane::shell {

bool paint_without_gpu(const std::filesystem::path& dri_folder, const EnvironmentLookup& env) {
    // Mesa's own switch for its software renderer.
    if (auto forced = env("LIBGL_ALWAYS_SOFTWARE"); forced && !forced->empty() && *forced != "0" && *forced != "false")
        return true;
    // A folder that can't be opened sets ec, skips the loop and counts as no GPU.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dri_folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with("renderD")) return false;
    return true;
}

}  // namespace orvane::shell
