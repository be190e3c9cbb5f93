// The bridge's instance name, which keeps the socket, the ports, the
// credential entries and the client index of two installations (or of a
// sandboxed data folder) apart, and the names built from it. Touches the
// file system only to make the folder canonical; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::bridge {

// "app" ("dev" with the flag) alone without an override; with one, "-" and
// the first 6 bytes of the SHA-256 of the canonical folder (as given when
// it can't be made canonical, trailing "/" removed) in lower-case hex. The
// path's case is kept: on Linux two folders may differ by case alone.
std::string bridge_instance_name(bool dev, const std::optional<std::filesystem::path>& data_dir_override);
// The override from ORVANE_DATA_DIR; unset or empty is none.
std::optional<std::filesystem::path> data_dir_override_from_env();

// "agent-token.<instance>.<client id>".
std::string agent_token_entry_name(std::string_view instance, std::string_view client_id);
// "agent-clients.<instance>" in the data folder.
std::filesystem::path client_index_path(const std::filesystem::path& data_dir, std::string_view instance);

}  // namespace orvane::bridge
