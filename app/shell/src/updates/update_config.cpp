#include "orvane/shell/updates/update_config.hpp"

#include <cstdlib>

namespace orvane::shell {

#ifndef ORVANE_BACKEND_URL
#define ORVANE_BACKEND_URL ""
#endif
#ifndef ORVANE_BACKEND_ANON_KEY
#define ORVANE_BACKEND_ANON_KEY ""
#endif
#ifndef ORVANE_UPDATE_PUBKEY
#define ORVANE_UPDATE_PUBKEY ""
#endif
#ifndef ORVANE_BUNDLE_TYPE
#define ORVANE_BUNDLE_TYPE "unknown"
#endif

UpdateBuildSettings this_build_update_settings() {
    UpdateBuildSettings s{ORVANE_BACKEND_URL, ORVANE_BACKEND_ANON_KEY, ORVANE_UPDATE_PUBKEY, ORVANE_BUNDLE_TYPE};
    // A backend named at run time (an own orvane-server) wins over the build's.
    const char* url = std::getenv("ORVANE_BACKEND_URL");
    const char* key = std::getenv("ORVANE_BACKEND_ANON_KEY");
    if (url && *url && key && *key) {
        s.backend_url = url;
        while (!s.backend_url.empty() && s.backend_url.back() == '/') s.backend_url.pop_back();
        s.anon_key = key;
        if (const char* ca = std::getenv("ORVANE_BACKEND_CA")) s.extra_ca = ca;
    }
    // A test's release key in place of the build's. Only where the key comes
    // from changes: every download is still checked against it before use.
    if (const char* release = std::getenv("ORVANE_INVOKE_UPDATE_KEY"); release && *release) s.pubkey_base64 = release;
    return s;
}

namespace {

std::string endpoint_of(const UpdateBuildSettings& s) {
    if (s.backend_url.empty()) return {};
    return s.backend_url + std::string(kUpdateEndpointPath);
}

}  // namespace

UpdaterConfig updater_config_for(const UpdateBuildSettings& s, std::string_view current_version,
                                 const base::SecretString& access_token) {
    UpdaterConfig c;
    c.endpoint = endpoint_of(s);
    c.public_key = s.pubkey_base64;
    c.current_version = std::string(current_version);
    c.bundle_type = s.bundle_type;
    c.extra_ca = s.extra_ca;
    c.headers = {{"Authorization", "Bearer " + std::string(access_token.view())}, {"apikey", s.anon_key}};
    return c;
}

}  // namespace orvane::shell
