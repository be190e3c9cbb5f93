/*
 * Reads and writes the vault file as JSON. Parsing goes from text to a JSON tree, checks the
 * version, decodes the tree through the record tables and then applies the rules that span fields.
 * Members the tables do not name are kept in extra and written back after the known ones, so a
 * read and rewrite does not lose them. The writer lays the file out by hand in a fixed order, so a
 * field added to a table must also be added to serialize_vault_file.
 */
#include "orvane/vault/vault_file.hpp"

#include <algorithm>
#include <cstring>

#include "orvane/base/json/record.hpp"
#include "orvane/base/json/value.hpp"
#include "orvane/base/json/writer.hpp"

namespace orvane::vault {

namespace {

namespace json = base::json;

const char* kDamaged = "The stored key data is damaged";

void indent(int level, std::string& out) { out.append(static_cast<std::size_t>(level) * 2, ' '); }

void write_member(std::string_view key, int level, std::string& out) {
    indent(level, out);
    base::json::append_string(out, key);
    out += ": ";
}

// Writes the separator before each member except the first, so no trailing comma can appear. After
// next the caller must write exactly one value. It keeps a reference to the output string, which
// must outlive it.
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

// ---- Field readers: the texts are the decoder's messages, carried as the
// Corrupt detail.

json::ReadResult<Instant> read_instant(json::Reader& r) {
    auto text = r.read_str("an RFC 3339 formatted date and time string");
    if (!text) return std::unexpected(std::move(text).error());
    // The date parser's own message is carried on as a JSON error, and so ends up in the Corrupt
    // detail the user may see.
    auto at = parse_datetime_text(*text);
    if (!at) return std::unexpected(json::JsonError::custom(at.error().text()));
    return *at;
}

json::ReadResult<base::Uuid> read_uuid(json::Reader& r) {
    auto text = r.read_str("UUID");
    if (!text) return std::unexpected(std::move(text).error());
    auto id = base::Uuid::parse(*text);
    if (!id) return std::unexpected(json::JsonError::custom(id.error().message()));
    return *id;
}

// Keys the record does not name, with their values as read.
JsonMap extra_members(const nlohmann::json& object, std::span<const std::string_view> known) {
    // With an empty known list this copies the whole object, which is how read_map uses it.
    JsonMap extra;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) extra.emplace(it.key(), it.value());
    return extra;
}

json::ReadResult<JsonMap> read_map(json::Reader& r) {
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    // The kind is checked before anything is consumed, so a wrong type is reported as expecting a
    // map.
    if (*kind != json::Kind::object) return std::unexpected(r.unexpected("a map"));
    auto value = json::read_json_value(r);
    if (!value) return std::unexpected(std::move(value).error());
    return extra_members(*value, {});
}

json::ReadResult<ProtectorKind> read_kind(json::Reader& r) {
    auto text = r.read_str("a protector kind string");
    if (!text) return std::unexpected(std::move(text).error());
    // An unknown kind is not an error here. It becomes ProtectorKind::other with its text kept, so
    // the entry can be written back unchanged.
    return parse_protector_kind(*text);
}

// A value that is not a string and a string that is not base64 both give the same damaged message,
// without saying which it was.
json::ReadResult<Bytes> read_wrap(json::Reader& r) {
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    if (*kind != json::Kind::string) return std::unexpected(json::JsonError::custom(kDamaged));
    auto text = r.read_str("a string");
    if (!text) return std::unexpected(std::move(text).error());
    auto bytes = base64_decode(*text);
    if (!bytes) return std::unexpected(json::JsonError::custom(kDamaged));
    return std::move(*bytes);
}

json::ReadResult<SealedBlob> read_wrapped_dek(json::Reader& r) {
    auto text = r.read_str("a base64 string");
    if (!text) return std::unexpected(std::move(text).error());
    auto blob = decode_sealed_blob(*text);
    if (!blob) return std::unexpected(json::JsonError::custom(blob.error().text()));
    return std::move(*blob);
}

// The version was checked before decoding; this only keeps it in the table.
json::ReadResult<std::uint64_t> read_version(json::Reader& r) { return r.read_integer<std::uint64_t>(); }

// The names listed here also decide what read_entry treats as extra. A member added to the table
// leaves extra and is lost on rewrite unless the writer emits it. A missing meta keeps its default
// and is not an error.
const auto kEntry = json::record<ProtectorEntry>(
    {.expected = "struct ProtectorEntry", .array_expected = {}, .allow_array = false},
    json::required("id", &ProtectorEntry::id, read_uuid),
    json::required("kind", &ProtectorEntry::kind, read_kind),
    json::required("created_at", &ProtectorEntry::created_at, read_instant),
    json::required("wrap", &ProtectorEntry::wrap, read_wrap),
    json::defaulted("meta", &ProtectorEntry::meta, read_map));

json::ReadResult<ProtectorEntry> read_entry(json::Reader& r) {
    auto kind = r.peek();
    if (!kind) return std::unexpected(std::move(kind).error());
    if (*kind != json::Kind::object) return std::unexpected(r.unexpected(kEntry.shape.expected));
    // The entry is read into a tree first because it is needed twice: once to decode the named
    // fields and once to collect the members the table does not know.
    auto value = json::read_json_value(r);
    if (!value) return std::unexpected(std::move(value).error());
    auto entry = json::read_value(*value, [](json::Reader& in) { return json::read_record(in, kEntry); });
    if (!entry) return entry;
    entry->extra = extra_members(*value, kEntry.names);
    return entry;
}

json::ReadResult<std::vector<ProtectorEntry>> read_entries(json::Reader& r) {
    return json::read_list(r, read_entry, "a sequence");
}

// A file without protectors decodes to an empty list, while a missing member of any other name
// listed here is an error.
const auto kVaultFile = json::record<VaultFile>(
    {.expected = "struct VaultFile", .array_expected = {}, .allow_array = false},
    json::required("version", &VaultFile::version, read_version),
    json::required("vault_id", &VaultFile::vault_id, read_uuid),
    json::required("created_at", &VaultFile::created_at, read_instant),
    json::required("wrapped_dek", &VaultFile::wrapped_dek, read_wrapped_dek),
    json::required("dek_kcv", &VaultFile::dek_kcv, json::read_string),
    json::defaulted("protectors", &VaultFile::protectors, read_entries));

// Decodes the fields of the record; the error text is the decoder's message.
Result<VaultFile, std::string> decode(const nlohmann::json& root) {
    auto file = json::read_value(root, [](json::Reader& in) { return json::read_record(in, kVaultFile); });
    if (!file) return std::unexpected(file.error().text());
    // Done after the record is decoded, since the table reads only the members it names.
    file->extra = extra_members(root, kVaultFile.names);
    return std::move(*file);
}

}  // namespace

