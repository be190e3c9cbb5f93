/*
 * Runs the agent bridge: from the stored settings and clients it decides whether the local socket
 * and the HTTP listener are open, and it carries out the commands that switch them and manage
 * agent clients. A command that changes something writes it to the database and calls apply, which
 * brings both listeners in line. Both listeners work through host_, a set of callbacks and shared
 * state filled in by the constructor. Commands that need the user's proof hold client_writes_
 * while they ask; switching off doesn't take that lock, so counters tell a waiting command that it
 * was overtaken.
 */
#include "orvane/bridge/bridge_service.hpp"
#include "setup/forget_thread.hpp"

#include "client_records.hpp"
#include "ops/window_relay.hpp"
#include "read_relay.hpp"
#include "waiting_notice.hpp"
#include "confirm/request_answers.hpp"

#include <unistd.h>

#include <cstdlib>
#include <set>
#include <thread>

#include <sodium.h>

#include "orvane/base/clock_zone.hpp"
#include "orvane/bridge/agent_token.hpp"
#include "orvane/bridge/client_index.hpp"
#include "orvane/bridge/instance_name.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"
#include "orvane/bridge/local_socket.hpp"
#include "orvane/bridge/stdio_proxy.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/runtime.hpp"
#include "orvane/lock/lock_service.hpp"

namespace orvane::bridge {

using namespace detail;

namespace {

// Both switches are stored as text, and only "1" means on. The port is stored as decimal digits,
// and an empty text means that none is saved.
constexpr std::string_view kEnabledKey = "bridge_enabled";
constexpr std::string_view kHttpEnabledKey = "bridge_http_enabled";
constexpr std::string_view kHttpPortKey = "bridge_http_port";
constexpr std::string_view kSandboxOff = "Agent connections are off in a sandbox run. Set ORVANE_BRIDGE=1 to try them.";
constexpr std::string_view kTurnOnFirst =
    "Turn on agent connections first: the HTTP connection works only while they're on.";
constexpr std::string_view kSwitchedOffMeanwhile =
    "Agent connections were switched off meanwhile, so they stay off. Turn them on again if you want them.";
constexpr std::string_view kKeyNotKept =
    "Orvane didn\u2019t keep this agent\u2019s key on this computer, so it can\u2019t show it again. Revoke the agent "
    "and add it again for a new key.";

constexpr std::string_view kNoRuntimeFolder =
    "Orvane has no private folder for its agent connection, because XDG_RUNTIME_DIR wasn't set when it started. Quit "
    "Orvane and start it again from your desktop session (or with XDG_RUNTIME_DIR set).";

// What Settings shows when the HTTP listener cannot start.
constexpr std::string_view kHttpNoFreePort =
    "Orvane couldn't find a free port for its local HTTP connection. Restart your computer, then turn it off and on "
    "again.";
// Used only for a saved port, the address agents may already have been given. A candidate port
// that is taken is simply passed over for the next one.
std::string http_listener_port_taken_text(std::uint16_t port) {
    return "Another program is using port " + std::to_string(port) +
           ", which Orvane's local HTTP connection needs, so it can't start. Your HTTP agents may have sent their keys "
           "to that program: revoke each agent that connects over HTTP and add it again for a new key. Then turn the "
           "HTTP connection off and on again to pick another port (your HTTP agents then need the new address).";
}
std::string http_listener_io_text(std::string_view what) {
    return "Orvane couldn't open its local HTTP connection for agents (" + std::string(what) + ").";
}

// Checks in turn that the read worked, that the key exists and that its value is "1". A failed
// read therefore counts as off.
bool meta_is_one(const db::Database& d, std::string_view key) {
    auto v = d.get_meta(key);
    return v && *v && **v == "1";
}

// A missing argument and one of another type both give nullopt: the text "true" or the number 1 is
// not accepted as a boolean.
std::optional<bool> bool_arg(const nlohmann::json& args, std::string_view key) {
    auto it = args.find(key);
    if (it == args.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

// Trimmed, 1 to 100 scalar values, no control character.
std::optional<std::string> check_client_name(std::string_view name) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    auto from = name.find_first_not_of(blanks);
    if (from == std::string_view::npos) return std::nullopt;
    auto trimmed = name.substr(from, name.find_last_not_of(blanks) - from + 1);
    std::size_t count = 0;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        auto b = static_cast<unsigned char>(trimmed[i]);
        // Counts characters rather than bytes by leaving out UTF-8 continuation bytes, which look
        // like 10xxxxxx. The two bytes C3 A9 (é) count as one.
        if ((b & 0xC0) != 0x80) ++count;
        if (b < 0x20 || b == 0x7F) return std::nullopt;
        // In UTF-8, C2 followed by 80 to 9F is a control character from U+0080 to U+009F. C2 A0,
        // the no-break space, is let through.
        if (b == 0xC2 && i + 1 < trimmed.size() && static_cast<unsigned char>(trimmed[i + 1]) <= 0x9F)
            return std::nullopt;
    }
    if (count == 0 || count > 100) return std::nullopt;
    return std::string(trimmed);
}

// The two ranges are 41000 to 41999 and 42000 to 43999. They don't overlap, so a run with an
// overridden data folder never tries a port of the normal range.
std::uint16_t range_base(bool overridden) { return overridden ? 42000 : 41000; }
std::uint16_t range_size(bool overridden) { return overridden ? 2000 : 1000; }

}  // namespace

// The same socket name gives the same ports in the same order on each call, because the starting
// point comes from the name's SHA-256 digest.
std::vector<std::uint16_t> http_port_candidates(std::string_view socket_name, bool overridden) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(socket_name.data()), socket_name.size());
    const std::uint32_t d = (std::uint32_t{digest[0]} << 24) | (std::uint32_t{digest[1]} << 16) |
                            (std::uint32_t{digest[2]} << 8) | digest[3];
    const auto size = range_size(overridden);
    std::vector<std::uint16_t> ports;
    // Sixteen neighbouring ports, wrapping round inside the range. With a size of 1000 and d %
    // size of 995 they are 41995 to 41999, then 41000 to 41010. Reducing d before adding i keeps
    // the sum from overflowing.
    for (std::uint32_t i = 0; i < 16; ++i)
        ports.push_back(static_cast<std::uint16_t>(range_base(overridden) + (d % size + i) % size));
    return ports;
}

