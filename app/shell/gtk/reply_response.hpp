// A large reply's way to the page: parked, the page told where to fetch
// it, and then served as a response body, the bytes as they are, with the
// heap's free pages back to the system once WebKit has read them.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <string>

#include "orvane/shell/windows/parked_replies.hpp"

namespace orvane::shell::gtk {

// The page's answer {parked: url} with `answer` parked for `window` under
// the url; nothing, and `answer` left as it was, when it could not be.
JSCValue* parked_answer(JSCContext* js, const std::shared_ptr<ParkedReplies>& store, const std::string& window,
                        std::string& answer);

// The body parked under the request's url, or a plain refusal for an
// unknown, expired or already fetched one.
void serve_parked_reply(WebKitURISchemeRequest* request, std::optional<std::string> body);

}  // namespace orvane::shell::gtk
