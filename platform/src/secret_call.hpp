// One libsecret call bounded in time, for the stores that keep secrets in
// the login keyring. Used on the calling thread only; never on a thread that
// runs a GLib main loop of the caller's.
#pragma once

#include <libsecret/secret.h>

#include <chrono>
#include <mutex>

namespace orvane::platform {

struct PendingSecretCall {
    GAsyncResult* result = nullptr;
};

inline void on_secret_call_ready(GObject*, GAsyncResult* result, gpointer data) {
    static_cast<PendingSecretCall*>(data)->result = G_ASYNC_RESULT(g_object_ref(result));
}

inline gboolean on_secret_call_deadline(gpointer cancellable) {
    g_cancellable_cancel(G_CANCELLABLE(cancellable));
    return G_SOURCE_REMOVE;
}

// The main context every keyring call runs on, and the lock that gives it
// to one call at a time (calls nest on one thread). libsecret caches its
// service for the whole process, and the proxies it makes hand their
// clean-up and their signals to the context they were made in: one that
// lives as long as that cache is run again by every later call.
struct KeyringCallContext {
    GMainContext* context;
    std::recursive_mutex turn;
};

inline KeyringCallContext& keyring_call_context() {
    static KeyringCallContext shared{g_main_context_new(), {}};
    return shared;
}

// One libsecret call on the keyring calls' own main context, so it neither
// needs nor disturbs the caller's loop. At the deadline the call is
// cancelled; one that still does not end is abandoned (its state is leaked,
// never touched again).
class BoundedCall {
public:
    explicit BoundedCall(std::chrono::milliseconds timeout)
        : turn_(keyring_call_context().turn), context_(keyring_call_context().context),
          cancellable_(g_cancellable_new()), pending_(new PendingSecretCall), timeout_(timeout) {
        g_main_context_push_thread_default(context_);
    }
    ~BoundedCall() {
        // The finished call may hold the last reference to a proxy, whose
        // clean-up goes to the context: the result is let go first, then the
        // context runs what that queued, and what earlier calls left.
        if (pending_->result) {
            g_object_unref(pending_->result);
            delete pending_;
        }
        while (g_main_context_iteration(context_, FALSE)) {
        }
        g_main_context_pop_thread_default(context_);
        g_object_unref(cancellable_);
    }
    BoundedCall(const BoundedCall&) = delete;
    BoundedCall& operator=(const BoundedCall&) = delete;

    GCancellable* cancellable() const { return cancellable_; }
    gpointer data() const { return pending_; }
    static constexpr GAsyncReadyCallback ready = on_secret_call_ready;

    // The finished call, or null when it was abandoned.
    GAsyncResult* wait() {
        GSource* deadline = g_timeout_source_new(static_cast<guint>(timeout_.count()));
        g_source_set_callback(deadline, on_secret_call_deadline, cancellable_, nullptr);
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
    std::lock_guard<std::recursive_mutex> turn_;
    GMainContext* context_;
    GCancellable* cancellable_;
    PendingSecretCall* pending_;
    std::chrono::milliseconds timeout_;
    bool timed_out_ = false;
};

}  // namespace orvane::platform
