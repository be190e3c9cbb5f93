#include "orvane/shell/windows/port_window_host.hpp"

#include "orvane/ipc/invoke_error.hpp"

namespace orvane::shell {

bool PortWindowHost::exists(std::string_view label) { return port_.window_made(label); }

std::optional<std::string> PortWindowHost::show(std::string_view label) {
    // Showing the main window also brings it out of the taskbar and focuses it.
    if (label == "main") port_.show_main_window();
    else if (label == "quick-add") port_.show_quick_add_window();
    return std::nullopt;
}

// Only the declared windows (main, quick-add) exist; the others, such as the
// welcome window, are not built, and the page hears that as a code.
std::optional<std::string> PortWindowHost::create(const platform::WindowSpec& spec) {
    return ipc::invoke_error_into_string(ipc::InvokeError("NOT_AVAILABLE").with_arg("window", spec.label));
}

void PortWindowHost::emit_all(std::string_view event, std::string payload_json) {
    port_.emit_all(event, std::move(payload_json));
}

void PortWindowHost::emit_to(std::string_view label, std::string_view event, std::string payload_json) {
    port_.emit_to(label, event, std::move(payload_json));
}

}  // namespace orvane::shell
