// orvane-bench-folder COUNT: fills the data folder ORVANE_DATA_DIR (opened
// or made by the program's own vault boot, so the program opens it after)
// with COUNT tasks the way the program writes them: 200 lists made by the
// store, then each task with its two steps and tags in a unit of work of
// its own, in creation order. The tasks look like two years of use: made
// over the last 730 days, nine in ten finished, 500 tags, a few planned
// ahead. No ANALYZE: the program gathers no statistics. The same seed gives
// the same folder.
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/commands/tasks/task_save.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/platform/dpapi.hpp"
#include "orvane/shell/commands/app_state.hpp"
#include "orvane/shell/commands/state_task_context.hpp"
#include "orvane/shell/start/vault_driver.hpp"
#include "orvane/shell/start/tool_protector.hpp"
#include "orvane/shell/windows/windowless_port.hpp"
#include "orvane/testing/desktop_doubles.hpp"
#include "orvane/vault/dpapi_protector.hpp"
#include "orvane/testing/make_list.hpp"

using namespace orvane;

namespace {

// Boots a vault in the chosen folder, then fills its database through the same write call for each
// task. The order of calls matters: the folder is resolved first, the boot attempt opens the
// database, the lists are made, and only then are tasks written, since each task needs a list id.
// A single random generator runs through lists and tasks, so adding, removing or moving one draw
// changes all the data after it. The first failed write ends the run, leaving the earlier ones in
// the folder.
constexpr std::int64_t kDayMs = 86'400'000;
constexpr int kLists = 200;
constexpr int kTags = 500;

const char* const kWords[] = {"call", "write", "review", "plan", "buy", "fix", "send", "book", "read", "clean",
                              "report", "invoice", "garden", "dentist", "taxes", "slides", "email", "draft",
                              "budget", "meeting", "groceries", "car", "parcel", "letter", "recipe", "trip"};

// Draws with replacement, so a word can repeat within one result; a count of 0 gives an empty
// string.
std::string words(std::mt19937& random, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i) out += ' ';
        out += kWords[random() % std::size(kWords)];
    }
    return out;
}

// Splits milliseconds since the Unix epoch into whole seconds and nanoseconds: 1500 becomes 1 s
// and 500,000,000 ns. The result is dereferenced unchecked, so the value must be one the timestamp
// type accepts.
domain::Timestamp at(std::int64_t ms) { return *domain::Timestamp::from_unix(ms / 1000, (ms % 1000) * 1'000'000); }

}  // namespace

