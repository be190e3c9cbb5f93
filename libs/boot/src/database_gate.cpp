#include "database_gate.hpp"

namespace orvane::boot::detail {

namespace {

class CallbackSink final : public db::ProgressSink {
public:
    explicit CallbackSink(const ProgressCallback& callback) : callback_(callback) {}
    void report(const db::OpenProgress& p) override {
        if (callback_) callback_(VaultProgress{p.phase, p.step, p.steps, p.percent, p.label});
    }

private:
    const ProgressCallback& callback_;
};

}  // namespace

db::DbResult<db::Database> open_database(const std::filesystem::path& path, const vault::Key& dek,
                                         const ProgressCallback& progress, const db::OpenOptions& options) {
    CallbackSink sink(progress);
    const db::DataKey key(dek.span());
    return db::Database::open_encrypted(path, key, sink, options);
}

}  // namespace orvane::boot::detail
