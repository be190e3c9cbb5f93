/*
 * Carries wake-ups to the engine and its answers back to other threads. A sync-now takes a
 * numbered ticket, travels through the WakeChannel, and its caller sleeps on the ServedWatch until
 * a turn raises the served number that far. The SyncCenter keeps the one current status under
 * status_mutex_ and sends it to the page under sent_mutex_; the status lock must be released
 * before sending, since sending takes it again. With no engine installed a status goes straight to
 * the page and is not kept.
 */
#include "orvane/sync/engine/engine_handle.hpp"

#include <thread>

namespace orvane::sync {

bool WakeChannel::send(SyncWake wake) {
    std::function<void()> nudge;
    {
        std::lock_guard lock(mutex_);
        if (closed_) return false;
        // A burst of commits waiting unread is one change: the engine reads
        // the time when it takes it, which is after the last of them.
        if (wake.kind == SyncWake::Kind::LocalChange && !queue_.empty() &&
            queue_.back().kind == SyncWake::Kind::LocalChange)
            return true;
        // Only neighbours merge: a local change behind a queued sync-now stays a wake of its own,
        // so the order holds.
        queue_.push_back(wake);
        nudge = nudge_;
    }
    // Called with the mutex released, so a nudge that goes straight on to take from the channel
    // does not block on it.
    if (nudge) nudge();
    return true;
}

// Never waits. Wakes queued before close() are still handed out, so an empty result does not mean
// closed.
std::optional<SyncWake> WakeChannel::try_take() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    SyncWake w = queue_.front();
    queue_.pop_front();
    return w;
}

void WakeChannel::close() {
    std::function<void()> nudge;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        nudge = nudge_;
    }
    if (nudge) nudge();
}

bool WakeChannel::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

void WakeChannel::on_send(std::function<void()> nudge) {
    std::lock_guard lock(mutex_);
    nudge_ = std::move(nudge);
}

// The number only grows; a lower or equal one is ignored and wakes nobody.
void ServedWatch::raise_to(std::uint64_t n) {
    {
        std::lock_guard lock(mutex_);
        if (n <= value_) return;
        value_ = n;
    }
    changed_.notify_all();
}

// The result tests the number alone: close() ends the wait but gives true only if the ticket was
// reached. A zero limit just asks, as turn() does.
bool ServedWatch::wait_at_least(std::uint64_t ticket, std::chrono::steady_clock::duration limit) const {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, limit, [&] { return value_ >= ticket || closed_; });
    return value_ >= ticket;
}

void ServedWatch::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

SyncCenter::SyncCenter(StatusEmitter emit) : emit_(std::move(emit)) {}

bool SyncCenter::install() {
    std::lock_guard lock(install_mutex_);
    if (owned_) return false;
    owned_ = std::make_unique<EngineHandle>();
    // Stored once the handle is fully built, so readers that do not take install_mutex_ never see
    // a half-made one.
    handle_.store(owned_.get());
    return true;
}

bool SyncCenter::send_wake(SyncWake wake) {
    EngineHandle* h = handle();
    if (!h || !h->accepting.load()) return false;
    if (h->wakes.send(wake)) return true;
    h->accepting.store(false);
    return false;
}

SyncStatus SyncCenter::current() const {
    if (!handle()) return SyncStatus{};
    std::lock_guard lock(status_mutex_);
    return status_;
}

void SyncCenter::publish_sync_status(SyncStatus s) {
    s.icloud.reset();
    if (handle()) {
        std::lock_guard lock(status_mutex_);
        // What the link commands put on show survives the engine's reports,
        // and so does how the last link ended.
        if (s.state == SyncState::linking && !s.link) {
            // A link attempt that ended in failure stays on show as it ended
            // until the user asks again: the engine's turns open none meanwhile.
            if (status_.link_ended && status_.state == SyncState::error && !link_armed.load()) return;
            s.link = status_.link;
            // The old error is carried over only if the report brings none and the status shown
            // was linking or an ended link. An error from another state, such as a failed cycle,
            // is not dragged into linking.
            if (!s.error && (status_.state == SyncState::linking || status_.link_ended)) {
                s.error = status_.error;
                s.link_ended = status_.link_ended;
            }
        }
        if (status_.state != s.state) state_changes.fetch_add(1);
        status_ = s;
        start_record_ = false;
    }
    emit_sync_state(s);
}

// The change runs under status_mutex_, so it must not call back into methods that take that lock,
// such as current().
SyncStatus SyncCenter::change_status(const std::function<void(SyncStatus&)>& change) {
    SyncStatus copy;
    if (handle()) {
        std::lock_guard lock(status_mutex_);
        const SyncState before = status_.state;
        change(status_);
        if (status_.state != before) state_changes.fetch_add(1);
        start_record_ = false;
        copy = status_;
    } else {
        change(copy);
    }
    emit_sync_state(copy);
    return copy;
}

