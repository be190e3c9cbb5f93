// Where the localisation library learns about the machine: environment
// variables and the system's locale settings, behind interfaces that tests
// replace. The process implementations are safe from any thread.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::i18n {

// Read access to environment variables; none when a variable is unset.
class Environment {
public:
    virtual ~Environment() = default;
    virtual std::optional<std::string> get(std::string_view name) const = 0;
};

// The real process environment.
class ProcessEnvironment final : public Environment {
public:
    std::optional<std::string> get(std::string_view name) const override;
};

// A fixed set of variables, for tests.
class FixedEnvironment final : public Environment {
public:
    FixedEnvironment() = default;
    explicit FixedEnvironment(std::initializer_list<std::pair<const std::string, std::string>> vars) : vars_(vars) {}
    std::optional<std::string> get(std::string_view name) const override;

private:
    std::map<std::string, std::string, std::less<>> vars_;
};

// The system's locale settings as raw names, before normalisation.
class SystemLocaleSource {
public:
    virtual ~SystemLocaleSource() = default;
    // The user's preferred interface languages, most preferred first.
    virtual std::vector<std::string> preferred_ui_languages() const = 0;
    // The locale name regional formats follow; empty when there is none.
    virtual std::string default_locale_name() const = 0;
    // First day of the week for that locale, 0 Monday to 6 Sunday.
    virtual std::optional<int> first_day_of_week(const std::string& locale_name) const = 0;
    // The locale's time-of-day pattern (strftime directives), when known.
    virtual std::optional<std::string> time_pattern(const std::string& locale_name) const = 0;
};

// Reads LANGUAGE, LC_ALL, LC_MESSAGES and LANG (then LC_TIME for formats)
// from `env`, and asks the C library about first day and time pattern.
class PosixLocaleSource final : public SystemLocaleSource {
public:
    explicit PosixLocaleSource(const Environment& env) : env_(env) {}
    std::vector<std::string> preferred_ui_languages() const override;
    std::string default_locale_name() const override;
    std::optional<int> first_day_of_week(const std::string& locale_name) const override;
    std::optional<std::string> time_pattern(const std::string& locale_name) const override;

private:
    const Environment& env_;
};

// Fixed answers, for tests.
struct FixedLocaleSource final : public SystemLocaleSource {
    std::vector<std::string> ui_languages;
    std::string locale_name;
    std::optional<int> first_day;
    std::optional<std::string> time_format;

    std::vector<std::string> preferred_ui_languages() const override { return ui_languages; }
    std::string default_locale_name() const override { return locale_name; }
    std::optional<int> first_day_of_week(const std::string&) const override { return first_day; }
    std::optional<std::string> time_pattern(const std::string&) const override { return time_format; }
};

}  // namespace orvane::i18n