int main(int argc, char** argv) {
    // Text without leading digits parses as 0 and so ends in the usage message, as a missing
    // argument does.
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    if (count <= 0 || !std::getenv("ORVANE_DATA_DIR")) {
        std::cerr << "usage: ORVANE_DATA_DIR=FOLDER orvane-bench-folder COUNT\n";
        return 2;
    }
    auto env = boot::process_environment();
    auto folder = boot::resolve_data_dir(boot::platform_data_folder(env), std::nullopt, env);
    if (!folder) {
        std::cerr << "orvane-bench-folder: ORVANE_DATA_DIR is no usable data folder\n";
        return 2;
    }
    base::SystemClock clock;
    shell::WindowlessPort port;
    // The desktop doubles and the clock are declared before the state, which is handed their
    // addresses, so they are destroyed after it.
    platform::RecordingWindows windows;
    platform::RecordingBrowser browser;
    platform::RecordingNotifier notifier;
    platform::RecordingLaunchAtLogin login;
    platform::RecordingShortcuts shortcuts;
    shell::VaultDriverOptions vault;
    vault.folder = folder;
    vault.bootstrap = shell::tool_device_protector();
    shell::VaultDriver driver(port, std::move(vault));
    shell::InstallationOptions installation;
    installation.data_folder = folder->path;
    installation.desktop = {&windows, &browser, &notifier, &login, &shortcuts};
    shell::AppState state(std::nullopt, clock, base::Logger::null(), std::move(installation));
    state.data_folder.set(folder->path);
    driver.run_boot_attempt(state, folder->path);
    // The boot attempt's result is read here: without an open database this is null and nothing
    // can be written.
    auto db = state.task_context().database();
    if (!db) {
        std::cerr << "orvane-bench-folder: the vault did not open the database\n";
        return 1;
    }

    std::mt19937 random(20261228);
    // The inbox takes index 0 and the made lists follow at 1 to 200; the choice of list for a task
    // relies on this layout.
    std::vector<base::Uuid> lists{commands::tasks::inbox_list_id()};
    for (int i = 0; i < kLists; ++i) {
        // The number keeps list names distinct even when the random word repeats.
        auto made = orvane::testing::make_list(*db, "List " + std::to_string(i + 1) + " " + words(random, 1), "#4a90d9");
        if (!made) {
            std::cerr << "orvane-bench-folder: " << db::to_string(made.error()) << "\n";
            return 1;
        }
        lists.push_back(made->id);
    }
    // Read once before the loop, so all tasks are dated against the same moment and the same local
    // day.
    const std::int64_t now = domain::timestamp_now(clock).unix_millis();
    const std::int64_t first = now - 730 * kDayMs;
    const auto today = domain::local_now(clock, state.task_context().zones()).date;
    std::string hlc;
    for (long i = 0; i < count; ++i) {
        // Made in order over the two years; the newest tenth is mostly open.
        const std::int64_t made_ms = first + (730 * kDayMs) * i / count + random() % 3'600'000;
        const bool finished = random() % 100 < 90;
        domain::Task t;
        t.id = *base::Uuid::new_v4();
        t.title = words(random, 2 + random() % 4) + " " + std::to_string(i);
        if (random() % 3 == 0) t.description = words(random, 6 + random() % 10);
        // One task in five goes to the inbox, the others evenly over the made lists.
        t.list_id = lists[random() % 5 == 0 ? 0 : 1 + random() % kLists];
        t.order_key = "0|hzzzzz:";
        t.device_id = "bench";
        t.version = 1;
        t.created_at = at(made_ms);
        t.updated_at = t.created_at;
        // Each stamp is built from the previous task's, so they form one chain; the first task has
        // no predecessor and passes none.
        hlc = domain::next_hlc_text(hlc.empty() ? std::nullopt : std::optional<std::string_view>(hlc), made_ms);
        t.hlc_timestamp = hlc;
        const int horizon = random() % 10;
        // Out of ten draws, 0 to 2 give today, 3 and 4 upcoming, 5 and 6 later, 7 someday, and 8
        // and 9 inbox.
        t.horizon = horizon < 3 ? domain::Horizon::today : horizon < 5 ? domain::Horizon::upcoming
                  : horizon < 7 ? domain::Horizon::later : horizon < 8 ? domain::Horizon::someday
                                                            : domain::Horizon::inbox;
        // Only upcoming tasks get a date: finished ones 0 to 699 days back, open ones 1 to 60 days
        // ahead.
        if (t.horizon == domain::Horizon::upcoming)
            t.do_date = domain::add_days(today, finished ? -static_cast<int>(random() % 700) : 1 + random() % 60);
        if (finished) {
            t.status = domain::TaskStatus::completed;
            // Completion falls within nine days of creation, capped at now so that a recent task
            // is not finished in the future.
            const std::int64_t done_ms = std::min(now, made_ms + static_cast<std::int64_t>(random() % (9 * kDayMs)));
            t.completed_at = at(done_ms);
            t.updated_at = *t.completed_at;
        }
        for (int s = 0; s < 2; ++s) {
            domain::Subtask step;
            step.id = *base::Uuid::new_v4();
            step.task_id = t.id;
            step.title = words(random, 2);
            // A finished task has both steps done and, through the short circuit, takes no draw
            // here; an open one draws for each step.
            step.is_completed = finished || random() % 2 == 0;
            step.order_index = s;
            step.created_at = t.created_at;
            t.subtasks.push_back(std::move(step));
        }
        std::vector<std::string> tags;
        // Zero, one or two tags; the same tag can be drawn twice.
        for (int n = random() % 3; n > 0; --n) tags.push_back("tag" + std::to_string(random() % kTags));
        db::Database::TaskWrite write{std::move(t), std::move(tags), std::nullopt};
        // Copied out first because the callback moves the whole write away, which also means the
        // callback can supply it only once.
        const auto id = write.task.id;
        auto saved = db->write_task(id, "#888888", [&write](const auto&) { return std::optional(std::move(write)); });
        // Two failures are told apart: an error from the database, and a call that succeeded but
        // wrote no task.
        if (!saved || !*saved) {
            std::cerr << "orvane-bench-folder: task " << i << ": "
                      << (saved ? std::string("not written") : db::to_string(saved.error())) << "\n";
            return 1;
        }
    }
    std::cout << "written " << count << "\n";
    state.runtime().shutdown();
    return 0;
}
