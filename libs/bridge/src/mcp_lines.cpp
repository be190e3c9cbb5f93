#include "orvane/bridge/mcp_lines.hpp"

#include <memory>

#include <sodium.h>

#include "orvane/bridge/agent_json.hpp"

namespace orvane::bridge {

// Gives the id only for a tools/call of one of the two import tools. A notification has no id and
// so gives nothing.
std::optional<nlohmann::json> import_call_id(std::string_view text) {
    const auto msg = parse_agent_json(text);
    if (!msg.is_object()) return std::nullopt;
    const auto method = msg.find("method");
    const auto id = msg.find("id");
    const auto params = msg.find("params");
    if (method == msg.end() || *method != "tools/call" || id == msg.end() || params == msg.end() ||
        !params->is_object())
        return std::nullopt;
    const auto name = params->find("name");
    if (name == params->end() || !(*name == "preview_import" || *name == "import_tasks")) return std::nullopt;
    if (!(id->is_string() || id->is_number_integer() || id->is_number_unsigned())) return std::nullopt;
    return *id;
}

namespace {

// Reads the top of a JSON object that may be cut short: its "id",
// "method" and "params"."name", wherever they come before the cut.
class CallHead final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Empty until found. If a key is repeated, the last fitting value wins.
    std::optional<nlohmann::json> id;
    std::optional<std::string> method, name;

    bool null() override { return value(nullptr); }
    bool boolean(bool v) override { return value(v); }
    bool number_integer(number_integer_t v) override { return value(v); }
    bool number_unsigned(number_unsigned_t v) override { return value(v); }
    bool number_float(number_float_t v, const string_t&) override { return value(v); }
    bool string(string_t& v) override { return value(v); }
    bool binary(binary_t&) override { return value(nullptr); }
    bool start_object(std::size_t) override {
        // Only an object opened directly in the top one, under "params", counts. The key is
        // cleared below so that it isn't taken for a key of the inner object.
        if (depth_ == 1) in_params_ = key_ == "params";
        ++depth_;
        key_.clear();
        return true;
    }
    bool end_object() override {
        --depth_;
        if (depth_ == 1) in_params_ = false;
        key_.clear();
        return true;
    }
    bool start_array(std::size_t) override {
        // A batch, or an array at the top, isn't the one call looked for.
        if (depth_ == 0) return false;
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        key_.clear();
        return true;
    }
    bool key(string_t& k) override {
        key_ = k;
        return true;
    }
    // Returning false ends the parse without an exception; what was found before the cut stays in
    // the members.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // The depth tells equal keys apart. In
    // {"params":{"name":"import_tasks","arguments":{"name":"x"}}} the first name is at depth 2 and
    // is taken, the second at depth 3 and is ignored.
    bool value(const nlohmann::json& v) {
        if (depth_ == 1 && key_ == "id" && (v.is_string() || v.is_number_integer() || v.is_number_unsigned())) id = v;
        if (depth_ == 1 && key_ == "method" && v.is_string()) method = v.get<std::string>();
        if (depth_ == 2 && in_params_ && key_ == "name" && v.is_string()) name = v.get<std::string>();
        key_.clear();
        return true;
    }
    // 1 within the top object, 2 within an object or array that is one of its members.
    int depth_ = 0;
    bool in_params_ = false;
    std::string key_;
};

}  // namespace

// The parse result is ignored because cut text is expected to end in an error; what counts is that
// id, method and name came before the cut. The call returned keeps the id and the tool's name but
// has empty arguments.
std::optional<std::string> import_call_stand_in(std::string_view first_bytes) {
    CallHead head;
    (void)nlohmann::json::sax_parse(first_bytes.begin(), first_bytes.end(), &head,
                                    nlohmann::json::input_format_t::json, false);
    if (!head.id || head.method != "tools/call" || !(head.name == "preview_import" || head.name == "import_tasks"))
        return std::nullopt;
    return nlohmann::json{{"jsonrpc", "2.0"},
                          {"id", *head.id},
                          {"method", "tools/call"},
                          {"params", {{"name", *head.name}, {"arguments", nlohmann::json::object()}}}}
        .dump();
}

// Time only moves forward: an earlier time from another thread doesn't replace a later one.
void LastActivity::touch(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (now > at_) at_ = now;
}

LastActivity::Clock::time_point LastActivity::at() const {
    std::lock_guard lock(mutex_);
    return at_;
}

LargeLinePermit& LargeLinePermit::operator=(LargeLinePermit&& o) noexcept {
    if (this != &o) {
        // The permit held so far is given back first; overwriting its callback would lose it.
        release();
        give_back_ = std::exchange(o.give_back_, nullptr);
    }
    return *this;
}

