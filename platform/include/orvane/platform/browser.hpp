// Opens a web page in the user's default browser. The Linux layer hands the
// address to xdg-open and waits for it; any thread, blocking.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace orvane::platform {

struct BrowserOpened {};
// The opener ran and refused: its exit status.
struct BrowserRefused {
    int status = 0;
};
// The opener could not be started at all.
struct BrowserNotStarted {};
using BrowserOutcome = std::variant<BrowserOpened, BrowserRefused, BrowserNotStarted>;

class BrowserOpener {
public:
    virtual ~BrowserOpener() = default;
    // Callers check the address first; the opener takes it as it is.
    virtual BrowserOutcome open(std::string_view address) = 0;
};

// xdg-open, started without a shell so the address is one argument.
class XdgBrowserOpener final : public BrowserOpener {
public:
    BrowserOutcome open(std::string_view address) override;
};

}  // namespace orvane::platform
