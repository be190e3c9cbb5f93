// The input schemas, built from a few fragments so that a field reads the
// same in every tool that takes it.
#include <string>
#include <utility>
#include <vector>

#include "orvane/bridge/tools/catalogue.hpp"

namespace orvane::bridge::tools {

namespace {

using nlohmann::json;
using Props = std::vector<std::pair<std::string, json>>;

json id_schema(std::string_view d) { return {{"type", "string"}, {"format", "uuid"}, {"description", d}}; }
// The format is added after the caller's words, so d should be a full sentence: "The day to do
// it." becomes "The day to do it. YYYY-MM-DD."
json date_schema(std::string_view d) {
    return {{"type", "string"}, {"format", "date"}, {"description", std::string(d) + " YYYY-MM-DD."}};
}
// Takes a full sentence as date_schema does. The offset matters because a local time without one
// doesn't fix a single instant.
json instant_schema(std::string_view d) {
    return {{"type", "string"}, {"format", "date-time"}, {"description", std::string(d) + " RFC 3339, with an offset."}};
}
// Two string formats are allowed, so the type sits inside anyOf and only the description is at the
// top. nullable relies on that shape to add null beside the two instead of nesting them.
json due_schema(std::string_view d) {
    return {{"anyOf", json::array({{{"type", "string"}, {"format", "date"}}, {{"type", "string"}, {"format", "date-time"}}})},
            {"description", std::string(d) +
                                " YYYY-MM-DD is due at the end of that day where the task is (its time_zone, else the "
                                "user's: status gives it); or an exact time, RFC 3339 with an offset."}};
}
// Refuses the empty string. JSON Schema counts n in characters, not bytes, so a check in bytes
// would be stricter for text outside ASCII.
json text_schema(int n, std::string_view d) {
    return {{"type", "string"}, {"minLength", 1}, {"maxLength", n}, {"description", d}};
}
// Has no minLength, so an empty string passes here, unlike in text_schema.
json long_text_schema(std::string_view d) { return {{"type", "string"}, {"maxLength", 20000}, {"description", d}}; }
json flag_schema(std::string_view d) { return {{"type", "boolean"}, {"description", d}}; }
// The values are copied into the JSON, so a temporary list is fine as an argument. Matching is
// exact, including case.
json choice_schema(std::vector<std::string_view> values, std::string_view d) {
    return {{"type", "string"}, {"enum", values}, {"description", d}};
}
// The anchors are needed because a JSON Schema pattern may otherwise match anywhere in the string.
// 09:30 and 23:59 pass; 9:30 and 24:00 don't.
json time_of_day_schema() {
    return {{"type", "string"},
            {"pattern", "^([01][0-9]|2[0-3]):[0-5][0-9]$"},
            {"description", "A time of day, HH:MM (24-hour)."}};
}
// All six digits are needed, in either case: #1a2B3c passes, the short form #abc doesn't.
json colour_schema() {
    return {{"type", "string"}, {"pattern", "^#[0-9A-Fa-f]{6}$"}, {"description", "A colour, # and six hex digits."}};
}
// One visible emoji can be several characters: a family of four is four people and three joiners,
// so 7. The limit of 12 leaves room for that, but it can't prove that there is just one emoji.
json emoji_schema() { return {{"type", "string"}, {"minLength", 1}, {"maxLength", 12}, {"description", "One emoji."}}; }
// 1440 is 24 times 60, one full day. Zero is refused, so an estimate is cleared with null, where
// the tool allows it, and not with 0.
json minutes_schema() {
    return {{"type", "integer"}, {"minimum", 1}, {"maximum", 1440}, {"description", "Estimated whole minutes."}};
}
json time_zone_schema() {
    return {{"type", "string"},
            {"minLength", 1},
            {"maxLength", 64},
            {"description", "A known IANA time zone name, such as Europe/Amsterdam."}};
}
// The schema asks just for an object and leaves its members to the example in the description. A
// rule without its inner mode therefore fits the schema, and the fault first shows when the value
// is read. Note the nesting: the outer mode is an object that holds its own mode name and a rule,
// and the second example replaces that outer object.
json repeat_rule_schema() {
    return {{"type", "object"},
            {"description",
             R"~(A repeat rule, as get_task shows it: {"mode": {"mode": "fixed_schedule", "rule": {"cadence": "weekly", "interval": 1, "days_of_week": [1]}}, "until_date": null, "display_text": "every Monday"}, or {"mode": "after_completion", "rule": {"interval_days": 3}} as its mode.)~"}};
}
// A bound passed as {} is left out of the schema altogether, so that side has no limit.
json array_schema(json items, std::optional<int> min_items, std::optional<int> max_items, std::string_view d) {
    json a = {{"type", "array"}, {"items", std::move(items)}, {"description", d}};
    if (min_items) a["minItems"] = *min_items;
    if (max_items) a["maxItems"] = *max_items;
    return a;
}

// Null joins the alternatives; the description moves to the top.
json nullable(json s) {
    // The description comes off first because the test below counts what is left. For due_schema
    // only anyOf remains, so its date and date-time alternatives are taken over and null makes
    // three. For date_schema type and format remain, so the whole schema becomes one alternative
    // and null the second.
    std::optional<json> description;
    if (auto it = s.find("description"); it != s.end()) {
        // Copied before the erase, which destroys the value that it points to.
        description = *it;
        s.erase(it);
    }
    json alternatives = json::array();
    // contains is asked before s["anyOf"], since indexing a missing key on a non-const object
    // would insert it. The size test keeps a schema with further rules beside anyOf whole; taking
    // its alternatives alone would drop those rules.
    if (s.size() == 1 && s.contains("anyOf") && s["anyOf"].is_array())
        alternatives = s["anyOf"];
    else
        alternatives.push_back(std::move(s));
    alternatives.push_back({{"type", "null"}});
    json out = {{"anyOf", std::move(alternatives)}};
    if (description) out["description"] = std::move(*description);
    return out;
}

// Builds every tool's top-level schema and the task and step items. Names in required aren't
// checked against properties, so a misspelt one would demand a field that additionalProperties
// then refuses. That refusal of unknown fields agrees with run_frame, which reports them as
// problems.
json object_schema(Props properties, std::vector<std::string_view> required) {
    json props = json::object();
    // nlohmann's default object sorts its keys, so the order in which callers list properties
    // doesn't reach the output. A name given twice keeps the last schema.
    for (auto& [name, schema] : properties) props[name] = std::move(schema);
    // Starts as an explicit array so that a tool with no required fields gets [] and not null.
    json req = json::array();
    for (auto r : required) req.push_back(r);
    return {{"type", "object"}, {"properties", std::move(props)}, {"required", std::move(req)},
            {"additionalProperties", false}};
}

// These vectors are filled during start-up, so a schema mustn't be built from another file's
// static initializer, which may run earlier.
const std::vector<std::string_view> horizons = {"inbox", "today", "upcoming", "later", "someday"};
const std::vector<std::string_view> energies = {"quick_win", "low_energy", "medium_energy", "high_energy",
                                                "heavy_admin"};

// No tool lists this as required, so a caller may write without having read a revision.
json if_revision() {
    return text_schema(200, "The revision you read. If it changed since, nothing is written and the current copy comes back.");
}
// Offered on the tools that create tasks, steps, lists, groups and tags, where a repeated call
// could otherwise add the same thing twice.
json client_request_id() {
    return text_schema(200, "Any id you pick for this request: a retry with the same id within 24 hours returns the first "
                            "result and changes nothing.");
}
// An empty string is refused, so the first page is asked for by leaving the cursor out.
json cursor() { return {{"type", "string"}, {"minLength", 1}, {"description", "next_cursor from the previous page."}}; }
json limit() {
    return {{"type", "integer"}, {"minimum", 1}, {"maximum", 200}, {"description", "Rows a page holds (100 when left out)."}};
}
json horizon() { return choice_schema(horizons, "Where the task sits in time."); }
json energy() { return choice_schema(energies, "How much energy the task takes."); }
json task_id() { return id_schema("The task."); }
// The list has no size bounds, so an empty one fits. The 50 matches the limit in create_tag and
// rename_tag; change them together.
json tag_names(std::string_view d) { return array_schema(text_schema(50, "A tag name."), {}, {}, d); }

// The longer description must be set before nullable runs, because nullable moves whatever
// description it finds to the top. The example's hours are winter ones: 15:00 at UTC+1 is 14:00
// UTC, which is 23:00 at UTC+9.
json update_time_zone() {
    json tz = time_zone_schema();
    tz["description"] =
        "A known IANA time zone name, such as Europe/Amsterdam; null follows the user's clock again. Sent without "
        "do_date and scheduled_time, the moment stays the same and they are read on the new clock (15:00 in "
        "Amsterdam becomes 23:00 in Asia/Tokyo). To keep the time of day instead, send scheduled_time too.";
    return nullable(std::move(tz));
}

// One schema serves operations 36 to 43, which need different fields. Nothing can be required
// here, so the descriptions say which tool takes which field, and the schema alone can't enforce
// the choice between list_id and group_id.
json share_schema() {
    return object_schema(
        {{"list_id", id_schema("The shared list (or send group_id).")},
         {"group_id", id_schema("The shared group (or send list_id).")},
         {"email", text_schema(254, "share_list and share_group: who to invite by email. Left out: an invite link.")},
         {"role", choice_schema({"collaborator", "viewer"}, "share_*, set_member_role: what they may do.")},
         {"user_id", id_schema("set_member_role, remove_member: the person, from list_shares.")},
         {"invite_id", id_schema("withdraw_invite: the invite, from share_list's result.")}},
        {});
}

// preview_import and import_tasks share this, so the arguments of a preview can be sent again
// unchanged for the import.
json import_schema() {
    return object_schema(
        {{"format",
          choice_schema({"orvane", "orvane_json", "csv", "todoist", "ticktick", "things3", "apple_reminders",
                         "google_tasks", "markdown", "json"},
                        "What the file is: orvane (an encrypted .orvane export this Orvane saved), orvane_json, csv, "
                        "todoist, ticktick, things3, apple_reminders, google_tasks, markdown, or json.")},
         {"data",
          {{"type", "string"},
           {"minLength", 1},
           {"contentEncoding", "base64"},
           {"description", "The file's bytes, base64 (standard alphabet). At most 20 MB of file."}}},
         {"sanitize_mode", choice_schema({"fresh_start", "as_is"},
                                         "fresh_start (the default) brings old dates in gently; as_is keeps them.")},
         {"skip_duplicates",
          flag_schema("Leave out active tasks whose name an active task in the same list already has.")}},
        {"format", "data"});
}

// Every filter is optional, so an empty object fits. Mind the edges: due_before leaves out its own
// instant, while do_date_from and do_date_to include their days, so giving both the same date asks
// for that one day.
json search_schema() {
    // Differs from text_schema in having no upper length; an overlong search word is not refused
    // by the schema.
    auto min1 = [](std::string_view d) { return json{{"type", "string"}, {"minLength", 1}, {"description", d}}; };
    return object_schema({{"text", min1("Words in the title or notes (any case).")},
                          {"list_id", id_schema("Only this list.")},
                          {"list_name", min1("Only the list with this exact name.")},
                          {"horizon", horizon()},
                          {"status", choice_schema({"active", "completed", "let_go", "archived"}, "The task's status.")},
                          {"tag", min1("Only tasks with this tag (by name).")},
                          {"due_before", instant_schema("Due before this instant.")},
                          {"do_date_from", date_schema("Do date on or after this day.")},
                          {"do_date_to", date_schema("Do date on or before this day.")},
                          {"updated_since", instant_schema("Changed at or after this instant.")},
                          {"cursor", cursor()},
                          {"limit", limit()}},
                         {});
}

// Fields wrapped in nullable accept null as a value of its own, distinct from leaving the field
// out: {"id": ..., "notes": null} asks for the notes to be cleared. Title, horizon, list and the
// flags aren't wrapped, so null doesn't fit them. A field added here usually belongs in
// task_item_schema too.
json update_task_schema() {
    return object_schema(
        {{"id", task_id()},
         {"if_revision", if_revision()},
         {"title", text_schema(500, "A new title.")},
         {"notes", nullable(long_text_schema("New notes; null clears them."))},
         {"horizon", horizon()},
         {"list_id", id_schema("Move it to this list.")},
         {"list_name", text_schema(100, "Move it to the list with this exact name.")},
         {"create_list_if_missing", flag_schema("Make the list when no list has list_name.")},
         {"tags", nullable(tag_names("Its tags, by name, replacing the old ones; null clears them."))},
         {"create_tags_if_missing", flag_schema("Make tags no tag has the name of.")},
         {"emotional_weight", nullable(energy())},
         {"estimated_minutes", nullable(minutes_schema())},
         {"scheduled_time", nullable(time_of_day_schema())},
         {"do_date", nullable(date_schema("The day to do it; null clears it."))},
         {"due_date", nullable(due_schema("When it must be done by; null clears it."))},
         {"reminder_at", nullable(instant_schema("When to remind the user; null clears it."))},
         {"time_zone", update_time_zone()},
         {"recurrence", nullable(repeat_rule_schema())},
         {"is_pinned", flag_schema("Pinned (at most 3 tasks are).")},
         {"is_urgent_alarm", flag_schema("Remind with an alarm.")},
         {"allow_duplicate", flag_schema("Rename or move it even if an active task there has the same name.")}},
        {"id"});
}

// For tools that need just the id of one thing. with_revision is false for get_task, which writes
// nothing and so has no revision to compare.
json ref_schema(std::string_view id_description, bool with_revision) {
    Props p{{"id", id_schema(id_description)}};
    if (with_revision) p.emplace_back("if_revision", if_revision());
    return object_schema(std::move(p), {"id"});
}

}  // namespace

// The item form used in create_tasks. It has no nullable fields, as a new task has no old value to
// clear; what isn't wanted is left out. It stands outside the unnamed namespace, so other source
// files can link to it.
json task_item_schema() {
    return object_schema(
        {{"title", text_schema(500, "The task's title.")},
         {"notes", long_text_schema("Notes.")},
         {"horizon", horizon()},
         {"list_id", id_schema("The list, by id.")},
         {"list_name", text_schema(100, "The list, by its exact name, when exactly one list has it.")},
         {"create_list_if_missing", flag_schema("Make the list when no list has list_name.")},
         {"tags", tag_names("Tags, by name.")},
         {"create_tags_if_missing", flag_schema("Make tags no tag has the name of.")},
         {"emotional_weight", energy()},
         {"estimated_minutes", minutes_schema()},
         {"scheduled_time", time_of_day_schema()},
         {"do_date", date_schema("The day to do it.")},
         {"due_date", due_schema("When it must be done by.")},
         {"reminder_at", instant_schema("When to remind the user.")},
         {"time_zone", time_zone_schema()},
         {"recurrence", repeat_rule_schema()},
         {"is_pinned", flag_schema("Pin it (at most 3 tasks are pinned).")},
         {"is_urgent_alarm", flag_schema("Remind with an alarm.")},
         {"allow_duplicate", flag_schema("Add it even if an active task in the list has the same name.")}},
        {"title"});
}

// Only the title is required. Used for the items of add_steps, and linkable from other files as
// task_item_schema is.
json step_item_schema() {
    return object_schema({{"title", text_schema(500, "The step's title.")},
                          {"done", flag_schema("Already done.")},
                          {"allow_duplicate", flag_schema("Add it even if the task has a step with the same name.")}},
                         {"title"});
}

// The case numbers are the operation numbers in the catalogue's table, not its positions. A new
// operation that takes arguments needs its own case: in default it would get an empty object
// schema, which refuses every field.
json tool_input_schema(std::uint8_t operation) {
    switch (operation) {
        case 1: return object_schema({{"id", id_schema("The confirmation_id a PENDING_CONFIRMATION answer gave.")}}, {"id"});
        case 2:
            return object_schema({{"topic", choice_schema({"start", "planning", "errors", "limits", "confirmations", "skill"},
                                                          "The topic to read. Leave it out for the list.")}},
                                 {});
        case 3:
        case 4: return object_schema({{"cursor", cursor()}, {"limit", limit()}}, {});
        case 5: return search_schema();
        case 6: return ref_schema("The task.", false);
        case 8:
            return object_schema({{"kind", choice_schema({"list", "tag", "task", "step"}, "What the name is for.")},
                                  {"name", {{"type", "string"}, {"description", "The name to check."}}},
                                  {"scope", id_schema("For a task, the list (Inbox when left out); for a step, the task.")}},
                                 {"kind", "name"});
        case 9:
            // A call must carry 1 to 100 tasks; an empty items array doesn't fit.
            return object_schema({{"items", array_schema(task_item_schema(), 1, 100, "The tasks.")},
                                  {"client_request_id", client_request_id()}},
                                 {"items"});
        case 10: return update_task_schema();
        case 11:
        case 12:
        case 14:
        // complete_task, reopen_task, skip_repeat and delete_task share this form: the task's id
        // and an optional revision.
        case 28: return ref_schema("The task.", true);
        case 13:
            return object_schema({{"id", task_id()},
                                  {"if_revision", if_revision()},
                                  {"reason", long_text_schema("Why, in a few words (optional).")}},
                                 {"id"});
        case 15:
            return object_schema({{"task_id", task_id()},
                                  {"steps", array_schema(step_item_schema(), 1, 100, "The steps, added at the end.")},
                                  {"client_request_id", client_request_id()}},
                                 {"task_id", "steps"});
        case 16:
            return object_schema({{"task_id", task_id()},
                                  {"step_id", id_schema("The step.")},
                                  {"if_revision", if_revision()},
                                  {"title", text_schema(500, "A new title.")},
                                  {"done", flag_schema("Done or not.")},
                                  {"allow_duplicate", flag_schema("Rename it even if another step has the same name.")}},
                                 {"task_id", "step_id"});
        case 17:
            return object_schema({{"task_id", task_id()}, {"step_id", id_schema("The step.")}, {"if_revision", if_revision()}},
                                 {"task_id", "step_id"});
        case 18:
            // The schema can't express "every step, once". It sets neither a size nor uniqueness,
            // so a short or repeated list still fits it.
            return object_schema({{"task_id", task_id()},
                                  {"step_ids", array_schema(id_schema("A step."), {}, {}, "Every step id, once, in the new order.")},
                                  {"if_revision", if_revision()}},
                                 {"task_id", "step_ids"});
        case 19:
            return object_schema({{"name", text_schema(100, "The list's name.")},
                                  {"color", colour_schema()},
                                  {"icon", emoji_schema()},
                                  {"group_id", id_schema("The list group (sidebar folder) to put it in.")},
                                  {"client_request_id", client_request_id()}},
                                 {"name"});
        case 20:
            // Icon and group can be cleared with null; name and colour can only be replaced.
            return object_schema(
                {{"id", id_schema("The list.")},
                 {"if_revision", if_revision()},
                 {"name", text_schema(100, "A new name.")},
                 {"color", colour_schema()},
                 {"icon", nullable(emoji_schema())},
                 {"group_id", nullable(id_schema("The list group (sidebar folder) to move it into; null takes it out of its group."))}},
                {"id"});
        case 23:
            return object_schema({{"name", text_schema(100, "The group's name.")},
                                  {"list_ids", array_schema(id_schema("A list."), {}, {}, "Lists to put in it at once.")},
                                  {"client_request_id", client_request_id()}},
                                 {"name"});
        case 24:
            return object_schema({{"id", id_schema("The list group.")},
                                  {"name", text_schema(100, "The new name.")},
                                  {"if_revision", if_revision()}},
                                 {"id", "name"});
        case 26:
            return object_schema({{"name", text_schema(50, "The tag's name.")},
                                  {"color", colour_schema()},
                                  {"client_request_id", client_request_id()}},
                                 {"name"});
        case 27:
            return object_schema({{"id", id_schema("The tag.")},
                                  {"name", text_schema(50, "The new name.")},
                                  {"if_revision", if_revision()}},
                                 {"id", "name"});
        case 29: return ref_schema("The tag.", true);
        case 30:
            // Required, so a list can't be deleted without saying where its tasks go. The limit of
            // 100 equals that of a list name and also holds a 36-character id.
            return object_schema({{"id", id_schema("The list to delete. Not Inbox.")},
                                  {"move_tasks_to", text_schema(100, "Where its tasks go: another list's id or exact name, or Inbox.")},
                                  {"if_revision", if_revision()}},
                                 {"id", "move_tasks_to"});
        case 25: return ref_schema("The list group.", true);
        case 31:
        case 32: return import_schema();
        case 33: return object_schema({{"batch_id", id_schema("The batch_id the approved import_tasks answered.")}}, {"batch_id"});
        case 35:
            // Both fields are required, so the caller has to state the consent outright. The
            // boolean type admits false as well, so the schema alone doesn't enforce the "must be
            // true".
            return object_schema(
                {{"format", choice_schema({"csv", "markdown", "json"}, "The text format.")},
                 {"confirm_unencrypted",
                  flag_schema("Must be true: the answer is not encrypted, and anyone who sees it can read the tasks.")}},
                {"format", "confirm_unencrypted"});
        default:
            // The range takes in list_shares, the one reading tool among the eight. A sharing
            // operation numbered 44 or above would miss it and get the empty schema below.
            if (operation >= 36 && operation <= 43) return share_schema();
            // status, today, list_list_groups, upcoming, export_encrypted
            return object_schema({}, {});
    }
}

}  // namespace orvane::bridge::tools
