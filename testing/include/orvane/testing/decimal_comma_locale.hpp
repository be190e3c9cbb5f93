// For tests: makes a decimal-comma LC_NUMERIC current on the calling thread
// for its lifetime (what the desktop shell's setlocale does for such users),
// so that a test can show a number reader ignores the process locale. Uses
// an installed locale, else the one the build made from
// testing/decimal_comma.def.
#pragma once

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace orvane::testing {

class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8", "es_ES.UTF-8"})
            if ((locale_ = newlocale(LC_NUMERIC_MASK, name, locale_t{}))) break;
#ifdef ORVANE_TEST_LOCALE_DIR
        if (!locale_) {
            const char* old = std::getenv("LOCPATH");
            std::optional<std::string> old_locpath;
            if (old) old_locpath = old;
            setenv("LOCPATH", ORVANE_TEST_LOCALE_DIR, 1);
            {
                // glibc keeps the LOCPATH list newlocale splits; not ours to free.
                LeakCheckPause pause;
                locale_ = newlocale(LC_NUMERIC_MASK, "decimal_comma.UTF-8", locale_t{});
            }
            if (old_locpath) setenv("LOCPATH", old_locpath->c_str(), 1);
            else unsetenv("LOCPATH");
        }
#endif
        if (locale_) previous_ = uselocale(locale_);
    }
    ~DecimalCommaLocale() {
        if (!locale_) return;
        uselocale(previous_);
        freelocale(locale_);
    }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
    explicit operator bool() const { return locale_ != locale_t{}; }

private:
#if defined(__SANITIZE_ADDRESS__)
    struct LeakCheckPause {
        LeakCheckPause() { __lsan_disable(); }
        ~LeakCheckPause() { __lsan_enable(); }
    };
#else
    struct LeakCheckPause {
        LeakCheckPause() {}
    };
#endif

    locale_t locale_{};
    locale_t previous_{};
};

}  // namespace orvane::testing