// Reads the saved port leniently: blanks around it and one plus sign are allowed, so " +41007 "
// gives 41007. Anything else gives nullopt, and apply then goes through the candidates as if
// nothing had been saved.
std::optional<std::uint16_t> saved_port_in_range(std::string_view text, bool overridden) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    auto from = text.find_first_not_of(blanks);
    if (from == std::string_view::npos) return std::nullopt;
    text = text.substr(from, text.find_last_not_of(blanks) - from + 1);
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(ch - '0');
        // Testing after each digit keeps value small however long the text is: at most 65535 * 10
        // + 9 before the next test.
        if (value > 65535) return std::nullopt;
    }
    // The upper end is exclusive. A port from the other range is refused too: 42010 counts only
    // when the data folder is overridden.
    if (value < range_base(overridden) || value >= range_base(overridden) + range_size(overridden)) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Wires host_ to this object. The callbacks capture this, so the service must stay at its address
// and outlive whoever calls them; the destructor stops the listeners for that reason.
BridgeService::BridgeService(commands::Context& context, BridgeOptions options)
    : context_(context),
      options_(std::move(options)),
      log_(context.log().with_target("orvane_app_lib::bridge")),
      bad_tokens_(log_),
      zone_name_([] {
          // Built on the first call and then shared by later ones.
          static const base::SystemTimeZoneProvider zones;
          return zones.zone_name();
      }) {
    // Reads running_ at the moment of asking, so a switch takes effect without filling host_
    // again.
    host_.connections_on = [this] { return running_.load(); };
    // A locked context gives no database, and callers have to cope with that at each request for
    // one.
    host_.database = [this]() -> std::optional<db::Database> {
        if (context_.locked()) return std::nullopt;
        return context_.database();
    };
    // The service is reached through two pointers. If either is null, there is no app lock to
    // respect and the answer is false.
    host_.app_lock_on = [this] {
        auto* const* lock = context_.lock_service.get();
        return lock && *lock && (*lock)->is_locked();
    };
    host_.now = [this] { return context_.clock().steady_now(); };
    host_.time_zone = [this] { return zone_name_.at(context_.clock().steady_now()); };
    host_.bad_tokens = &bad_tokens_;
    host_.windows = &windows_;
    host_.touches = &touches_;
    host_.refusals = &refusals_;
    host_.refusals_due = [this](SteadyTime at) { write_refusals_at(at); };
    host_.utc_now = [this] { return context_.clock().now(); };
    // When the options bring their own tools, neither relay is made and both pointers stay null,
    // which is why start and stop test them.
    if (!options_.tools) {
        ops::RelayPage page;
        // False tells the relay that there was no window to send the event to.
        page.emit_all = [this](std::string_view event, std::string payload) {
            auto* windows = context_.desktop().windows;
            if (!windows) return false;
            windows->emit_all(event, std::move(payload));
            return true;
        };
        page.has_windows = [this] { return context_.desktop().windows != nullptr; };
        page.tasks_changed = [this] { context_.reminder_wake.wake(); };
        page.request_waiting = [this](const db::AgentConfirmation& request) {
            notify_request_waiting(context_, request.client_id, log_);
        };
        page.no_thread = [this](std::string_view error) {
            log_.warn("agent bridge: the window won't hear of agent writes", {{"error", std::string(error)}});
        };
        relay_ = std::make_unique<ops::WindowRelay>(std::move(page));
        detail::ReadRelayHooks hooks;
        // Stricter than host_.database: it also gives nothing during an erase, so that read counts
        // aren't written to a database being cleared.
        hooks.database = [this]() -> std::optional<db::Database> {
            if (context_.locked() || context_.erasing()) return std::nullopt;
            return context_.database();
        };
        hooks.now = [this] { return domain::timestamp_now(context_.clock()); };
        hooks.emit_reads = [this] {
            if (auto* windows = context_.desktop().windows) windows->emit_all("bridge-reads", "null");
        };
        reads_ = std::make_unique<detail::ReadRelay>(std::move(hooks), log_.with_target("orvane_app_lib::bridge::seen"));
        // The catalogue is handed the relay and reports reads through reads_, so both are made
        // before it.
        own_tools_ = tools::make_agent_tool_catalogue(
            *relay_, [this](const std::string& client, domain::CivilDate day, std::uint64_t tasks) {
                reads_->noted(client, day, tasks);
            },
            options_.export_keys, &context_.clock(), log_);
    }
    build_forget_thread();
    // This is a plain pointer. Tools from the options belong to the caller and must live as long
    // as the service; its own are held by own_tools_.
    host_.tools = options_.tools ? options_.tools : own_tools_.get();
    host_.log = log_.with_target("orvane_app_lib::bridge::auth");
    host_.sightings = &sightings_;
    host_.connected = [this](const ConnectedClient& client) {
        if (auto* windows = context_.desktop().windows)
            windows->emit_all("bridge-connected", connected_client_payload(client));
    };
}

