// The text inside an export file: the mark "orvane-export", a manifest (format
// version, app version, moment of export, record counts) and the whole
// lossless archive; its compact writer and its two-pass reader, which tells
// a newer file from one that is not an export at all. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "orvane/archive/lossless_archive.hpp"
#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::archive {

inline constexpr std::string_view export_format_mark = "orvane-export";
inline constexpr std::uint32_t export_format_version = 1;

struct ExportCounts {
    std::uint64_t tasks = 0;
    std::uint64_t lists = 0;
    std::uint64_t tags = 0;
    std::uint64_t completion_log = 0;
    std::uint64_t members = 0;  // list groups are not counted
    friend bool operator==(const ExportCounts&, const ExportCounts&) = default;
};

struct Manifest {
    std::uint32_t format_version = export_format_version;
    std::string app_version;
    domain::Timestamp exported_at;
    ExportCounts counts;
    friend bool operator==(const Manifest&, const Manifest&) = default;
};

Manifest manifest_of(const LosslessArchive& archive, domain::Timestamp exported_at);
// Writes `manifest` as JSON (the page is sent the same shape).
void write_manifest(base::json::Writer& w, const Manifest& manifest);

// The compact document, `exported_at` being the moment handed in. The plain
// text is wiped when the buffer goes.
base::SecretString write_export_document(const LosslessArchive& archive, domain::Timestamp exported_at);

enum class DocumentRefusal { not_orvane, newer };

struct ExportDocument {
    Manifest manifest;
    // The archive's JSON text as it stood, an object; a copy of its own.
    base::SecretString archive;
};

// Reads the format mark and version first, so a newer file is known as such
// even when the rest follows rules this version does not know.
base::Result<ExportDocument, DocumentRefusal> read_export_document(std::string_view text);

}  // namespace orvane::archive
