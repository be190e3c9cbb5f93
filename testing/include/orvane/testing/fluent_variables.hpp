// The variable names a Fluent entry uses, directly or in its select
// expressions (not through references), sorted: what tests compare across
// the catalogues.
#pragma once

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "orvane/i18n/fluent.hpp"

namespace orvane::i18n::fluent {

namespace variables_detail {

// A walk over a Fluent entry's tree that gathers variable names into one shared vector: the two
// collect overloads call each other, patterns passing on the expressions they hold and select
// expressions passing back the patterns of their variants. variables_of starts it at the entry's
// value and at each attribute, then sorts the names and drops repeats. This declaration stands
// first because the overload for expressions calls the one for patterns ahead of its definition.
inline void collect(const Pattern& p, std::vector<std::string>& out);

inline void collect(const Expression& e, std::vector<std::string>& out) {
    if (auto* v = std::get_if<VariableReference>(&e.value)) {
        out.push_back(v->name);
    } else if (auto* s = std::get_if<SelectExpression>(&e.value)) {
        collect(*s->selector, out);
        for (const auto& var : s->variants) collect(var.value, out);
    } else if (auto* f = std::get_if<FunctionReference>(&e.value)) {
        // Fluent allows only literals as named arguments, so a variable can stand only among the
        // positional ones.
        for (const auto& a : f->arguments.positional) collect(*a, out);
    }
}

inline void collect(const Pattern& p, std::vector<std::string>& out) {
    for (const auto& el : p.elements)
        if (auto* e = std::get_if<ExpressionPtr>(&el.value)) collect(**e, out);
}

}  // namespace variables_detail

inline std::vector<std::string> variables_of(const Entry& entry) {
    std::vector<std::string> out;
    if (entry.value) variables_detail::collect(*entry.value, out);
    for (const auto& [_, p] : entry.attributes) variables_detail::collect(p, out);
    std::sort(out.begin(), out.end());
    // std::unique drops only neighbouring repeats, so the sort must come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace orvane::i18n::fluent