BridgeService::~BridgeService() {
    {
        // A timer from write_refusals_at may still be pending. Taking the mutex waits for a
        // callback that is already running, and clearing the flag makes later ones do nothing, so
        // none uses host_ after its destruction.
        std::lock_guard lock(alive_->mutex);
        alive_->alive = false;
    }
    stop();
}

// Schedules the writing of ended refusals for the given time without blocking the caller.
void BridgeService::write_refusals_at(SteadyTime at) {
    auto timer = std::make_shared<ipc::asio::steady_timer>(context_.runtime().io(), at);
    // The handler holds the timer itself, which would otherwise be destroyed and cancelled on
    // return. It also shares ownership of alive_, so the flag can still be read after the service
    // is gone.
    timer->async_wait([this, timer, alive = alive_](const boost::system::error_code& error) {
        if (error) return;
        std::lock_guard lock(alive->mutex);
        if (alive->alive) write_ended_refusals(host_);
    });
}

// Outside a sandbox agent connections are always available. Inside one they need ORVANE_BRIDGE to
// be exactly "1"; any other value counts as unset.
bool BridgeService::available() const {
    if (!context_.sandbox()) return true;
    const char* v = std::getenv("ORVANE_BRIDGE");
    return v && std::string_view(v) == "1";
}

void BridgeService::start() {
    // The relays run from the bridge's start, agents or not.
    if (relay_) relay_->start();
    if (reads_) reads_->start();
    auto database = context_.database();
    // Without an open database, or during an erase, only the relays are started and no listener
    // opens.
    if (!database || context_.erasing()) return;
    // A stored "on" is not enough in a sandbox run: available must agree, or running_ stays false
    // and apply opens nothing.
    const bool on = available() && meta_is_one(*database, kEnabledKey);
    running_.store(on);
    log_.info("agent bridge started", {{"on", on}});
    // Leftovers of requests are settled even when the bridge is off, and before apply can open a
    // listener.
    confirm::settle_cut_short_requests(*database, log_);
    // Nullopt names no particular client, whereas revoke_client passes the id of the one that
    // goes.
    forget_in_desktop_apps(*database, std::nullopt);
    apply(*database);
}

void BridgeService::stop() {
    // This must come first. An apply running on another thread then either sees false and opens
    // nothing, or has already opened a listener under the mutex, which the calls below wait for
    // and close.
    running_.store(false);
    if (forget_) forget_->stop();
    stop_http();
    apply_socket(std::nullopt);
    if (reads_) {
        reads_->flush_now();  // nothing while locked: the counts go with the run
        reads_->reset();
    }
    // Used here just to clear the counts of bad tokens. A pause that has already begun isn't
    // shortened by a stop.
    bad_tokens_.note_good_token(BridgeTransport::pipe);
    bad_tokens_.note_good_token(BridgeTransport::http);
    windows_.reset();
    touches_.reset();
}

void BridgeService::stop_and_forget_clients() {
    // The listeners close first, so no agent is served while its record and key are being removed.
    stop();
    std::vector<std::string> ids;
    // The clients, their activity and their waiting requests go from the
    // database first, so that nothing of them outlives the erase.
    if (auto database = context_.database()) {
        // The ids come back from the clearing itself, since afterwards the database can't name the
        // clients whose keys must go. If it fails, ids stays empty and the key removal has only
        // the index to go by.
        if (auto cleared = database->clear_agent_store()) ids = std::move(cleared->client_ids);
        else
            log_.warn("the agent clients could not be removed before the erase",
                      {{"error", std::string(db::db_error_kind(cleared.error()))}});
    }
    // A failure here is logged and not returned, so the caller's erase goes on.
    AgentTokenStore store(*options_.credentials, options_.instance, log_, options_.earlier_credentials);
    if (auto forgot = store.forget_all(options_.index, ids); !forgot)
        log_.warn("agent bridge: agent keys not removed", {{"error", forgot.error().message}});
    log_.info("agent bridge stopped");
}

