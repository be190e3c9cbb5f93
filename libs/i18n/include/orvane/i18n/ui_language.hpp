// Applying the interface language to what the program draws outside the
// page: tray menu and tooltip, window titles, jump list, and the quick-add
// window's `locale-changed` event. The shell implements `UiShell`; any
// thread may call `UiLanguageApplier::apply_ui_language`.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/i18n/localisation.hpp"

namespace orvane::i18n {

struct TrayAction {
    std::string name;  // "new-list", "capture-thoughts", "today"
    std::string text;
};

struct TrayLabels {
    std::string open;
    std::string quick_capture;
    std::string quit;
    std::string tooltip;
    std::vector<TrayAction> actions;
};

// Texts of the tray for an interface locale, without isolation marks.
TrayLabels tray_labels(const Localisation& l10n, std::string_view ui_locale);

struct TrayMenuItem {
    std::string id;  // empty for a separator
    std::string text;
    bool separator = false;

    friend bool operator==(const TrayMenuItem&, const TrayMenuItem&) = default;
};

// open, quick_add, separator, one "action:<name>" per action, separator, quit.
std::vector<TrayMenuItem> tray_menu(const TrayLabels& labels);

// A tray or window operation the shell could not carry out.
struct UiShellError {
    enum class Code : std::uint8_t {
        menu_not_built,     // an item or the menu itself could not be made
        menu_not_replaced,  // the new menu could not be put on the tray
        tooltip_not_set,
        title_not_set,
        event_not_sent,
    };

    Code code = Code::event_not_sent;
    std::string detail;  // the framework's own message

    static UiShellError menu_not_replaced(std::string detail) { return {Code::menu_not_replaced, std::move(detail)}; }
    static UiShellError tooltip_not_set(std::string detail) { return {Code::tooltip_not_set, std::move(detail)}; }
    static UiShellError title_not_set(std::string detail) { return {Code::title_not_set, std::move(detail)}; }
    static UiShellError event_not_sent(std::string detail) { return {Code::event_not_sent, std::move(detail)}; }

    friend bool operator==(const UiShellError&, const UiShellError&) = default;
};

// The window and tray operations of the application framework.
class UiShell {
public:
    virtual ~UiShell() = default;
    virtual bool has_tray(std::string_view id) const = 0;
    virtual base::Result<void, UiShellError> set_tray_menu(std::string_view tray_id,
                                                           const std::vector<TrayMenuItem>& items) = 0;
    virtual base::Result<void, UiShellError> set_tray_tooltip(std::string_view tray_id, std::string_view text) = 0;
    // False when no window has this label.
    virtual bool is_window_open(std::string_view label) const = 0;
    virtual base::Result<void, UiShellError> set_window_title(std::string_view label, std::string_view title) = 0;
    // Rebuilds the jump list texts; runs on the shell's own thread.
    virtual void refresh_jump_list(std::string_view ui_locale) = 0;
    virtual base::Result<void, UiShellError> emit_to(std::string_view window_label, std::string_view event,
                                                     std::string_view payload_json) = 0;
};

class UiLanguageApplier {
public:
    UiLanguageApplier(const Localisation& l10n, base::Logger log = {});

    // True (and remembered) when `ui_locale` differs from the last one acted on.
    bool remember_ui_language(std::string_view ui_locale);

    // Retitles and relabels everything for `ui_locale`, once per change of
    // language. Never fails; problems are logged.
    void apply_ui_language(UiShell& shell, std::string_view ui_locale);

private:
    const Localisation& l10n_;
    base::Logger log_;
    std::mutex mutex_;
    std::optional<std::string> remembered_;
};

}  // namespace orvane::i18n
