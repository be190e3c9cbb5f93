// Fluent resolver: turns a message pattern and its arguments into text.
// Problems (unknown variables, messages or terms, no matching variant) are
// reported and replaced by "{name}", as Fluent defines.
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>

#include <charconv>
#include <set>
#include <stdexcept>

#include "orvane/i18n/fluent.hpp"
#include "orvane/i18n/tags.hpp"

namespace orvane::i18n::fluent {

// These Unicode isolates wrap inserted values so that right-to-left text in a left-to-right
// message, or the reverse, does not reorder the words around it.
constexpr std::string_view kFsi = "\u2068";
constexpr std::string_view kPdi = "\u2069";
// Counted over a whole format_pattern call, including referenced messages and terms, so references
// that fan out cannot make the output grow without bound.
constexpr int kMaxPlaceables = 100;

// The ICU objects for one bundle, built once because creating them for each number would be
// costly.
struct Bundle::Locale {
    icu::Locale locale;
    std::unique_ptr<icu::PluralRules> plurals;
    // Default formatter (up to three fraction digits), then one per minimum.
    icu::number::LocalizedNumberFormatter formatter;

    // A tag that does not parse, or that ICU rejects, falls back to the root locale, so
    // construction still yields a usable formatter.
    explicit Locale(std::string_view tag) {
        auto id = parse_language_id(split_unicode_extension(tag).base);
        if (id && tag.find("-u-") == std::string_view::npos) {
            locale = icu::Locale::forLanguageTag(id->to_string(), status_ref());
        } else if (id) {
            // With a -u- extension the full tag goes to ICU, so that keywords such as the
            // numbering system in ar-u-nu-latn take effect.
            locale = icu::Locale::forLanguageTag(std::string(tag), status_ref());
        } else {
            locale = icu::Locale::getRoot();
        }
        if (U_FAILURE(status_)) locale = icu::Locale::getRoot();
        UErrorCode st = U_ZERO_ERROR;
        plurals.reset(icu::PluralRules::forLocale(locale, st));
        // A null plurals pointer is allowed; plural_category then answers "other".
        if (U_FAILURE(st)) plurals.reset();
        formatter = make_formatter(0);
    }

    icu::number::LocalizedNumberFormatter make_formatter(int min_fraction, int max_fraction = -1) const {
        using namespace icu::number;
        // The maximum is at least three digits by default and is raised to the minimum when
        // smaller: a minimum of 0 gives 0 to 3 digits, 5 gives exactly 5. Out-of-range values are
        // not reported here; ICU signals them when a number is formatted.
        if (max_fraction < 0) max_fraction = std::max(min_fraction, 3);
        return NumberFormatter::withLocale(locale)
            .precision(Precision::minMaxFraction(min_fraction, std::max(min_fraction, max_fraction)))
            .roundingMode(UNUM_ROUND_HALFUP);
    }

    UErrorCode& status_ref() { return status_; }
    // Declared last but still initialised before the constructor body runs, which is where
    // status_ref is first used.
    UErrorCode status_ = U_ZERO_ERROR;
};

namespace {

// The digit limits travel with the value so that printing and plural selection see the same
// digits.
struct Number {
    double value;
    int min_fraction = 0;
    int max_fraction = -1;  // none: at least three digits, as many as the minimum
};
// The result of a failed lookup. It stays distinct from ordinary text so that a select expression
// can go to its default and NUMBER can pass the failure on.
struct None {
    std::string name;  // printed as "{name}"
};
using Value = std::variant<std::string, Number, None>;

// Thrown through all nested patterns at once and caught in format_pattern, which gives up the
// whole text.
struct PlaceableLimit : std::runtime_error {
    PlaceableLimit() : std::runtime_error("too many placeables") {}
};

std::string to_utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

}  // namespace

// The state of a single format_pattern call. The resolve_node overloads handle one kind of
// expression each and call back into resolve and resolve_pattern for nested parts, sharing the
// placeable count, the cycle set and the error list.
struct Resolver {
    const Bundle& bundle;
    const Arguments& args;
    std::vector<ResolveError>* errors;
    // Null while message arguments are in force; inside a term it points to that term's own
    // arguments.
    const std::map<std::string, Value>* params = nullptr;
    // Patterns now being resolved, by address. Meeting one of them again means a reference cycle.
    std::set<const Pattern*> dirty;
    int placeables = 0;

    void report(ResolveError::Code code, std::string name = {}) {
        if (errors) errors->push_back({code, std::move(name)});
    }

    // The shared formatter serves the common case; literals with a minimum
    // of fraction digits get their own.
    icu::number::FormattedNumber format(const Number& n, UErrorCode& st) const {
        // The shared formatter was built with a minimum of 0 and the default maximum, so it may
        // stand in only for numbers with exactly those limits.
        if (n.min_fraction == 0 && n.max_fraction < 0) return bundle.locale_->formatter.formatDouble(n.value, st);
        return bundle.locale_->make_formatter(n.min_fraction, n.max_fraction).formatDouble(n.value, st);
    }