ProtectorKind ProtectorKind::other(std::string text) {
    ProtectorKind k(Tag::other);
    k.other_ = std::move(text);
    return k;
}

// For Tag::other the view points into this object's own string, so it must not be kept longer than
// the ProtectorKind.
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
    // Compares against text(), so each spelling is defined in one place. A new tag has to be added
    // to this list too, or its text would read back as other. The match is exact: "TPM" becomes
    // other("TPM").
    for (T t : {T::tpm, T::dpapi, T::keychain, T::secret_service, T::recovery, T::passkey})
        if (ProtectorKind(t).text() == text) return ProtectorKind(t);
    return ProtectorKind::other(std::string(text));
}

// The system's wording for the code is looked up now and stored, so text() does not depend on
// later calls.
VaultError VaultError::io(std::string stage, std::string label, int os_code) {
    return {Io{std::move(stage), std::move(label), os_code, std::strerror(os_code)}};
}

// Returns 0 for errors that did not come from the operating system.
int VaultError::os_code() const {
    const Io* io = std::get_if<Io>(&detail);
    return io ? io->os_code : 0;
}

std::string VaultError::text() const {
    struct Texts {
        std::string operator()(const NotFound&) const { return "No vault file found"; }
        std::string operator()(const UnsupportedVersion& e) const {
            // The version is kept as a JSON value because a file may hold something other than a
            // number there; dump shows it as it stood, with quotes if it was a string.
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

// The level is that of the line the value starts on; the caller has already written that line's
// indent. At level 0, {"a": [1]} puts "a" two spaces in, 1 four spaces in, the closing bracket two
// and the closing brace none. Empty containers stay on one line.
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

// Known members come first in a fixed order and extras last. An empty meta is left out, but an
// empty protectors list is still written as [].
Result<std::string, VaultError> serialize_vault_file(const VaultFile& f) {
    // The version is written below as a literal 1, so a file with any other version must be turned
    // away here or it would be relabelled.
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
            // An entry's braces sit at level 2, or four spaces, and its members at level 3, or
            // six. Nested values are therefore written with level 3, the level of the line they
            // begin on.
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
            // These keys are written without checking them against the ones above. Parsing keeps
            // known names out of extra, and code that fills it by hand must do the same to avoid
            // writing a key twice.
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

// Returns a file only after its structure, version, key check length and protector ids have been
// checked. The label is used only to name the source in error messages.
Result<VaultFile, VaultError> parse_vault_file(std::string_view bytes, std::string_view label_view) {
    std::string label(label_view);
    auto parsed = json::parse_value(bytes);
    if (!parsed) return std::unexpected(VaultError::corrupt(label, "not JSON: " + parsed.error().text()));
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) return std::unexpected(VaultError::corrupt(label, "not a JSON object"));
    if (!root.contains("version")) return std::unexpected(VaultError::corrupt(label, "no version"));
    const auto& version = root.at("version");
    // Checked before decoding, so a file of another version is reported as unsupported even if its
    // other members have a different shape. The type test comes first because get would throw on a
    // string; "1" in quotes and -1 are both refused.
    if (!version.is_number_unsigned() || version.get<std::uint64_t>() != 1)
        return std::unexpected(VaultError::unsupported_version(label, version));
    auto file = decode(root);
    if (!file) return std::unexpected(VaultError::corrupt(label, file.error()));
    // Decoded only to check its length. The field keeps its base64 text, which the writer later
    // puts back as it was.
    auto kcv = base64_decode(file->dek_kcv);
    if (!kcv || kcv->size() != 16)
        return std::unexpected(VaultError::corrupt(label, "dek_kcv is not 16 bytes of base64"));
    // Compares each entry with those before it, so an id shared by the first and third entries is
    // found when i is 2 and j is 0. The quadratic cost suits a short list.
    for (std::size_t i = 0; i < file->protectors.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (file->protectors[i].id == file->protectors[j].id)
                return std::unexpected(
                    VaultError::corrupt(label, "duplicate protector id " + file->protectors[i].id.to_string()));
    return std::move(*file);
}

namespace {

// One body serves const and mutable files, with the pointer type following the argument. The index
// inside decltype is not evaluated, so an empty list is fine and gives null.
template <class File>
auto newest_recovery_of(File& file) -> decltype(&file.protectors[0]) {
    decltype(&file.protectors[0]) best = nullptr;
    // Equal times go to the later entry. With recovery entries created at 10, 20 and 20, the third
    // is chosen, because 20 is not less than 20.
    for (auto& e : file.protectors)
        if (e.kind.tag() == ProtectorKind::Tag::recovery && (!best || !(e.created_at < best->created_at))) best = &e;
    return best;
}

}  // namespace

// The pointer refers to an element of file.protectors, so adding or removing entries can
// invalidate it. It is null when there is no recovery entry.
const ProtectorEntry* newest_recovery_entry(const VaultFile& file) { return newest_recovery_of(file); }
ProtectorEntry* newest_recovery_entry(VaultFile& file) { return newest_recovery_of(file); }

// Looks only at the newest recovery entry, so a mark on an older kit does not carry over to its
// replacement. Presence of the key is what counts; its value is not read.
bool recovery_kit_verified(const VaultFile& file) {
    const auto* kit = newest_recovery_entry(file);
    return kit && kit->meta.contains(std::string(recovery_verified_key));
}

}  // namespace orvane::vault
