/*
 * Writes an archive as one JSON object made of a format mark, a manifest and the archive itself,
 * and reads such text back. When writing, the manifest is derived from the same archive that
 * follows it, so its counts agree with the data. Reading goes over the text twice: a first pass
 * takes the mark and the format version, and a second takes the full manifest and cuts the archive
 * out as raw text. The archive is not decoded here; the caller gets its JSON text in a
 * SecretString, together with the manifest.
 */
#include "orvane/archive/export_document.hpp"

#include "orvane/base/json/record.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/domain/json_encodings.hpp"

namespace orvane::archive {

namespace json = base::json;

// The counts are filled by position, so their order has to follow the fields of ExportCounts. All
// five are sizes, so a swapped pair would still compile and put wrong numbers in the manifest.
Manifest manifest_of(const LosslessArchive& archive, domain::Timestamp exported_at) {
    return {.format_version = export_format_version,
            .app_version = archive.app_version,
            .exported_at = exported_at,
            .counts = {archive.tasks.size(), archive.lists.size(), archive.tags.size(), archive.completion_log.size(),
                       archive.members.size()}};
}

// The keys written here are the ones read_manifest and read_counts require by name; renaming one
// on this side alone makes new files unreadable.
void write_manifest(json::Writer& w, const Manifest& m) {
    w.begin_object();
    w.member("format_version", m.format_version);
    w.member("app_version", std::string_view(m.app_version));
    w.key("exported_at");
    domain::write_timestamp(w, m.exported_at);
    w.key("counts").begin_object();
    w.member("tasks", m.counts.tasks);
    w.member("lists", m.counts.lists);
    w.member("tags", m.counts.tags);
    w.member("completion_log", m.counts.completion_log);
    w.member("members", m.counts.members);
    w.end_object();
    w.end_object();
}

base::SecretString write_export_document(const LosslessArchive& archive, domain::Timestamp exported_at) {
    std::string out;
    out.reserve(128);
    json::Writer w(out);
    w.begin_object();
    // read_export_document compares this mark before it looks at anything else in the result.
    w.member("format", export_format_mark);
    w.key("manifest");
    write_manifest(w, manifest_of(archive, exported_at));
    w.key("archive");
    write_lossless_archive(w, archive);
    w.end_object();
    // The writer appends to out, so out can be given away only after the last end_object.
    return base::SecretString::take(std::move(out));
}

namespace {

// Holds the version alone, so a manifest whose other fields have changed shape can still be
// recognised as newer.
struct HeadManifest {
    std::uint32_t format_version = 0;
};
struct Head {
    std::string format;
    HeadManifest manifest;
};
// The archive is a view into the text being read, not a copy, so a Raw must not outlive that text.
struct Raw {
    Manifest manifest;
    std::string_view archive;
};

template <class I>
json::ReadResult<I> read_int(json::Reader& r) {
    return r.read_integer<I>();
}

json::ReadResult<HeadManifest> read_head_manifest(json::Reader& r) {
    // The field table is static, so it is built on the first call and reused. The record lists one
    // field and relies on read_record passing over the rest of the manifest.
    static const auto fields = json::record<HeadManifest>({.expected = "struct HeadManifest",
                                                           .array_expected = "struct HeadManifest with 1 element"},
                                                          json::required("format_version", &HeadManifest::format_version,
                                                                         read_int<std::uint32_t>));
    return json::read_record(r, fields);
}

json::ReadResult<ExportCounts> read_counts(json::Reader& r) {
    static const auto fields = json::record<ExportCounts>(
        {.expected = "struct Counts", .array_expected = "struct Counts with 5 elements"},
        json::required("tasks", &ExportCounts::tasks, read_int<std::uint64_t>),
        json::required("lists", &ExportCounts::lists, read_int<std::uint64_t>),
        json::required("tags", &ExportCounts::tags, read_int<std::uint64_t>),
        json::required("completion_log", &ExportCounts::completion_log, read_int<std::uint64_t>),
        json::required("members", &ExportCounts::members, read_int<std::uint64_t>));
    return json::read_record(r, fields);
}

json::ReadResult<Manifest> read_manifest(json::Reader& r) {
    static const auto fields = json::record<Manifest>(
        {.expected = "struct Manifest", .array_expected = "struct Manifest with 4 elements"},
        json::required("format_version", &Manifest::format_version, read_int<std::uint32_t>),
        json::required("app_version", &Manifest::app_version, [](json::Reader& in) { return in.read_string(); }),
        json::required("exported_at", &Manifest::exported_at, domain::read_timestamp),
        json::required("counts", &Manifest::counts, read_counts));
    return json::read_record(r, fields);
}

// Only a text reader can hand back a value's text unparsed.
json::ReadResult<std::string_view> read_raw_text(json::Reader& r) {
    // This check is what makes the downcast below valid: casting any other kind of reader to
    // TextReader would be undefined behaviour.
    if (r.origin() != json::Origin::text) return std::unexpected(r.unexpected("the archive's text"));
    return static_cast<json::TextReader&>(r).skip_value_text();
}

template <class T, class Rec>
std::optional<T> read_whole(std::string_view text, const Rec& fields) {
    json::TextReader r(text);
    auto value = json::read_record(r, fields);
    // finish has to succeed as well as the record, so a good object at the start of the text is
    // not enough by itself.
    if (!value || !r.finish()) return std::nullopt;
    return std::move(*value);
}

}  // namespace

base::Result<ExportDocument, DocumentRefusal> read_export_document(std::string_view text) {
    static const auto head_fields =
        json::record<Head>({.expected = "struct Head", .array_expected = "struct Head with 2 elements"},
                           json::required("format", &Head::format, [](json::Reader& r) { return r.read_string(); }),
                           json::required("manifest", &Head::manifest, read_head_manifest));
    static const auto raw_fields =
        json::record<Raw>({.expected = "struct Raw", .array_expected = "struct Raw with 2 elements"},
                          json::required("manifest", &Raw::manifest, read_manifest),
                          json::required("archive", &Raw::archive, read_raw_text));
    // The order of checks decides the answer. With a version one above export_format_version and a
    // reshaped manifest, the head still reads and the result is newer; reading the full manifest
    // first would fail and report not_orvane.
    auto head = read_whole<Head>(text, head_fields);
    if (!head || head->format != export_format_mark) return std::unexpected(DocumentRefusal::not_orvane);
    // Equal and lower versions go on; the version stays in the returned manifest for the caller to
    // look at.
    if (head->manifest.format_version > export_format_version) return std::unexpected(DocumentRefusal::newer);
    auto raw = read_whole<Raw>(text, raw_fields);
    // The raw text was never read into fields, so its kind is checked here: an archive given as []
    // or a string is refused, while the contents of an object are left to whoever decodes it.
    if (!raw || !raw->archive.starts_with('{')) return std::unexpected(DocumentRefusal::not_orvane);
    // The archive text is copied because the view points into the caller's buffer, which may be
    // gone once this returns.
    return ExportDocument{std::move(raw->manifest), base::SecretString::copy_of(raw->archive)};
}

}  // namespace orvane::archive