void LargeLinePermit::release() {
    // The callback is taken out before it runs, so a second release does nothing.
    if (auto f = std::exchange(give_back_, nullptr)) f();
}

BlockingSlots& large_line_slots() {
    // One set of slots for the whole process, made on first use.
    static BlockingSlots slots(kLargeLinePermits);
    return slots;
}

LargeLinePermit large_line_permit(BlockingSlots::Slot slot) {
    // An empty slot becomes an empty permit, which feed() takes as a sign to wait.
    if (!slot) return {};
    // The shared pointer lets the callback be copied without copying the slot.
    auto held = std::make_shared<BlockingSlots::Slot>(std::move(slot));
    return LargeLinePermit([held] { held->release(); });
}

void McpLineCutter::wipe_buffer() {
    // A plain memset just before the memory is freed may be optimised away; sodium_memzero isn't.
    // The swap then gives up the buffer, which clear() would keep.
    if (!line_.empty()) sodium_memzero(line_.data(), line_.size());
    std::string().swap(line_);
}

void McpLineCutter::complete(Clock::time_point now, std::vector<McpLine>& out) {
    activity_.touch(now);
    // Lines may end in "\r\n"; feed() has cut off only the "\n".
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    McpLine line;
    if (permit_) {
        // The large line has arrived in full, so its deadline no longer applies.
        deadline_.reset();
        // Only an import call may keep the permit, and only it is passed on.
        if (!import_call_id(line_)) {
            wipe_buffer();
            permit_.release();
            return;
        }
        line.permit = std::move(permit_);
    }
    line.text = std::move(line_);
    // A moved-from string has no promised content, so it's emptied for the next line.
    line_.clear();
    out.push_back(std::move(line));
}

// Returns how many bytes were used. That is fewer than given only while waiting for a permit, and
// the caller must then offer the rest again.
std::size_t McpLineCutter::feed(std::string_view bytes, Clock::time_point now, std::vector<McpLine>& out) {
    std::size_t used = 0;
    waiting_ = false;
    while (used < bytes.size()) {
        const auto rest = bytes.substr(used);
        const auto nl = rest.find('\n');
        const auto part = rest.substr(0, nl);
        const bool ends = nl != std::string_view::npos;
        if (discarding_) {
            used += part.size() + (ends ? 1 : 0);
            if (ends) {
                discarding_ = false;
                permit_.release();
                deadline_.reset();
                activity_.touch(now);
                if (auto stand_in = std::exchange(stand_in_, std::nullopt)) out.push_back({std::move(*stand_in), {}});
            }
            continue;
        }
        // The size is worked out before anything is appended, so line_ never outgrows a limit
        // first.
        const auto size = line_.size() + part.size();
        if (size > kLineLimit && !permit_) {
            // There are three outcomes: no value means the line is skipped, an empty permit means
            // wait, and a held one lets the line grow.
            auto taken = take_permit_ ? take_permit_() : std::nullopt;
            if (!taken) {
                // Skipped, the line still has its deadline: a client can't
                // stall in it for the whole idle time.
                if (answer_skipped_) {
                    // Tops line_ up to the limit and no further: with a limit of 100, 90 bytes
                    // held and a part of 30, it adds 10.
                    line_.append(part.substr(0, kLineLimit - std::min(kLineLimit, line_.size())));
                    stand_in_ = import_call_stand_in(line_);
                }
                wipe_buffer();
                discarding_ = true;
                deadline_ = now + kLargeLineDeadline;
                continue;
            }
            permit_ = std::move(*taken);
            if (!permit_) {
                // Nothing of this part has been used, so the next call finds the same state and
                // asks for a permit again.
                waiting_ = true;
                return used;
            }
            deadline_ = now + kLargeLineDeadline;
        }
        if (size > kLargeLineLimit) {
            // The permit and its deadline are kept until the newline, while the rest of the line
            // is being skipped.
            wipe_buffer();
            discarding_ = true;
            continue;  // the same bytes are skipped as discarded
        }
        line_.append(part);
        used += part.size() + (ends ? 1 : 0);
        if (ends) complete(now, out);
    }
    return used;
}

std::optional<McpLine> McpLineCutter::finish(Clock::time_point now) {
    if (discarding_ || line_.empty()) {
        wipe_buffer();
        permit_.release();
        if (auto stand_in = std::exchange(stand_in_, std::nullopt)) return McpLine{std::move(*stand_in), {}};
        return std::nullopt;
    }
    std::vector<McpLine> out;
    complete(now, out);
    if (out.empty()) return std::nullopt;
    return std::move(out.front());
}

// Without a large or skipped line there's no deadline, and this is false.
bool McpLineCutter::timed_out(Clock::time_point now) const { return deadline_ && now >= *deadline_; }

}  // namespace orvane::bridge