// Closes the HTTP listener and returns whether the last start failed because another program held
// the saved port. The answer is cleared as it is read, so a caller that needs it later must keep
// it.
bool BridgeService::stop_http() {
    std::lock_guard lock(http_mutex_);
    if (http_) {
        http_->stop();
        http_.reset();
        log_.with_target("orvane_app_lib::bridge::http").info("agent bridge: HTTP listener stopped");
    }
    http_problem_.reset();
    return std::exchange(http_saved_port_taken_, false);
}

// The parameter taken_before carries the answer of an earlier stop_http call, which set_enabled
// makes before it gets here and which has already cleared the flag.
ipc::Outcome<void> BridgeService::switch_http_off(const db::Database& database, bool taken_before) {
    // Raised before anything else, so that a set_http_enabled still waiting for the user's proof
    // finds the number changed and leaves HTTP off.
    http_switched_off_.fetch_add(1);
    // stop_http stands on the left of the "or" so that it runs even when taken_before is already
    // true.
    const bool taken = stop_http() || taken_before;
    if (auto w = database.set_meta(kHttpEnabledKey, "0"); !w) return std::unexpected(db_failure(w.error()));
    // The next start picks a new port instead of meeting the same program.
    if (taken) (void)database.set_meta(kHttpPortKey, "");
    return {};
}

// Opens, keeps or closes the local socket for the given set of active client ids. Nullopt and an
// empty set both close it, as does running_ being false.
void BridgeService::apply_socket(const std::optional<std::set<std::string>>& active) {
    std::lock_guard lock(socket_mutex_);
    if (!active || active->empty() || !running_.load()) {
        if (socket_) {
            socket_->stop();
            socket_.reset();
            log_.info("agent bridge: listener stopped");
        }
        socket_problem_.reset();
        return;
    }
    // A live listener is kept and only the connections of clients outside the set are closed, so
    // adding or revoking one agent doesn't cut off the others.
    if (socket_ && socket_->alive()) {
        if (auto closed = socket_->close_inactive(*active))
            log_.info("agent bridge: connections of inactive clients closed", {{"closed", closed}});
        return;
    }
    // From here on there is either no listener or one that has died, which is dropped before its
    // successor starts.
    socket_.reset();
    // apply comes by after each change, so the warning is logged only if no problem is noted yet.
    if (!options_.socket_folder) {
        // The folder is read once at the program's start.
        if (!socket_problem_) log_.warn("agent bridge: listener not started: XDG_RUNTIME_DIR isn't set");
        socket_problem_ = std::string(kNoRuntimeFolder);
        return;
    }
    auto started = SocketServer::start(*options_.socket_folder, bridge_socket_name(options_.instance, ::getuid()),
                                       host_);
    if (started) {
        socket_ = std::move(*started);
        socket_problem_.reset();
        log_.info("agent bridge: listener started");
        return;
    }
    // A taken name gets its own text, because the user can do something about it. Other failures
    // pass on the message from the socket.
    const bool taken = started.error().failure == SocketFailure::name_taken;
    log_.warn("agent bridge: listener not started", {{"taken", taken}});
    socket_problem_ = taken ? std::string("Another program is using the name Orvane's agent connections need, so they "
                                          "can't start. Restart your computer, then turn agent connections off and "
                                          "on again.")
                            : "Orvane couldn't open its private connection for agents (" + started.error().message +
                                  ").";
}

