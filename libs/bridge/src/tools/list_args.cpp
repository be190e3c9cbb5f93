/*
 * Decodes the arguments of the tools that create, change and delete lists and list groups. Each
 * tool has a table that ties a JSON field to a member and to the reader that checks it, and its
 * parse function hands that table to decode_record. Updating a list needs a second step:
 * update_list_clear_problems looks at the decoded record for what the table can't express, such as
 * a call that changes nothing.
 */
#include "orvane/bridge/tools/list_args.hpp"

#include <array>

#include "orvane/bridge/tools/task_args.hpp"

namespace orvane::bridge::tools {

using nlohmann::json;

namespace {

template <class R>
using F = FieldSpec<R>;
// One limit serves both if_revision and client_request_id in the tables below.
constexpr auto opt_text = line_text<200>;
constexpr auto name = line_text<100>;
constexpr auto icon = line_text<12>;

const std::array<F<CreateListArgs>, 5> create_list_fields{{
    {"name", true, set_field<&CreateListArgs::name, name>},
    {"color", false, set_optional<&CreateListArgs::color, read_colour>},
    {"icon", false, set_optional<&CreateListArgs::icon, icon>},
    {"group_id", false, set_optional<&CreateListArgs::group_id, read_id>},
    {"client_request_id", false, set_optional<&CreateListArgs::client_request_id, opt_text>},
}};

// The four fields that can change use set_change, which keeps "left out" apart from "sent as
// null"; update_list_clear_problems depends on that difference. With set_optional, a null group_id
// couldn't be told from a missing one, and a list couldn't be taken out of its group.
const std::array<F<UpdateListArgs>, 6> update_list_fields{{
    {"id", true, set_field<&UpdateListArgs::id, read_id>},
    {"if_revision", false, set_optional<&UpdateListArgs::if_revision, opt_text>},
    {"name", false, set_change<&UpdateListArgs::name, name>},
    {"color", false, set_change<&UpdateListArgs::color, read_colour>},
    {"icon", false, set_change<&UpdateListArgs::icon, icon>},
    {"group_id", false, set_change<&UpdateListArgs::group_id, read_id>},
}};

// move_tasks_to may be a list's id or its name, so it is read as plain text and not with read_id;
// a 36-character id fits the limit for names. Finding the list it means is left to later code.
const std::array<F<DeleteListArgs>, 3> delete_list_fields{{
    {"id", true, set_field<&DeleteListArgs::id, read_id>},
    {"move_tasks_to", true, set_field<&DeleteListArgs::move_tasks_to, name>},
    {"if_revision", false, set_optional<&DeleteListArgs::if_revision, opt_text>},
}};

// The schema calls a null list_ids the same as leaving it out, so the
// reader does too.
const std::array<F<CreateListGroupArgs>, 3> create_group_fields{{
    {"name", true, set_field<&CreateListGroupArgs::name, name>},
    {"list_ids", false, set_optional<&CreateListGroupArgs::list_ids, read_id_list>},
    {"client_request_id", false, set_optional<&CreateListGroupArgs::client_request_id, opt_text>},
}};

// The name is the one thing that can change here, so it is a required plain field and needs no
// check for an empty update.
const std::array<F<UpdateListGroupArgs>, 3> update_group_fields{{
    {"id", true, set_field<&UpdateListGroupArgs::id, read_id>},
    {"name", true, set_field<&UpdateListGroupArgs::name, name>},
    {"if_revision", false, set_optional<&UpdateListGroupArgs::if_revision, opt_text>},
}};

const std::array<F<ListGroupRefArgs>, 2> group_ref_fields{{
    {"id", true, set_field<&ListGroupRefArgs::id, read_id>},
    {"if_revision", false, set_optional<&ListGroupRefArgs::if_revision, opt_text>},
}};

}  // namespace

Decoded<CreateListArgs> parse_create_list_args(const json& a) { return decode_record(a, create_list_fields); }
Decoded<UpdateListArgs> parse_update_list_args(const json& a) { return decode_record(a, update_list_fields); }
Decoded<DeleteListArgs> parse_delete_list_args(const json& a) { return decode_record(a, delete_list_fields); }
Decoded<CreateListGroupArgs> parse_create_list_group_args(const json& a) {
    return decode_record(a, create_group_fields);
}
Decoded<UpdateListGroupArgs> parse_update_list_group_args(const json& a) {
    return decode_record(a, update_group_fields);
}
Decoded<ListGroupRefArgs> parse_list_group_ref_args(const json& a) { return decode_record(a, group_ref_fields); }

// Run this on a record that parse_update_list_args has decoded; an empty result means there is
// nothing to report. Sending only id and if_revision counts as no change, and gives one problem
// for the arguments as a whole.
FieldProblems update_list_clear_problems(const UpdateListArgs& a) {
    FieldProblems p;
    if (a.name.absent() && a.color.absent() && a.icon.absent() && a.group_id.absent()) {
        add_field_problem(p, arguments_field, "Send at least one field to change.");
        return p;
    }
    // Null is refused for name and color, with one problem each, so {"name": null, "color": null}
    // reports both at once. A null icon or group_id passes, since it removes the icon or takes the
    // list out of its group.
    if (a.name.is_null()) add_field_problem(p, "name", cant_clear_text);
    if (a.color.is_null()) add_field_problem(p, "color", cant_clear_text);
    return p;
}

}  // namespace orvane::bridge::tools
