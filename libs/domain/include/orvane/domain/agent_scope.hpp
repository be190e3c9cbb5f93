// What an agent client may do: the seven scopes, their stored names and the
// ordered scope set read from a client's stored names. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/domain/word_enum.hpp"

namespace orvane::domain {

// The number is the scope byte of the bridge's operation ids; it also orders sets.
enum class AgentScope : std::uint8_t {
    read = 0, write = 1, delete_ = 2, import = 3, export_encrypted = 4, export_plain = 5, share = 6
};

template <>
struct EnumWords<AgentScope> {
    static constexpr std::array<std::string_view, 7> words{
        "read", "write", "delete", "import", "export_encrypted", "export_plain", "share"};
};

// Exact name match only (case, blanks and all); none otherwise.
std::optional<AgentScope> scope_from_name(std::string_view name);
inline std::optional<AgentScope> agent_scope_from_name(std::string_view name) { return scope_from_name(name); }

inline std::string_view scope_name(AgentScope scope) { return enum_text(scope); }

// Each scope at most once, always given in ascending number.
class AgentScopeSet {
public:
    AgentScopeSet() = default;

    void insert(AgentScope s) { bits_ |= bit(s); }
    void erase(AgentScope s) { bits_ &= static_cast<std::uint8_t>(~bit(s)); }
    bool contains(AgentScope s) const { return (bits_ & bit(s)) != 0; }
    bool empty() const { return bits_ == 0; }
    std::size_t size() const;

    std::vector<AgentScope> scopes() const;          // ascending number
    std::vector<std::string_view> names() const;     // stored order, "read" first

    friend bool operator==(const AgentScopeSet&, const AgentScopeSet&) = default;

private:
    static std::uint8_t bit(AgentScope s) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(s)); }
    std::uint8_t bits_ = 0;
};

// Lenient reading of stored names: unknown names are passed over silently.
AgentScopeSet agent_scopes_from_names(const std::vector<std::string>& names);

}  // namespace orvane::domain