    std::string format_number(const Number& n) const {
        UErrorCode st = U_ZERO_ERROR;
        auto formatted = format(n, st);
        if (U_FAILURE(st)) {
            // Shortest round-trip form; std::to_string would follow the process locale.
            char buf[32];
            // to_chars writes no terminator, so the end pointer bounds the string. The shortest
            // form of a double fits well within 32 characters.
            return std::string(buf, std::to_chars(buf, buf + sizeof buf, n.value).ptr);
        }
        return to_utf8(formatted.toString(st));
    }

    // The category is chosen from the formatted number, not the bare value, because visible digits
    // matter: in English 1 is "one" but 1.0 is "other".
    std::string plural_category(const Number& n) const {
        if (!bundle.locale_->plurals) return "other";
        UErrorCode st = U_ZERO_ERROR;
        auto formatted = format(n, st);
        if (U_FAILURE(st)) return "other";
        auto cat = bundle.locale_->plurals->select(formatted, st);
        if (U_FAILURE(st)) return "other";
        return to_utf8(cat);
    }

    std::string to_string(const Value& v) const {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        if (auto* n = std::get_if<Number>(&v)) return format_number(*n);
        return "{" + std::get<None>(v).name + "}";
    }

    // Applied to the literal text of patterns, not to arguments, numbers or quoted string
    // literals.
    std::string transform(const std::string& s) const { return bundle.transform_ ? bundle.transform_(s) : s; }

    Value resolve_pattern(const Pattern& p) {
        // Plain text cannot refer back to itself, so it skips the cycle check and the isolates.
        if (p.elements.size() == 1)
            if (auto* s = std::get_if<std::string>(&p.elements[0].value)) return transform(*s);
        return resolve_complex(p);
    }

    Value resolve_complex(const Pattern& p) {
        if (dirty.contains(&p)) {
            report(ResolveError::Code::cyclic_reference);
            return None{"???"};
        }
        dirty.insert(&p);
        // A pattern made of one placeable has no surrounding text to protect, so it gets no
        // isolates.
        const bool isolate = bundle.use_isolating_ && p.elements.size() > 1;
        std::string out;
        for (const auto& el : p.elements) {
            if (auto* s = std::get_if<std::string>(&el.value)) {
                out += transform(*s);
                continue;
            }
            // The 101st placeable in one call stops the formatting.
            if (++placeables > kMaxPlaceables) {
                dirty.erase(&p);
                throw PlaceableLimit();
            }
            if (isolate) out += kFsi;
            out += to_string(resolve(*std::get<ExpressionPtr>(el.value)));
            if (isolate) out += kPdi;
        }
        // Removed again so that the same message can be used twice side by side without being
        // taken for a cycle.
        dirty.erase(&p);
        return out;
    }

    Value resolve(const Expression& e) {
        return std::visit([&](const auto& x) { return resolve_node(x); }, e.value);
    }

    Value resolve_node(const StringLiteral& s) { return s.value; }
    // The digits written in the source become the minimum, so the literal 1.0 keeps its zero when
    // printed.
    Value resolve_node(const NumberLiteral& n) { return Number{n.value, n.precision, -1}; }

    Value resolve_node(const VariableReference& v) {
        const Argument* arg = nullptr;
        if (params) {
            auto it = params->find(v.name);
            // A parameter missing from a term reference is not reported, since it may be optional;
            // a select on it takes the default variant.
            if (it == params->end()) return None{"$" + v.name};
            return it->second;
        }
        for (const auto& [name, value] : args)
            if (name == v.name) {
                arg = &value;
                break;
            }
        if (!arg) {
            report(ResolveError::Code::unknown_variable, "$" + v.name);
            return None{"$" + v.name};
        }
        if (auto* s = std::get_if<std::string>(arg)) return *s;
        return Number{std::get<double>(*arg), 0, -1};
    }

    Value resolve_node(const MessageReference& m) {
        auto it = bundle.messages_.find(m.name);
        if (it == bundle.messages_.end()) {
            report(ResolveError::Code::unknown_message, m.name);
            return None{m.name};
        }
        const Entry& msg = *it->second;
        if (m.attribute) {
            auto a = msg.attributes.find(*m.attribute);
            if (a != msg.attributes.end()) return resolve_pattern(a->second);
            report(ResolveError::Code::unknown_attribute, *m.attribute);
            return None{m.name + "." + *m.attribute};
        }
        if (msg.value) return resolve_pattern(*msg.value);
        report(ResolveError::Code::no_value, m.name);
        return None{m.name};
    }

