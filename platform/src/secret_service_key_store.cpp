#include <libsecret/secret.h>

#include <cstring>

#include "orvane/platform/user_key_store.hpp"

namespace orvane::platform {

namespace {

constexpr const char* kAttribute = "purpose";
constexpr const char* kPurpose = "user-protection";
constexpr const char* kLabel = "Orvane user protection key";

const SecretSchema* key_schema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "com.orvane.todo.UserProtectionKey";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = kAttribute;
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

struct Pending {
    GAsyncResult* result = nullptr;
};

void on_ready(GObject*, GAsyncResult* result, gpointer data) {
    static_cast<Pending*>(data)->result = G_ASYNC_RESULT(g_object_ref(result));
}

gboolean on_deadline(gpointer cancellable) {
    g_cancellable_cancel(G_CANCELLABLE(cancellable));
    return G_SOURCE_REMOVE;
}

// One libsecret call on a main context of our own, so it neither needs nor
// disturbs the caller's loop. At the deadline the call is cancelled; one that
// still does not end is abandoned (its state is leaked, never touched again).
class BoundedCall {
public:
    explicit BoundedCall(std::chrono::milliseconds timeout)
        : context_(g_main_context_new()), cancellable_(g_cancellable_new()), pending_(new Pending), timeout_(timeout) {
        g_main_context_push_thread_default(context_);
    }
    ~BoundedCall() {
        g_main_context_pop_thread_default(context_);
        if (pending_->result) {
            g_object_unref(pending_->result);
            delete pending_;
        }
        g_object_unref(cancellable_);
        g_main_context_unref(context_);
    }
    BoundedCall(const BoundedCall&) = delete;
    BoundedCall& operator=(const BoundedCall&) = delete;

    GCancellable* cancellable() const { return cancellable_; }
    gpointer data() const { return pending_; }

    // The finished call, or null when it was abandoned.
    GAsyncResult* wait() {
        GSource* deadline = g_timeout_source_new(static_cast<guint>(timeout_.count()));
        g_source_set_callback(deadline, on_deadline, cancellable_, nullptr);
        g_source_attach(deadline, context_);
        GSource* grace = g_timeout_source_new(static_cast<guint>(timeout_.count()) + 2000);
        bool given_up = false;
        g_source_set_callback(
            grace, [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &given_up, nullptr);
        g_source_attach(grace, context_);
        while (!pending_->result && !given_up) g_main_context_iteration(context_, TRUE);
        g_source_destroy(deadline);
        g_source_unref(deadline);
        g_source_destroy(grace);
        g_source_unref(grace);
        timed_out_ = g_cancellable_is_cancelled(cancellable_);
        return pending_->result;
    }
    bool timed_out() const { return timed_out_; }

private:
    GMainContext* context_;
    GCancellable* cancellable_;
    Pending* pending_;
    std::chrono::milliseconds timeout_;
    bool timed_out_ = false;
};

class SecretServiceKeyStore final : public UserKeyStore {
public:
    SecretServiceKeyStore(base::Logger log, std::chrono::milliseconds timeout)
        : log_(std::move(log)), timeout_(timeout) {}

    WrappingKeyStore kind() const override { return WrappingKeyStore::keyring; }

    base::Result<std::optional<base::SecretBuffer>, std::uint32_t> load() override {
        BoundedCall call(timeout_);
        secret_password_lookup(key_schema(), call.cancellable(), on_ready, call.data(), kAttribute, kPurpose,
                               nullptr);
        GAsyncResult* result = call.wait();
        if (!result) return unanswered("lookup", call, nullptr);
        GError* error = nullptr;
        SecretValue* value = secret_password_lookup_binary_finish(result, &error);
        if (error) return unanswered("lookup", call, error);
        if (!value) return std::optional<base::SecretBuffer>();
        gsize size = 0;
        const gchar* bytes = secret_value_get(value, &size);
        std::optional<base::SecretBuffer> key;
        if (size == kWrappingKeyBytes)
            key = base::SecretBuffer::copy_of({reinterpret_cast<const std::uint8_t*>(bytes), size});
        secret_value_unref(value);
        if (!key) {
            log_.warn("keyring holds a wrapping key of the wrong size", {{"size", static_cast<std::uint64_t>(size)}});
            return std::unexpected(status::NTE_BAD_KEY_STATE);
        }
        return key;
    }

    base::Result<base::SecretBuffer, std::uint32_t> store(const base::SecretBuffer& key) override {
        if (key.size() != kWrappingKeyBytes) return std::unexpected(status::E_INVALIDARG);
        BoundedCall call(timeout_);
        SecretValue* value = secret_value_new(reinterpret_cast<const gchar*>(key.data()),
                                              static_cast<gssize>(key.size()), "application/octet-stream");
        secret_password_store_binary(key_schema(), SECRET_COLLECTION_DEFAULT, kLabel, value, call.cancellable(),
                                     on_ready, call.data(), kAttribute, kPurpose, nullptr);
        secret_value_unref(value);
        GAsyncResult* result = call.wait();
        if (!result) return unanswered("store", call, nullptr);
        GError* error = nullptr;
        if (!secret_password_store_finish(result, &error) || error) return unanswered("store", call, error);
        return key.clone();
    }

    base::Result<void, std::uint32_t> remove() override {
        BoundedCall call(timeout_);
        secret_password_clear(key_schema(), call.cancellable(), on_ready, call.data(), kAttribute, kPurpose,
                              nullptr);
        GAsyncResult* result = call.wait();
        if (!result) return unanswered("clear", call, nullptr);
        GError* error = nullptr;
        secret_password_clear_finish(result, &error);
        if (error) return unanswered("clear", call, error);
        return {};
    }

private:
    std::unexpected<std::uint32_t> unanswered(const char* step, const BoundedCall& call, GError* error) const {
        std::string why = error ? error->message : "no answer";
        if (call.timed_out()) why = "timed out";
        // The bus answered that nobody provides the service: no keyring to wait for.
        const bool absent = !call.timed_out() && error &&
                            (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                             g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER));
        if (error) g_error_free(error);
        if (absent) {
            log_.info("no keyring service on the session bus", {{"step", step}, {"reason", why}});
            return std::unexpected(status::NTE_DEVICE_NOT_FOUND);
        }
        log_.info("keyring did not answer", {{"step", step}, {"reason", why}});
        return std::unexpected(status::NTE_DEVICE_NOT_READY);
    }

    base::Logger log_;
    std::chrono::milliseconds timeout_;
};

}  // namespace

std::shared_ptr<UserKeyStore> make_secret_service_key_store(base::Logger log, std::chrono::milliseconds timeout) {
    return std::make_shared<SecretServiceKeyStore>(std::move(log), timeout);
}

}  // namespace orvane::platform