// Brings both listeners in line with the database. It may be called at any time: live listeners
// stay open, and one that has died is started again. Both need running_ and at least one client
// that isn't suspended; HTTP needs its own switch as well.
void BridgeService::apply(const db::Database& database) {
    auto clients = database.list_api_clients();
    std::set<std::string> active;
    if (clients)
        for (const auto& c : *clients)
            if (!c.suspended_reason) active.insert(c.id);
    // If the client list can't be read, the socket closes, and should_run does the same for HTTP.
    // Nothing stays open for clients that can't be checked.
    apply_socket(clients ? std::optional(active) : std::nullopt);
    // Held through the whole start, so two callers can't open two listeners. A status request
    // waits meanwhile, which can take about half a second when the saved port is busy.
    std::lock_guard lock(http_mutex_);
    const bool should_run = clients && running_.load() && meta_is_one(database, kHttpEnabledKey) && !active.empty();
    if (!should_run) {
        if (http_) {
            http_->stop();
            http_.reset();
            log_.with_target("orvane_app_lib::bridge::http").info("agent bridge: HTTP listener stopped");
        }
        http_problem_.reset();
        return;
    }
    if (http_ && http_->alive()) {
        if (auto closed = http_->close_inactive(active))
            log_.info("agent bridge: HTTP connections of inactive clients closed", {{"closed", closed}});
        return;
    }
    http_.reset();
    std::optional<std::uint16_t> saved;
    if (auto text = database.get_meta(kHttpPortKey); text && *text)
        saved = saved_port_in_range(**text, options_.data_dir_overridden);
    std::optional<std::string> problem;
    bool saved_taken = false;
    // A saved port is the only one tried, because agents have been set up with its address. Moving
    // to another port unasked would cut them off.
    if (saved) {
        const auto began = std::chrono::steady_clock::now();
        for (;;) {
            auto bound = HttpListener::start(context_.runtime(), host_, *saved, options_.http_limits);
            if (bound) {
                http_ = std::move(*bound);
                break;
            }
            if (bound.error().failure != BindFailure::port_taken) {
                problem = http_listener_io_text(bound.error().message);
                break;
            }
            // The port may be busy only briefly, so it is tried for about half a second with
            // pauses of 50 ms. The time is checked after a failed attempt, so there is at least
            // one, and failures other than a taken port end the loop at once.
            if (std::chrono::steady_clock::now() - began >= std::chrono::milliseconds(500)) {
                saved_taken = true;
                problem = http_listener_port_taken_text(*saved);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    } else {
        const auto name = bridge_socket_name(options_.instance, ::getuid());
        // With no usable saved port, the first free candidate wins and is saved for later starts.
        // If saving fails the listener still runs.
        for (auto port : http_port_candidates(name, options_.data_dir_overridden)) {
            auto bound = HttpListener::start(context_.runtime(), host_, port, options_.http_limits);
            if (bound) {
                http_ = std::move(*bound);
                if (auto w = database.set_meta(kHttpPortKey, std::to_string(port)); !w)
                    log_.warn("agent bridge: the HTTP port wasn't saved", {{"error", db::to_string(w.error())}});
                break;
            }
            // Only a taken port leads on to the next candidate; another kind of failure ends the
            // search and is reported.
            if (bound.error().failure != BindFailure::port_taken) {
                problem = http_listener_io_text(bound.error().message);
                break;
            }
        }
        // Reached with neither a listener nor a problem only when all sixteen candidates were
        // taken.
        if (!http_ && !problem)
            problem = std::string(kHttpNoFreePort);
    }
    if (http_) {
        log_.info("agent bridge: HTTP listener started", {{"port", static_cast<int>(http_->port())}});
        http_problem_.reset();
        http_saved_port_taken_ = false;
    } else {
        const bool taken = saved.has_value() && saved_taken;
        log_.warn("agent bridge: HTTP listener not started", {{"taken", taken}});
        http_problem_ = problem;
        // Remembered for switch_http_off, which then empties the saved port. That is how turning
        // HTTP off and on again gets another port, as the problem text promises.
        http_saved_port_taken_ = taken;
    }
}

// Describes the HTTP connection for status. The mutex is held just for copying the listener's
// state and is released before the database is read.
Record BridgeService::http_status(const db::Database& database) {
    std::optional<std::uint16_t> port;
    bool listening = false;
    std::optional<std::string> problem;
    {
        std::lock_guard lock(http_mutex_);
        if (http_ && http_->alive()) {
            listening = true;
            port = http_->port();
        }
        problem = http_problem_;
        // The listener did start but has died since, so its own account replaces the problem noted
        // by apply.
        if (http_ && !listening) problem = http_->problem();
    }
    // While nothing listens, the saved port is reported instead, so the addresses can still be
    // shown. With no saved port either, the port and both URLs are null.
    if (!port)
        if (auto text = database.get_meta(kHttpPortKey); text && *text)
            port = saved_port_in_range(**text, options_.data_dir_overridden);
    auto url = [&](std::string_view path) {
        return port ? Record("http://127.0.0.1:" + std::to_string(*port) + std::string(path)) : Record(nullptr);
    };
    Record out = Record::object();
    out["enabled"] = meta_is_one(database, kHttpEnabledKey);
    out["listening"] = listening;
    out["port"] = port ? Record(*port) : Record(nullptr);
    out["mcp_url"] = url("/mcp");
    out["rest_url"] = url("/v1/");
    out["problem"] = problem ? Record(*problem) : Record(nullptr);
    return out;
}

// Builds the JSON text that the switching commands also return, so their caller sees the state
// after the change. Only a failed read of the clients or of the main switch makes it fail.
ipc::Outcome<std::string> BridgeService::status(const db::Database& database) {
    auto clients = database.list_api_clients();
    if (!clients) return std::unexpected(db_failure(clients.error()));
    auto enabled = database.get_meta(kEnabledKey);
    if (!enabled) return std::unexpected(db_failure(enabled.error()));
    // The last connections come from the activity entries, so they outlive a restart.
    std::map<std::string, LastConnection, std::less<>> stored;
    // The times of the last connections are an extra: if they can't be read, that is logged and
    // the clients are still listed.
    auto read = database.agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
        for (const auto& row : TRY(w.last_connections())) {
            auto at = domain::parse_timestamp_text(row.at);
            // An entry whose time can't be parsed is left out, and the client falls back to its
            // sighting in memory.
            if (!at) continue;
            LastConnection last{std::chrono::system_clock::time_point(std::chrono::milliseconds(at->unix_millis())),
                                std::nullopt};
            // Parsing with exceptions off turns empty or broken text into a discarded value. That
            // isn't an object, so the program simply stays unknown.
            const auto record = nlohmann::json::parse(row.undo_json.value_or(""), nullptr, false);
            if (record.is_object())
                if (auto it = record.find("program"); it != record.end() && it->is_string())
                    last.program = it->get<std::string>();
            stored.emplace(row.client_id, std::move(last));
        }
        return {};
    });
    if (!read)
        log_.warn("agent bridge: last connections not read", {{"error", std::string(db::db_error_kind(read.error()))}});
    Record list = Record::array();
    for (const auto& c : *clients) {
        auto it = stored.find(c.id);
        // A stored connection is preferred. The sighting in memory fills in for clients that have
        // none.
        list.push_back(client_record(c, it != stored.end() ? std::optional(it->second) : sightings_.last(c.id)));
    }
    bool socket_listening = false;
    std::optional<std::string> socket_problem;
    {
        std::lock_guard lock(socket_mutex_);
        socket_listening = socket_ && socket_->alive();
        socket_problem = socket_problem_;
        // As with HTTP, a listener that died after its start reports its own problem.
        if (socket_ && !socket_listening) socket_problem = socket_->problem();
    }
    Record out = Record::object();
    // This is the stored switch, while running is the state in memory. They can differ: in a
    // sandbox run the switch may be on while nothing runs.
    out["enabled"] = *enabled && **enabled == "1";
    out["running"] = running_.load();
    out["available"] = available();
    out["listening"] = socket_listening;
    out["listener_problem"] = socket_problem ? Record(*socket_problem) : Record(nullptr);
    out["http"] = http_status(database);
    out["clients"] = std::move(list);
    return text_of(out);
}

