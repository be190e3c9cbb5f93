// The start-up snapshot as the body of a response of the program's scheme:
// the command runs on a worker through the dispatcher's usual checks and
// writes its text into a socket whose other end is the response's stream,
// so the text is never whole in memory and the page parses it once. Call
// on the main loop.
#pragma once

#include <webkit2/webkit2.h>

#include "orvane/shell/commands/dispatcher.hpp"

namespace orvane::shell::gtk {

// A refusal or failure before the first byte answers status 500 with its
// error text as a plain-text body, the text a page call would reject with.
void serve_snapshot(WebKitURISchemeRequest* request, Dispatcher& dispatcher, CommandRequest call);

}  // namespace orvane::shell::gtk
