#include "keyring_unlock.hpp"

#include <libsecret/secret.h>

#include <atomic>
#include <system_error>
#include <utility>

namespace orvane::platform {

struct KeyringUnlock::Run {
    GMainContext* context = g_main_context_new();
    std::atomic<bool> stop{false};
    GAsyncResult* result = nullptr;
    // The keyring that shows the prompt left the bus.
    bool vanished = false;
};

KeyringUnlock::~KeyringUnlock() {
    {
        std::lock_guard lock(mutex_);
        if (run_) {
            run_->stop = true;
            g_main_context_wakeup(run_->context);
        }
    }
    if (thread_.joinable()) thread_.join();
}

KeyringUnlock::Answer KeyringUnlock::ask(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (!pending_) {
        if (thread_.joinable()) {
            lock.unlock();
            thread_.join();
            lock.lock();
        }
        pending_ = true;
        answer_.reset();
        run_ = new Run;
        log_.info("keyring asked to unlock", {});
        try {
            thread_ = std::thread([this, run = run_] { this->run(run); });
        } catch (const std::system_error&) {
            delete std::exchange(run_, nullptr);
            pending_ = false;
            log_.warn("no thread for the keyring's unlock", {});
            return Answer::refused;
        }
    } else {
        log_.info("keyring's unlock prompt is still open; its answer is awaited", {});
    }
    ++waiters_;
    answered_.wait_for(lock, wait, [this] { return !pending_; });
    --waiters_;
    if (pending_) return Answer::waiting;
    return *answer_;
}

void KeyringUnlock::finish(Answer answer) {
    bool late = false;
    {
        std::lock_guard lock(mutex_);
        pending_ = false;
        answer_ = answer;
        run_ = nullptr;
        late = waiters_ == 0;
    }
    answered_.notify_all();
    if (late && answer == Answer::unlocked && answered_late_) answered_late_();
}

void KeyringUnlock::run(Run* run) {
    g_main_context_push_thread_default(run->context);
    auto ready = [](GObject*, GAsyncResult* result, gpointer data) {
        static_cast<Run*>(data)->result = G_ASYNC_RESULT(g_object_ref(result));
    };
    // Null once this object goes: the call is abandoned, its state leaked.
    auto wait = [run]() -> GAsyncResult* {
        while (!run->result && !run->stop && !run->vanished) g_main_context_iteration(run->context, TRUE);
        return run->stop || !run->result ? nullptr : std::exchange(run->result, nullptr);
    };
    auto abandon = [run] { g_main_context_pop_thread_default(run->context); };
    auto end = [this, run](Answer answer) {
        // The service and the name watch, let go by now, handed their
        // subscriptions' clean-up to this context: it runs before it goes.
        while (g_main_context_iteration(run->context, FALSE)) {
        }
        g_main_context_pop_thread_default(run->context);
        g_main_context_unref(run->context);
        delete run;
        finish(answer);
    };

    // A service of its own: the shared one is dropped and made again by the
    // other calls while this one waits.
    secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, ready, run);
    GAsyncResult* result = wait();
    if (!result) return abandon();
    GError* error = nullptr;
    SecretService* service = secret_service_open_finish(result, &error);
    g_object_unref(result);
    if (!service) {
        log_.info("keyring's unlock found no service", {{"reason", std::string(error ? error->message : "none")}});
        g_clear_error(&error);
        return end(Answer::refused);
    }
    GList* locked = nullptr;
    GList* all = secret_service_get_collections(service);
    for (GList* at = all; at; at = at->next)
        if (secret_collection_get_locked(SECRET_COLLECTION(at->data))) locked = g_list_append(locked, at->data);
    if (!locked) {
        g_list_free_full(all, g_object_unref);
        g_object_unref(service);
        return end(Answer::unlocked);
    }
    // A keyring that ends while its prompt is open never answers it: the
    // next ask reaches the one that takes its place.
    const guint watch = g_bus_watch_name_on_connection(
        g_dbus_proxy_get_connection(G_DBUS_PROXY(service)), g_dbus_proxy_get_name(G_DBUS_PROXY(service)),
        G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
        [](GDBusConnection*, const gchar*, gpointer data) { static_cast<Run*>(data)->vanished = true; }, run, nullptr);
    secret_service_unlock(service, locked, nullptr, ready, run);
    g_list_free(locked);
    result = wait();
    g_bus_unwatch_name(watch);
    if (!result && run->vanished && !run->stop) {
        // The call is abandoned with its state, as at the stop.
        log_.info("keyring went away while its unlock prompt was open", {});
        g_list_free_full(all, g_object_unref);
        g_object_unref(service);
        abandon();
        return finish(Answer::refused);
    }
    if (!result) return abandon();
    GList* opened = nullptr;
    const gint count = secret_service_unlock_finish(service, result, &opened, &error);
    g_object_unref(result);
    g_list_free_full(opened, g_object_unref);
    g_list_free_full(all, g_object_unref);
    g_object_unref(service);
    // A dismissed prompt unlocks nothing and says no more.
    const bool unlocked = !error && count > 0;
    log_.info("keyring's unlock answered", {{"unlocked", unlocked}, {"reason", std::string(error ? error->message : "none")}});
    g_clear_error(&error);
    end(unlocked ? Answer::unlocked : Answer::refused);
}

}  // namespace orvane::platform