// Switching on needs the user's proof and an allowed run; switching off needs neither and also
// turns off HTTP.
ipc::Outcome<std::string> BridgeService::set_enabled(const db::Database& database, const nlohmann::json& args,
                                                     const commands::ProveUser& prove) {
    auto enabled = bool_arg(args, "enabled");
    if (!enabled) return std::unexpected(arg_failure("bridge_set_enabled", "enabled", "a boolean"));
    if (*enabled) {
        if (!available()) return std::unexpected(text_failure(kSandboxOff));
        std::lock_guard lock(client_writes_);
        // The question to the user can take long, and connections may be switched off meanwhile.
        // If the counter was 3 here and is 4 after the proof, the later wish to switch off wins
        // and nothing is turned on.
        const auto off_before = switched_off_.load();
        if (auto proven = prove("hello-reason-bridge-on"); !proven) return std::unexpected(proven.error());
        if (switched_off_.load() != off_before) return std::unexpected(text_failure(kSwitchedOffMeanwhile));
        // The database comes before running_, so a failed write leaves the bridge off in both
        // places.
        if (auto w = database.set_meta(kEnabledKey, "1"); !w) return std::unexpected(db_failure(w.error()));
        running_.store(true);
    } else {
        // Switching off works the other way round: the counter, running_ and the listeners change
        // before the database, so agents are cut off even if the write then fails.
        switched_off_.fetch_add(1);
        running_.store(false);
        // The HTTP listener goes first, then the socket.
        const bool taken = stop_http();
        apply_socket(std::nullopt);
        // Agents' request windows and last-used times start afresh when
        // connections come back.
        windows_.reset();
        touches_.reset();
        if (auto w = database.set_meta(kEnabledKey, "0"); !w) return std::unexpected(db_failure(w.error()));
        // HTTP gets its own switch turned off too, so turning agent connections on again later
        // doesn't bring HTTP back by itself. The answer of stop_http is passed along because that
        // call has cleared it.
        if (auto off = switch_http_off(database, taken); !off) return std::unexpected(off.error());
    }
    log_.info("agent bridge switched", {{"enabled", *enabled}});
    apply(database);
    return status(database);
}

