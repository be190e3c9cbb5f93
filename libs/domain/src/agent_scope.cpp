/*
 * Turns agent scopes between names and a bit set in which scope i of the word table holds bit i.
 * Names and scopes come back in table order, whatever order they were given in.
 */
#include "orvane/domain/agent_scope.hpp"

namespace orvane::domain {

std::optional<AgentScope> scope_from_name(std::string_view name) { return enum_from_text<AgentScope>(name); }

std::size_t AgentScopeSet::size() const {
    std::size_t n = 0;
    // Each round clears the lowest set bit, so 0b1010 takes two rounds and gives 2.
    for (unsigned b = bits_; b; b &= b - 1) ++n;
    return n;
}

std::vector<AgentScope> AgentScopeSet::scopes() const {
    std::vector<AgentScope> out;
    for (std::size_t i = 0; i < EnumWords<AgentScope>::words.size(); ++i)
        if (bits_ & (1u << i)) out.push_back(static_cast<AgentScope>(i));
    return out;
}

std::vector<std::string_view> AgentScopeSet::names() const {
    std::vector<std::string_view> out;
    for (AgentScope s : scopes()) out.push_back(scope_name(s));
    return out;
}

AgentScopeSet agent_scopes_from_names(const std::vector<std::string>& names) {
    AgentScopeSet set;
    // A name outside the word table is skipped without an error.
    for (const auto& n : names)
        if (auto s = scope_from_name(n)) set.insert(*s);
    return set;
}

}  // namespace orvane::domain
