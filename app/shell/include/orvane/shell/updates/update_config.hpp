// The update settings of this build: the backend's address, its public
// anonymous key and the release signing key (build settings, empty in a
// development build, which then cannot check), and the updater made for
// one check. Constants and pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/shell/updates/updater.hpp"

namespace orvane::shell {

struct UpdateBuildSettings {
    std::string backend_url;     // over TLS, no trailing slash
    std::string anon_key;        // the backend's public anonymous key
    std::string pubkey_base64;   // the minisign key file in base64
    std::string bundle_type;     // "deb", "rpm", "appimage", ... else "unknown"
    std::string extra_ca;        // ORVANE_BACKEND_CA with a run-time backend
};

// What this binary was built with.
UpdateBuildSettings this_build_update_settings();

// The updater configuration of one check: the template, the key, the
// running version, and the two headers (the token is copied into one).
UpdaterConfig updater_config_for(const UpdateBuildSettings& settings, std::string_view current_version,
                                 const base::SecretString& access_token);

}  // namespace orvane::shell