// Switches only the HTTP connection. It can be turned on only while the bridge itself is on, and
// the proof is asked for only then.
ipc::Outcome<std::string> BridgeService::set_http_enabled(const db::Database& database, const nlohmann::json& args,
                                                          const commands::ProveUser& prove) {
    auto enabled = bool_arg(args, "enabled");
    if (!enabled) return std::unexpected(arg_failure("bridge_set_http_enabled", "enabled", "a boolean"));
    const auto http_log = log_.with_target("orvane_app_lib::bridge::http");
    if (!*enabled) {
        if (auto off = switch_http_off(database); !off) return std::unexpected(off.error());
        http_log.info("agent bridge: HTTP switched", {{"enabled", false}});
    } else {
        if (!available()) return std::unexpected(text_failure(kSandboxOff));
        if (!running_.load()) return std::unexpected(text_failure(kTurnOnFirst));
        // Both the running state and the stored switch must say on. A failed read is reported as
        // an error, not taken for off.
        auto on = database.get_meta(kEnabledKey);
        if (!on) return std::unexpected(db_failure(on.error()));
        if (!*on || **on != "1") return std::unexpected(text_failure(kTurnOnFirst));
        std::lock_guard lock(client_writes_);
        const auto off_before = switched_off_.load();
        // Either switch may be turned off while the user is being asked, so both counters are
        // compared afterwards, along with running_.
        const auto http_off_before = http_switched_off_.load();
        if (auto proven = prove("hello-reason-bridge-http"); !proven) return std::unexpected(proven.error());
        if (switched_off_.load() != off_before || http_switched_off_.load() != http_off_before || !running_.load())
            return std::unexpected(text_failure(kSwitchedOffMeanwhile));
        if (auto w = database.set_meta(kHttpEnabledKey, "1"); !w) return std::unexpected(db_failure(w.error()));
        http_log.info("agent bridge: HTTP switched", {{"enabled", true}});
    }
    apply(database);
    return status(database);
}

// Adds an agent client and returns its key together with the setup for it. The arguments are
// checked before the lock is taken and before the user is asked, so a wrong request costs no
// prompt.
ipc::Outcome<std::string> BridgeService::create_client(const db::Database& database, const nlohmann::json& args,
                                                       const commands::ProveUser& prove) {
    auto id = text_arg(args, "id").value_or("");
    if (check_client_id(id)) return std::unexpected(text_failure(kClientIdRule));
    auto name = check_client_name(text_arg(args, "name").value_or(""));
    if (!name) return std::unexpected(text_failure("Give the connection a name of 1 to 100 characters."));
    // Read access alone is the default, used when permissions is missing or null. A list that is
    // given replaces this set and isn't added to it.
    std::set<db::AgentScope> scopes{db::AgentScope::read};
    if (auto it = args.find("permissions"); it != args.end() && !it->is_null()) {
        if (!it->is_array()) return std::unexpected(arg_failure("bridge_create_client", "permissions", "a list"));
        auto words = scopes_of(*it);
        if (!words) return std::unexpected(words.error());
        scopes = std::move(*words);
    }
    // Stays nullopt when lists is missing or null, which is kept apart from an empty list.
    std::optional<std::vector<base::Uuid>> lists;
    if (auto it = args.find("lists"); it != args.end() && !it->is_null()) {
        auto ids = list_ids_of(*it);
        if (!ids) return std::unexpected(ids.error());
        lists = std::move(*ids);
    }
    Record reply;
    {
        std::lock_guard lock(client_writes_);
        // Looked up before the proof, so a taken id is refused without asking. The lock is held
        // until the insert, so a second create_client can't claim the same id in between.
        auto existing = database.get_api_client(id);
        if (!existing) return std::unexpected(db_failure(existing.error()));
        if (*existing) return std::unexpected(text_failure("A connection with that id already exists."));
        if (auto proven = prove("hello-reason-bridge-connect"); !proven) return std::unexpected(proven.error());
        auto token = new_agent_token();
        if (!token) return std::unexpected(text_failure(kTokenRandomFailed));
        db::ApiClient row;
        row.id = id;
        row.name = *name;
        // The database row gets only the digest. The key itself goes to the credential store and
        // into the reply.
        row.token_hash = token_digest(token->view());
        row.permissions = scopes;
        row.list_allow_list = lists;
        // As the store keeps it, so that the reply matches every later read.
        row.created_at = domain::Timestamp::from_time_point(
            std::chrono::floor<std::chrono::milliseconds>(context_.clock().now()));
        if (auto w = database.insert_api_client(row); !w) return std::unexpected(db_failure(w.error()));
        AgentTokenStore store(*options_.credentials, options_.instance, log_, options_.earlier_credentials);
        // The client exists by now, so a failed save doesn't undo it. The reply says so in stored,
        // and the caller still gets the key once.
        const bool stored = static_cast<bool>(store.save(options_.index, id, token->view()));
        log_.info("agent client created", {{"client", id}, {"stored", stored}});
        auto setup = stdio_launch_spec(id);
        // The snippet AI tools read: every key in alphabetical order, env always there.
        nlohmann::json server = {{"type", "stdio"}, {"command", setup["command"]}, {"args", setup["args"]},
                                 {"env", setup["env"]}};
        Record ordered_setup = Record::object();
        ordered_setup["command"] = setup["command"];
        ordered_setup["args"] = setup["args"];
        ordered_setup["env"] = setup["env"];
        reply = Record::object();
        reply["client"] = client_record(row);
        reply["token"] = std::string(token->view());
        reply["stored"] = stored;
        reply["setup"] = std::move(ordered_setup);
        reply["mcp_servers"] = nlohmann::json{{"mcpServers", {{"orvane-todo", server}}}};
    }
    // Listeners stay closed while there is no active client, so creating the first one may be what
    // opens them.
    apply(database);
    auto text = text_of(reply);
    // get_ref reaches the string inside the JSON rather than a copy, so the wipe hits the memory
    // that held the key. It must come after text_of, which needs the key for the returned text.
    auto& t = reply["token"].get_ref<std::string&>();
    sodium_memzero(t.data(), t.size());
    return text;
}

