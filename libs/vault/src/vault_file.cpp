#include "orvane/base/json/writer.hpp"
#include "orvane/vault/vault_file.hpp"

#include <cstring>

namespace orvane::vault {

namespace {

const char* kDamaged = "The stored key data is damaged";

std::string type_name(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return std::string("boolean `") + (v.get<bool>() ? "true" : "false") + "`";
        case nlohmann::json::value_t::string: {
            std::string s = "string ";
            base::json::append_string(s, v.get_ref<const std::string&>());
            return s;
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "integer `" + v.dump() + "`";
        case nlohmann::json::value_t::number_float: return "floating point `" + v.dump() + "`";
        case nlohmann::json::value_t::array: return "sequence";
        case nlohmann::json::value_t::object: return "map";
        default: return "value";
    }
}

std::string invalid_type(const nlohmann::json& v, std::string_view expected) {
    return "invalid type: " + type_name(v) + ", expected " + std::string(expected);
}

void indent(int level, std::string& out) { out.append(static_cast<std::size_t>(level) * 2, ' '); }

void write_member(std::string_view key, int level, std::string& out) {
    indent(level, out);
    base::json::append_string(out, key);
    out += ": ";
}

struct Members {
    std::string& out;
    int level;
    bool first = true;
    void next(std::string_view key) {
        if (!first) out += ",\n";
        first = false;
        write_member(key, level, out);
    }
};

Result<Instant, std::string> read_instant(const nlohmann::json& v) {
    if (!v.is_string()) return std::unexpected(invalid_type(v, "an RFC 3339 formatted date and time string"));
    return parse_datetime_text(v.get_ref<const std::string&>());
}

Result<base::Uuid, std::string> read_uuid(const nlohmann::json& v) {
    if (!v.is_string()) return std::unexpected(invalid_type(v, "UUID"));
    auto id = base::Uuid::parse(v.get_ref<const std::string&>());
    if (!id) return std::unexpected(id.error().message());
    return *id;
}

Result<JsonMap, std::string> read_map(const nlohmann::json& v) {
    if (!v.is_object()) return std::unexpected(invalid_type(v, "a map"));
    JsonMap m;
    for (auto it = v.begin(); it != v.end(); ++it) m.emplace(it.key(), it.value());
    return m;
}

Result<ProtectorEntry, std::string> read_entry(const nlohmann::json& v) {
    if (!v.is_object()) return std::unexpected(invalid_type(v, "struct ProtectorEntry"));
    for (const char* key : {"id", "kind", "created_at", "wrap"})
        if (!v.contains(key)) return std::unexpected(std::string("missing field `") + key + "`");
    ProtectorEntry e;
    e.id = TRY(read_uuid(v.at("id")));
    const auto& kind = v.at("kind");
    if (!kind.is_string()) return std::unexpected(invalid_type(kind, "a protector kind string"));
    e.kind = parse_protector_kind(kind.get_ref<const std::string&>());
    e.created_at = TRY(read_instant(v.at("created_at")));
    const auto& wrap = v.at("wrap");
    if (!wrap.is_string()) return std::unexpected(std::string(kDamaged));
    auto bytes = base64_decode(wrap.get_ref<const std::string&>());
    if (!bytes) return std::unexpected(std::string(kDamaged));
    e.wrap = std::move(*bytes);
    if (v.contains("meta")) e.meta = TRY(read_map(v.at("meta")));
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& k = it.key();
        if (k == "id" || k == "kind" || k == "created_at" || k == "wrap" || k == "meta") continue;
        e.extra.emplace(k, it.value());
    }
    return e;
}

// Decodes the fields of the record (step 5 of reading); the text is the
// decoder's message.
Result<VaultFile, std::string> decode(const nlohmann::json& root) {
    for (const char* key : {"version", "vault_id", "created_at", "wrapped_dek", "dek_kcv"})
        if (!root.contains(key)) return std::unexpected(std::string("missing field `") + key + "`");
    VaultFile f;
    f.version = 1;
    f.vault_id = TRY(read_uuid(root.at("vault_id")));
    f.created_at = TRY(read_instant(root.at("created_at")));
    const auto& dek = root.at("wrapped_dek");
    if (!dek.is_string()) return std::unexpected(invalid_type(dek, "a base64 string"));
    auto blob = decode_sealed_blob(dek.get_ref<const std::string&>());
    if (!blob) return std::unexpected(blob.error().text());
    f.wrapped_dek = std::move(*blob);
    const auto& kcv = root.at("dek_kcv");
    if (!kcv.is_string()) return std::unexpected(invalid_type(kcv, "a string"));
    f.dek_kcv = kcv.get<std::string>();
    if (root.contains("protectors")) {
        const auto& list = root.at("protectors");
        if (!list.is_array()) return std::unexpected(invalid_type(list, "a sequence"));
        for (const auto& item : list) f.protectors.push_back(TRY(read_entry(item)));
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& k = it.key();
        if (k == "version" || k == "vault_id" || k == "created_at" || k == "wrapped_dek" || k == "dek_kcv" ||
            k == "protectors")
            continue;
        f.extra.emplace(k, it.value());
    }
    return f;
}

}  // namespace

ProtectorKind ProtectorKind::other(std::string text) {
    ProtectorKind k(Tag::other);
    k.other_ = std::move(text);
    return k;
}

std::string_view ProtectorKind::text() const {
    switch (tag_) {
        case Tag::tpm: return "tpm";
        case Tag::dpapi: return "dpapi";
        case Tag::keychain: return "keychain";
        case Tag::secret_service: return "secret_service";
        case Tag::recovery: return "recovery";
        case Tag::passkey: return "passkey";
        case Tag::other: return other_;
    }
    return other_;
}

