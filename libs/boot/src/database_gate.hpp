// The boot's one way into the database library: opening orvane.db under the
// vault's data key with the boot's progress reports, and the adapter that
// turns the boot's progress callback into the library's progress sink.
#pragma once

#include <filesystem>

#include "orvane/boot/vault_boot.hpp"
#include "orvane/db/database.hpp"

namespace orvane::boot::detail {

class CallbackSink final : public db::ProgressSink {
public:
    explicit CallbackSink(const ProgressCallback* callback) : callback_(callback) {}
    void report(const db::OpenProgress& p) override {
        if (callback_ && *callback_) (*callback_)(VaultProgress{p.phase, p.step, p.steps, p.percent, p.label});
    }

private:
    const ProgressCallback* callback_;
};

db::DbResult<db::Database> open_database(const std::filesystem::path& path, const vault::Key& dek,
                                         const ProgressCallback& progress, const db::OpenOptions& options);

}  // namespace orvane::boot::detail