ipc::Outcome<std::string> BridgeService::list_clients(const db::Database& database) { return status(database); }

// Removes a client for good. It asks for no proof and doesn't take client_writes_, so it also
// works while another command is waiting for the user.
ipc::Outcome<std::string> BridgeService::revoke_client(const db::Database& database, const nlohmann::json& args) {
    // An id no client can have names one that isn't there.
    auto id = text_arg(args, "id").value_or("");
    if (check_client_id(id)) return std::unexpected(text_failure(kClientGone));
    // The row goes first, and with it the digest a key is compared with. Only then are the stored
    // key and the traces in memory removed.
    auto removed = database.delete_api_client(id);
    if (!removed) return std::unexpected(db_failure(removed.error()));
    if (!*removed) return std::unexpected(text_failure(kClientGone));
    // The result of forgetting the key is ignored: the client is already gone from the database,
    // and the command still succeeds.
    AgentTokenStore store(*options_.credentials, options_.instance, log_, options_.earlier_credentials);
    (void)store.forget(options_.index, id);
    windows_.forget_client(id);
    sightings_.forget(id);
    touches_.forget(id);
    // The revoked id is no longer among the active clients, so this closes its open connections,
    // and the listeners too if it was the last one.
    apply(database);
    log_.info("agent client revoked", {{"client", id}});
    forget_in_desktop_apps(database, id);
    // The JSON text for no value.
    return std::string("null");
}

// Lifts a client's suspension after the user's proof, then lets apply count it as active again.
ipc::Outcome<std::string> BridgeService::resume_client(const db::Database& database, const nlohmann::json& args,
                                                       const commands::ProveUser& prove) {
    auto id = text_arg(args, "id").value_or("");
    std::lock_guard lock(client_writes_);
    auto found = database.get_api_client(id);
    if (!found) return std::unexpected(db_failure(found.error()));
    if (!*found) return std::unexpected(text_failure(kClientGone));
    if (!(*found)->suspended_reason) {
        // Nothing to prove, though the listeners are still brought in line.
        apply(database);
        return text_of(client_record(**found));
    }
    if (auto proven = prove("hello-reason-bridge-resume"); !proven) return std::unexpected(proven.error());
    auto resumed = database.resume_api_client(id);
    if (!resumed) return std::unexpected(db_failure(resumed.error()));
    log_.info("agent client resumed", {{"client", id}});
    apply(database);
    // Read again because the row in found still shows the suspension, and because revoke_client
    // may have removed the client while the user was being asked.
    auto again = database.get_api_client(id);
    if (!again) return std::unexpected(db_failure(again.error()));
    if (!*again) return std::unexpected(text_failure(kClientGone));
    return text_of(client_record(**again));
}

// Shows the stored key of one client again. It changes nothing in the database and calls no apply.
ipc::Outcome<std::string> BridgeService::show_http_key(const db::Database& database, const nlohmann::json& args,
                                                       const commands::ProveUser& prove) {
    auto id = text_arg(args, "id").value_or("");
    std::lock_guard lock(client_writes_);
    auto found = database.get_api_client(id);
    if (!found) return std::unexpected(db_failure(found.error()));
    if (!*found) return std::unexpected(text_failure(kClientGone));
    // Refused before the proof, so the user isn't asked for a key that won't be shown.
    if ((*found)->suspended_reason)
        return std::unexpected(
            text_failure("This agent is paused. Review it first; its key is shown once it can connect."));
    if (auto proven = prove("hello-reason-bridge-show-key"); !proven) return std::unexpected(proven.error());
    AgentTokenStore store(*options_.credentials, options_.instance, log_, options_.earlier_credentials);
    auto token = store.read(id);
    // The stored key must still match the client's digest. A missing or unreadable key, or one
    // that belongs to another row, such as an earlier client with the same id, is reported as not
    // kept.
    if (!token || !*token || !digests_equal(token_digest((**token).view()), (*found)->token_hash))
        return std::unexpected(text_failure(kKeyNotKept));
    log_.info("agent client key shown for HTTP", {{"client", id}});
    Record reply = Record::object();
    reply["client_id"] = id;
    reply["token"] = std::string((**token).view());
    auto text = text_of(reply);
    auto& t = reply["token"].get_ref<std::string&>();
    // Wipes the copy in the reply once the text has been built, as create_client does.
    sodium_memzero(t.data(), t.size());
    return text;
}

}  // namespace orvane::bridge
