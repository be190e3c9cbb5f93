// A window the host made: its GTK window, its web view and what its page
// listens for. Shared by the host's own files only.
#pragma once

#include <map>
#include <string>

#include "host.hpp"

namespace orvane::shell::gtk {

struct Host::HostWindow {
    std::string label;
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
    WebKitUserContentManager* manager = nullptr;
    std::map<std::string, int, std::less<>> listening;  // event -> listeners on the page
};

}  // namespace orvane::shell::gtk
