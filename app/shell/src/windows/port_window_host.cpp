#include "orvane/shell/windows/port_window_host.hpp"

#include "orvane/ipc/invoke_error.hpp"

namespace orvane::shell {

bool PortWindowHost::exists(std::string_view label) { return port_.window_made(label); }

std::optional<std::string> PortWindowHost::show(std::string_view label) {
    // Showing the main window also brings it out of the taskbar and focuses it.
    if (label == "main") port_.show_main_window();
    else if (label == "quick-add") port_.show_quick_add_window();
    else port_.present_window(label);
    return std::nullopt;
}

std::optional<std::string> PortWindowHost::create(const platform::WindowSpec& spec) { return port_.make_window(spec); }

// A port without windows of its own answers as a window that is not there.
std::optional<std::string> ShellPort::make_window(const platform::WindowSpec& spec) {
    return ipc::invoke_error_into_string(ipc::InvokeError("NOT_AVAILABLE").with_arg("window", spec.label));
}

void PortWindowHost::emit_all(std::string_view event, std::string payload_json) {
    port_.emit_all(event, std::move(payload_json));
}

void PortWindowHost::emit_to(std::string_view label, std::string_view event, std::string payload_json) {
    port_.emit_to(label, event, std::move(payload_json));
}

}  // namespace orvane::shell
