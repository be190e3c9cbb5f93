/*
 * Keeps the migration's progress record as a small JSON document that is replaced whole on each
 * write, so a reader finds either the previous step or the new one. Writing goes through
 * serialize_migration_state, a flushed temporary file and a rename. Reading runs
 * parse_migration_state and then checks that the record belongs to the files at hand. A record
 * that fails either test is moved to quarantine and reported as absent, while a genuine read
 * failure is returned as an error.
 */
#include "upkeep/migration_state.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <nlohmann/json.hpp>

#include "orvane/base/files.hpp"
#include "orvane/base/json/unique_keys.hpp"
#include "upkeep/backup_files.hpp"

namespace orvane::db {

namespace {

// The replace handler turns invalid UTF-8 into U+FFFD. With the library's default strict handler,
// dump would throw on such a path.
std::string json_string(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Compares against migration_step_text, so reading and writing share one spelling. The match is
// case-sensitive: "exported" is accepted, the log label "Exported" is not. A new step must be
// added to this list as well as to the switch, or its own record would be rejected on reading.
std::optional<MigrationStep> step_of(const nlohmann::json& v) {
    if (!v.is_string()) return std::nullopt;
    const auto& s = v.get_ref<const std::string&>();
    for (auto step : {MigrationStep::exported, MigrationStep::verified, MigrationStep::swapped, MigrationStep::cleaned})
        if (s == migration_step_text(step)) return step;
    return std::nullopt;
}

}  // namespace

std::string migration_step_text(MigrationStep step) {
    switch (step) {
        case MigrationStep::exported: return "exported";
        case MigrationStep::verified: return "verified";
        case MigrationStep::swapped: return "swapped";
        case MigrationStep::cleaned: return "cleaned";
    }
    return "exported";
}

// Uppercases the first letter by ASCII arithmetic, 'e' - 'a' + 'A' giving 'E'. This relies on each
// step text being non-empty and starting with a lowercase letter.
std::string migration_step_label(MigrationStep step) {
    std::string s = migration_step_text(step);
    s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// Assembled by hand because nlohmann::json sorts object keys by default, which would lose the
// record order. Only the strings pass through the library, for quoting and escaping.
std::string serialize_migration_state(const MigrationState& state) {
    std::string out = "{\n  \"format\": " + std::to_string(state.format) + ",\n  \"step\": " +
                      json_string(migration_step_text(state.step)) + ",\n  \"source\": " + json_string(state.source) +
                      ",\n  \"dest\": " + json_string(state.dest) + ",\n  \"pending_delete\": ";
    if (state.pending_delete.empty()) {
        out += "[]";
    } else {
        out += "[";
        // The first element gets no comma, so names a and b give "[", then "a", and "b" on lines
        // indented by four spaces, then "]" indented by two.
        for (std::size_t i = 0; i < state.pending_delete.size(); ++i)
            out += (i ? ",\n    " : "\n    ") + json_string(state.pending_delete[i]);
        out += "\n  ]";
    }
    return out + "\n}";
}

// Both layouts are reduced to the same five pointers, so the type checks below are written once.
// Unknown object keys are ignored, but an array must have exactly four or five elements.
std::optional<MigrationState> parse_migration_state(std::string_view text) {
    auto value = base::json::parse_without_repeats(text);
    if (!value) return std::nullopt;
    const nlohmann::json *format = nullptr, *step = nullptr, *source = nullptr, *dest = nullptr, *pending = nullptr;
    if (value->is_object()) {
        auto at = [&](const char* key) -> const nlohmann::json* {
            auto it = value->find(key);
            return it == value->end() ? nullptr : &*it;
        };
        format = at("format");
        step = at("step");
        source = at("source");
        dest = at("dest");
        pending = at("pending_delete");
    } else if (value->is_array() && (value->size() == 4 || value->size() == 5)) {
        format = &(*value)[0];
        step = &(*value)[1];
        source = &(*value)[2];
        dest = &(*value)[3];
        if (value->size() == 5) pending = &(*value)[4];
    } else {
        return std::nullopt;
    }
    if (!format || !step || !source || !dest) return std::nullopt;
    // The library stores a non-negative integer as unsigned, so -1, 1.0 and "1" all fail here. The
    // upper bound keeps the narrowing to 32 bits below from wrapping: 4294967297 would otherwise
    // become format 1.
    if (!format->is_number_unsigned() || format->get<std::uint64_t>() > 0xffffffffu) return std::nullopt;
    auto parsed_step = step_of(*step);
    if (!parsed_step || !source->is_string() || !dest->is_string()) return std::nullopt;
    MigrationState out;
    out.format = static_cast<std::uint32_t>(format->get<std::uint64_t>());
    out.step = *parsed_step;
    out.source = source->get<std::string>();
    out.dest = dest->get<std::string>();
    // The list may be left out, which gives an empty pending_delete. If present it must be an
    // array of strings; an explicit null is rejected.
    if (pending) {
        if (!pending->is_array()) return std::nullopt;
        for (const auto& name : *pending) {
            if (!name.is_string()) return std::nullopt;
            out.pending_delete.push_back(name.get<std::string>());
        }
    }
    return out;
}

// The record under its real name is untouched until the rename, so a failure before that leaves
// the previous step in force. Returns the state just written.
DbResult<MigrationState> write_migration_state(const MigrationFiles& files, const MigrationState& state,
                                               const base::RetryPolicy& policy, const base::Logger& log) {
    const std::string bytes = serialize_migration_state(state);
    auto temp = files.data_folder / "migration.json.tmp";
    // O_TRUNC discards whatever an interrupted write left in the temporary file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return std::unexpected(io_error_named("writing migration.json", errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so it is reported as EIO; retrying it could loop
        // forever.
        if (n <= 0) {
            const int code = n < 0 ? errno : EIO;
            ::close(fd);
            return std::unexpected(io_error_named("writing migration.json", code));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        // Saved before close, which may overwrite errno.
        const int code = errno;
        ::close(fd);
        return std::unexpected(io_error_named("syncing migration.json", code));
    }
    ::close(fd);
    // Must come after the fsync: renaming first could leave the final name pointing at incomplete
    // contents after a power loss.
    if (const int code = rename_retrying_any(temp, files.state, policy); code != 0)
        return std::unexpected(io_error_named("replacing migration.json", code));
    (void)base::sync_folder(files.data_folder);
    log.info("Plaintext migration step recorded", {{"step", migration_step_label(state.step)}});
    return state;
}

DbResult<void> delete_migration_state(const MigrationFiles& files, const base::RetryPolicy& policy) {
    if (const int code = remove_retrying_any(files.state, policy); code != 0)
        return std::unexpected(io_error_named("deleting migration.json", code));
    if (const int code = remove_retrying_any(files.data_folder / "migration.json.tmp", policy); code != 0)
        return std::unexpected(io_error_named("deleting migration.json.tmp", code));
    return {};
}

DbResult<void> quarantine_file(const std::filesystem::path& data_folder, const std::filesystem::path& file,
                               const base::RetryPolicy& policy) {
    const auto folder = data_folder / "quarantine";
    if (auto made = base::create_folders(folder); !made)
        return std::unexpected(io_error_named("creating the quarantine folder", made.error().os_code));
    // A path ending in a separator has no file name, so "file" stands in for it. Otherwise
    // migration.json becomes "migration.json." followed by the stamp.
    const std::string name = file.has_filename() ? file.filename().string() : std::string("file");
    const auto target = folder / (name + "." + utc_file_stamp(std::chrono::system_clock::now()));
    if (const int code = rename_retrying_any(file, target, policy); code != 0)
        return std::unexpected(io_error_named("quarantining a file", code));
    return {};
}

DbResult<std::optional<MigrationState>> read_migration_state(const MigrationFiles& files, std::string_view source,
                                                             std::string_view dest, const base::RetryPolicy& policy,
                                                             const base::Logger& log) {
    auto bytes = base::read_file(files.state);
    if (!bytes) {
        // Only a missing file counts as "no migration recorded". Other read errors are passed on,
        // so that a caller doesn't mistake an unreadable record for a fresh start.
        if (bytes.error().kind == base::Error::Kind::not_found || bytes.error().os_code == ENOENT)
            return std::optional<MigrationState>{};
        return std::unexpected(io_error_named("reading migration.json", bytes.error().os_code));
    }
    auto state = parse_migration_state(*bytes);
    // Format 1 is the only one accepted, and both names must match exactly. A well-formed record
    // for another source or destination is handled like a malformed one.
    if (state && state->format == 1 && state->source == source && state->dest == dest) return state;
    log.warn("migration.json is unreadable or for other files; moving it to quarantine");
    // If the move fails, its error is returned instead of "none", so "none" means that no record
    // is left under the real name.
    TRY(quarantine_file(files.data_folder, files.state, policy));
    return std::optional<MigrationState>{};
}

}  // namespace orvane::db