SyncStatus SyncCenter::mark_sync_resumed() {
    if (!handle()) {
        SyncStatus s = status_in(SyncState::syncing);
        emit_sync_state(s);
        return s;
    }
    return change_status([](SyncStatus& s) {
        if (s.state != SyncState::off) return;
        s.state = SyncState::syncing;
        s.error.reset();
    });
}

void SyncCenter::mark_signed_in(SyncState next) {
    if (current().state != SyncState::signed_out) return;
    static_cast<void>(change_status([next](SyncStatus& s) {
        // Asked again under the lock, as another thread may have changed the state since the first
        // look.
        if (s.state != SyncState::signed_out) return;
        s.state = next;
        s.error.reset();
    }));
}

void SyncCenter::mark_cycle_running() {
    if (!handle()) return;
    SyncStatus copy;
    {
        std::lock_guard lock(status_mutex_);
        const SyncState state = status_.state;
        // Runs in every cycle, so an error stays on show until a result or pull progress clears
        // it. An off gives way only while start_record_ is still set, that is, before any status
        // was published or changed.
        if (state != SyncState::signed_out && !(state == SyncState::off && start_record_)) return;
        status_.state = SyncState::syncing;
        status_.error.reset();
        start_record_ = false;
        state_changes.fetch_add(1);
        copy = status_;
    }
    emit_sync_state(copy);
}

void SyncCenter::emit_sync_state(const SyncStatus& s) {
    if (!handle()) {
        if (emit_) emit_("sync-state", serialize_sync_status(s));
        return;
    }
    // One at a time, and always the newest: a copy a thread took before
    // another thread's change must not reach the page after that change,
    // which would leave the page showing it until the next one.
    std::lock_guard lock(sent_mutex_);
    // The argument is not what goes out. If one thread sets syncing, another sets error and the
    // first gets here last, both find error, and the second send is dropped as a repeat.
    const SyncStatus latest = current();
    if (last_sent_ && same_for_page(*last_sent_, latest)) return;
    last_sent_ = latest;
    if (emit_) emit_("sync-state", serialize_sync_status(latest));
}

void SyncCenter::set_pull_listener(std::function<void(const PullProgress&)> listener) {
    auto held = listener ? std::make_shared<std::function<void(const PullProgress&)>>(std::move(listener)) : nullptr;
    std::lock_guard lock(listener_mutex_);
    listener_ = std::move(held);
}

void SyncCenter::notify_pull_progress(const PullProgress& progress) {
    clear_error_on_progress();
    std::shared_ptr<std::function<void(const PullProgress&)>> listener;
    {
        std::lock_guard lock(listener_mutex_);
        // Copying the pointer keeps the listener alive through the call even if it is replaced
        // meanwhile, and lets it run without the lock.
        listener = listener_;
    }
    if (listener) (*listener)(progress);
}

void SyncCenter::show_catching_up(std::uint64_t applied) {
    static_cast<void>(change_status([applied](SyncStatus& s) { s.catching_up = applied; }));
}

void SyncCenter::clear_error_on_progress() {
    {
        std::lock_guard lock(status_mutex_);
        // SYNC_REFUSED stays: it stands for parked changes, which pull progress does not resolve.
        if (status_.state != SyncState::error || status_.error == std::optional<std::string>("SYNC_REFUSED")) return;
    }
    static_cast<void>(change_status([](SyncStatus& s) {
        if (s.state != SyncState::error || s.error == std::optional<std::string>("SYNC_REFUSED")) return;
        s.state = SyncState::syncing;
        s.error.reset();
    }));
}

bool SyncCenter::wait_sync_status_change(std::chrono::steady_clock::duration limit) {
    EngineHandle* h = handle();
    if (!h || !h->accepting.load()) return false;
    // The counter goes up before the wake is sent, so the turn that takes the wake reads at least
    // this ticket: from 4 it becomes 5, and that turn can raise served to 5. True means the
    // request was answered, not that the sync succeeded.
    const std::uint64_t ticket = sync_now_requests.fetch_add(1) + 1;
    if (h->accepting.load() && !h->wakes.send({SyncWake::Kind::SyncNow, false, ticket})) h->accepting.store(false);
    return h->served.wait_at_least(ticket, limit);
}

bool SyncCenter::stop_for_erase(std::chrono::milliseconds limit) {
    erase.store(true);
    halt.store(true);
    if (EngineHandle* h = handle()) {
        // Both flags are already up when this wake arrives. It goes to the channel directly,
        // because send_wake refuses once accepting is false.
        h->accepting.store(false);
        // The engine sees the flag at this wake-up and ends.
        static_cast<void>(h->wakes.send(wake_of(SyncWake::Kind::SyncNow)));
    }
    const auto until = std::chrono::steady_clock::now() + limit;
    // Looks every 10 ms. False means a turn was still running at the limit; the flags stay raised
    // either way.
    while (turn_running.load()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace orvane::sync