    Value resolve_node(const TermReference& t) {
        // Term ids are stored with their leading hyphen, while the reference holds the bare name.
        const std::string id = "-" + t.name;
        auto it = bundle.terms_.find(id);
        if (it == bundle.terms_.end()) {
            report(ResolveError::Code::unknown_term, id);
            return None{id};
        }
        const Entry& term = *it->second;
        const Pattern* p = nullptr;
        if (t.attribute) {
            auto a = term.attributes.find(*t.attribute);
            if (a == term.attributes.end()) {
                report(ResolveError::Code::unknown_attribute, *t.attribute);
                return None{id + "." + *t.attribute};
            }
            p = &a->second;
        } else if (term.value) {
            p = &*term.value;
        } else {
            return None{id};
        }
        // A term sees only the arguments written at its reference.
        std::map<std::string, Value> named;
        // Positional arguments are ignored for terms. When a name is repeated, the last value
        // wins.
        for (const auto& na : t.arguments.named)
            named[na.name] = std::visit([&](const auto& lit) { return resolve_node(lit); }, na.value);
        // The outer arguments are put back afterwards, so a term used inside another term does not
        // change what the rest of the outer one sees.
        const auto* saved = params;
        params = &named;
        Value v = resolve_pattern(*p);
        params = saved;
        return v;
    }

    // NUMBER is the one built-in function: it formats a number, optionally
    // with minimumFractionDigits and maximumFractionDigits.
    Value resolve_node(const FunctionReference& f) {
        if (f.name != "NUMBER") {
            report(ResolveError::Code::unknown_function, f.name + "()");
            return None{f.name + "()"};
        }
        std::vector<Value> positional;
        for (const auto& a : f.arguments.positional) positional.push_back(resolve(*a));
        if (positional.empty()) {
            report(ResolveError::Code::number_without_argument);
            return None{"NUMBER()"};
        }
        // The inner expression has had its chance to report, so no second error is added; an
        // unknown $x prints as "{NUMBER($x)}".
        if (auto* none = std::get_if<None>(&positional[0])) return None{"NUMBER(" + none->name + ")"};
        auto* n = std::get_if<Number>(&positional[0]);
        if (!n) {
            report(ResolveError::Code::number_not_a_number);
            return None{"NUMBER()"};
        }
        // Starts from the argument's own limits, and options then replace them one by one. With
        // minimumFractionDigits 2, the value 3 prints as 3.00 in English. Unknown options and
        // string values are passed over.
        Number out = *n;
        for (const auto& na : f.arguments.named) {
            auto* lit = std::get_if<NumberLiteral>(&na.value);
            if (!lit) continue;
            if (na.name == "minimumFractionDigits") out.min_fraction = static_cast<int>(lit->value);
            if (na.name == "maximumFractionDigits") out.max_fraction = static_cast<int>(lit->value);
        }
        return out;
    }

    // A name key is compared with text directly but with a number through its plural category; a
    // number key needs the exact value. Thus 1 matches both [1] and [one] in English, while the
    // text "1" does not match [1].
    bool matches(const Value& selector, const std::variant<std::string, NumberLiteral>& key) {
        if (auto* k = std::get_if<std::string>(&key)) {
            if (auto* s = std::get_if<std::string>(&selector)) return *s == *k;
            if (auto* n = std::get_if<Number>(&selector)) return plural_category(*n) == *k;
            return false;
        }
        const auto& kn = std::get<NumberLiteral>(key);
        if (auto* n = std::get_if<Number>(&selector)) return n->value == kn.value;
        return false;
    }

    Value resolve_node(const SelectExpression& s) {
        Value sel = resolve(*s.selector);
        if (!std::holds_alternative<None>(sel))
            for (const auto& v : s.variants)
                if (matches(sel, v.key)) return resolve_pattern(v.value);
        if (s.default_index < s.variants.size()) return resolve_pattern(s.variants[s.default_index].value);
        report(ResolveError::Code::no_default);
        return None{"???"};
    }
};

Bundle::Bundle(std::string_view locale_tag, bool use_isolating, Transform transform)
    : locale_(std::make_unique<Locale>(locale_tag)), use_isolating_(use_isolating), transform_(std::move(transform)) {}

// Defined here because destroying the Locale pointer needs the complete type, which this source
// file provides.
Bundle::~Bundle() = default;

// Resources added later replace earlier entries with the same id. A leading hyphen in the id marks
// a term, which is kept apart from messages.
void Bundle::add_resource(const Resource& resource) {
    for (const auto& e : resource.entries) {
        if (!e->id.empty() && e->id[0] == '-') terms_[e->id] = e;
        else messages_[e->id] = e;
    }
}

// The pointer is borrowed from the bundle and can go stale when a later resource replaces the
// entry.
const Entry* Bundle::message(std::string_view id) const {
    auto it = messages_.find(id);
    return it == messages_.end() ? nullptr : it->second.get();
}

std::string Bundle::format_pattern(const Pattern& pattern, const Arguments& args,
                                   std::vector<ResolveError>* errors) const {
    Resolver r{*this, args, errors, nullptr, {}, 0};
    if (pattern.elements.size() == 1)
        if (auto* s = std::get_if<std::string>(&pattern.elements[0].value)) return r.transform(*s);
    try {
        return r.to_string(r.resolve_complex(pattern));
    } catch (const PlaceableLimit&) {
        // The text built so far is discarded; the caller gets the placeholder alone.
        r.report(ResolveError::Code::too_many_placeables);
        return "{???}";
    } catch (const std::exception& e) {
        r.report(ResolveError::Code::internal, e.what());
        return "{???}";
    }
}

}  // namespace orvane::i18n::fluent