ProtectorKind parse_protector_kind(std::string_view text) {
    using T = ProtectorKind::Tag;
    for (T t : {T::tpm, T::dpapi, T::keychain, T::secret_service, T::recovery, T::passkey})
        if (ProtectorKind(t).text() == text) return ProtectorKind(t);
    return ProtectorKind::other(std::string(text));
}

VaultError VaultError::io(std::string stage, std::string label, int os_code) {
    return {Io{std::move(stage), std::move(label), os_code, std::strerror(os_code)}};
}

std::string VaultError::label() const {
    return std::visit(
        [](const auto& d) -> std::string {
            if constexpr (requires { d.label; }) return d.label;
            else return {};
        },
        detail);
}

int VaultError::os_code() const {
    const Io* io = std::get_if<Io>(&detail);
    return io ? io->os_code : 0;
}

std::string VaultError::text() const {
    struct Texts {
        std::string operator()(const NotFound&) const { return "No vault file found"; }
        std::string operator()(const UnsupportedVersion& e) const {
            return e.label + " has version " + e.version.dump() +
                   ", but this app only understands version 1; the file was left untouched";
        }
        std::string operator()(const Corrupt& e) const { return e.label + " is corrupt: " + e.detail; }
        std::string operator()(const BothUnusable& e) const {
            return "vault.json and vault.json.bak are both unusable (" + e.first + "; " + e.second + ")";
        }
        std::string operator()(const ForeignVault& e) const {
            return "refusing to replace " + e.label + ": it belongs to vault " + e.found_id + ", not " + e.own_id;
        }
        std::string operator()(const KeyCheckMismatch&) const {
            return "the unwrapped key does not match the vault's key check value";
        }
        std::string operator()(const CryptoError& e) const { return e.text(); }
        std::string operator()(const Io& e) const { return e.stage + " " + e.label + " failed: " + e.os_text; }
    };
    return std::visit(Texts{}, detail);
}

void write_indented_json(const nlohmann::json& v, int level, std::string& out) {
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        Members m{out, level + 1};
        for (auto it = v.begin(); it != v.end(); ++it) {  // std::map: bytewise key order
            m.next(it.key());
            write_indented_json(it.value(), level + 1, out);
        }
        out += "\n";
        indent(level, out);
        out += "}";
    } else if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        bool first = true;
        for (const auto& item : v) {
            if (!first) out += ",\n";
            first = false;
            indent(level + 1, out);
            write_indented_json(item, level + 1, out);
        }
        out += "\n";
        indent(level, out);
        out += "]";
    } else if (v.is_string()) {
        base::json::append_string(out, v.get_ref<const std::string&>());
    } else {
        out += v.dump();
    }
}

Result<std::string, VaultError> serialize_vault_file(const VaultFile& f) {
    if (f.version != 1) return std::unexpected(VaultError::unsupported_version("vault.json", f.version));
    std::string out = "{\n";
    Members top{out, 1};
    top.next("version");
    out += "1";
    top.next("vault_id");
    base::json::append_string(out, f.vault_id.to_string());
    top.next("created_at");
    base::json::append_string(out, format_instant_z(f.created_at));
    top.next("wrapped_dek");
    base::json::append_string(out, encode_sealed_blob(f.wrapped_dek));
    top.next("dek_kcv");
    base::json::append_string(out, f.dek_kcv);
    top.next("protectors");
    if (f.protectors.empty()) {
        out += "[]";
    } else {
        out += "[\n";
        bool first = true;
        for (const auto& e : f.protectors) {
            if (!first) out += ",\n";
            first = false;
            indent(2, out);
            out += "{\n";
            Members m{out, 3};
            m.next("id");
            base::json::append_string(out, e.id.to_string());
            m.next("kind");
            base::json::append_string(out, e.kind.text());
            m.next("created_at");
            base::json::append_string(out, format_instant_z(e.created_at));
            m.next("wrap");
            base::json::append_string(out, base64_encode(e.wrap));
            if (!e.meta.empty()) {
                m.next("meta");
                write_indented_json(nlohmann::json(e.meta), 3, out);
            }
            for (const auto& [k, v] : e.extra) {
                m.next(k);
                write_indented_json(v, 3, out);
            }
            out += "\n";
            indent(2, out);
            out += "}";
        }
        out += "\n  ]";
    }
    for (const auto& [k, v] : f.extra) {
        top.next(k);
        write_indented_json(v, 1, out);
    }
    out += "\n}\n";
    return out;
}

Result<VaultFile, VaultError> parse_vault_file(std::string_view bytes, std::string_view label_view) {
    std::string label(label_view);
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        if (auto p = what.find("] "); what.starts_with("[json.exception") && p != std::string::npos)
            what = what.substr(p + 2);
        return std::unexpected(VaultError::corrupt(label, "not JSON: " + what));
    }
    if (!root.is_object()) return std::unexpected(VaultError::corrupt(label, "not a JSON object"));
    if (!root.contains("version")) return std::unexpected(VaultError::corrupt(label, "no version"));
    const auto& version = root.at("version");
    if (!version.is_number_unsigned() || version.get<std::uint64_t>() != 1)
        return std::unexpected(VaultError::unsupported_version(label, version));
    auto file = decode(root);
    if (!file) return std::unexpected(VaultError::corrupt(label, file.error()));
    auto kcv = base64_decode(file->dek_kcv);
    if (!kcv || kcv->size() != 16)
        return std::unexpected(VaultError::corrupt(label, "dek_kcv is not 16 bytes of base64"));
    for (std::size_t i = 0; i < file->protectors.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (file->protectors[i].id == file->protectors[j].id)
                return std::unexpected(
                    VaultError::corrupt(label, "duplicate protector id " + file->protectors[i].id.to_string()));
    return std::move(*file);
}

}  // namespace orvane::vault
