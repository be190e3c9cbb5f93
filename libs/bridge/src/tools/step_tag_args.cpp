/*
 * Decodes the arguments of the step and tag tools and of the name check, using one constant field
 * table per struct and decode_record. Rules that need more than one field cannot live in a table,
 * because a reader sees only its own value. They are in two functions at the end, which take an
 * already decoded struct: one checks a name against the limit of its kind, the other checks what a
 * step update may clear. A caller has to run them after a successful decode, since decoding alone
 * does not apply them.
 */
#include "orvane/bridge/tools/step_tag_args.hpp"

#include <array>

#include "orvane/bridge/tools/task_args.hpp"

namespace orvane::bridge::tools {

using nlohmann::json;

namespace {

template <class R>
using F = FieldSpec<R>;
constexpr auto opt_text = line_text<200>;
constexpr auto title = line_text<500>;
constexpr auto tag_name = line_text<50>;

// The position becomes the NameKind and later also the index into the limits of
// check_name_text_problem, so the two arrays must keep the same order and length.
constexpr std::array<std::string_view, 4> kind_words = {"list", "tag", "task", "step"};
Rule<NameKind> kind(const json& v) {
    auto i = read_choice(v, kind_words);
    if (!i) return std::unexpected(std::move(i).error());
    return static_cast<NameKind>(*i);
}

const std::array<F<StepRefArgs>, 3> step_ref_fields{{
    {"task_id", true, set_field<&StepRefArgs::task_id, read_id>},
    {"step_id", true, set_field<&StepRefArgs::step_id, read_id>},
    {"if_revision", false, set_optional<&StepRefArgs::if_revision, opt_text>},
}};

// The steps stay raw JSON at this stage. Their elements have a table of their own,
// new_step_fields, reached through read_new_step_args.
const std::array<F<AddStepsArgs>, 3> add_steps_fields{{
    {"task_id", true, set_field<&AddStepsArgs::task_id, read_id>},
    {"steps", true, set_field<&AddStepsArgs::steps, read_raw_list>},
    {"client_request_id", false, set_optional<&AddStepsArgs::client_request_id, opt_text>},
}};

const std::array<F<NewStepArgs>, 3> new_step_fields{{
    {"title", true, set_field<&NewStepArgs::title, title>},
    {"done", false, set_field<&NewStepArgs::done, read_flag>},
    {"allow_duplicate", false, set_field<&NewStepArgs::allow_duplicate, read_flag>},
}};

// Rows with set_change keep three states apart: absent, null and a value. A null title or done
// therefore gets through decoding and is refused later by update_step_clear_problems, while
// allow_duplicate is a plain switch with no such state.
const std::array<F<UpdateStepArgs>, 6> update_step_fields{{
    {"task_id", true, set_field<&UpdateStepArgs::task_id, read_id>},
    {"step_id", true, set_field<&UpdateStepArgs::step_id, read_id>},
    {"if_revision", false, set_optional<&UpdateStepArgs::if_revision, opt_text>},
    {"title", false, set_change<&UpdateStepArgs::title, title>},
    {"done", false, set_change<&UpdateStepArgs::done, read_flag>},
    {"allow_duplicate", false, set_field<&UpdateStepArgs::allow_duplicate, read_flag>},
}};

const std::array<F<ReorderStepsArgs>, 3> reorder_fields{{
    {"task_id", true, set_field<&ReorderStepsArgs::task_id, read_id>},
    {"step_ids", true, set_field<&ReorderStepsArgs::step_ids, read_id_list>},
    {"if_revision", false, set_optional<&ReorderStepsArgs::if_revision, opt_text>},
}};

const std::array<F<CreateTagArgs>, 3> create_tag_fields{{
    {"name", true, set_field<&CreateTagArgs::name, tag_name>},
    {"color", false, set_optional<&CreateTagArgs::color, read_colour>},
    {"client_request_id", false, set_optional<&CreateTagArgs::client_request_id, opt_text>},
}};

const std::array<F<RenameTagArgs>, 3> rename_tag_fields{{
    {"id", true, set_field<&RenameTagArgs::id, read_id>},
    {"name", true, set_field<&RenameTagArgs::name, tag_name>},
    {"if_revision", false, set_optional<&RenameTagArgs::if_revision, opt_text>},
}};

const std::array<F<TagRefArgs>, 2> tag_ref_fields{{
    {"id", true, set_field<&TagRefArgs::id, read_id>},
    {"if_revision", false, set_optional<&TagRefArgs::if_revision, opt_text>},
}};

// The name is read as any text because its limit depends on the kind, which this row cannot see.
// The check follows in check_name_text_problem.
const std::array<F<CheckNameArgs>, 3> check_name_fields{{
    {"kind", true, set_field<&CheckNameArgs::kind, kind>},
    {"name", true, set_field<&CheckNameArgs::name, read_any_text>},
    {"scope", false, set_optional<&CheckNameArgs::scope, read_id>},
}};

}  // namespace

Decoded<StepRefArgs> parse_step_ref_args(const json& a) { return decode_record(a, step_ref_fields); }
Decoded<AddStepsArgs> parse_add_steps_args(const json& a) { return decode_record(a, add_steps_fields); }
// Takes one element of AddStepsArgs::steps, not the whole argument object.
Decoded<NewStepArgs> read_new_step_args(const json& s) { return decode_record(s, new_step_fields); }
Decoded<UpdateStepArgs> parse_update_step_args(const json& a) { return decode_record(a, update_step_fields); }
Decoded<ReorderStepsArgs> parse_reorder_steps_args(const json& a) { return decode_record(a, reorder_fields); }
Decoded<CreateTagArgs> parse_create_tag_args(const json& a) { return decode_record(a, create_tag_fields); }
Decoded<RenameTagArgs> parse_rename_tag_args(const json& a) { return decode_record(a, rename_tag_fields); }
Decoded<TagRefArgs> parse_tag_ref_args(const json& a) { return decode_record(a, tag_ref_fields); }
Decoded<CheckNameArgs> parse_check_name_args(const json& a) { return decode_record(a, check_name_fields); }

// Picks the limit by kind and reports any problem under the "name" key. An empty name is refused
// for every kind.
std::optional<FieldProblem> check_name_text_problem(const CheckNameArgs& a) {
    // In the order of kind_words: a tag has index 1 and so gets 50, the number used for tag_name,
    // and a task or step gets 500, as title does. Change these together, or the name check will
    // disagree with the tools that create the item.
    static constexpr std::array<std::size_t, 4> limits = {100, 50, 500, 500};
    auto bad = check_text(a.name, limits[static_cast<std::size_t>(a.kind)], Lines::refused, Empty::refused);
    if (!bad) return std::nullopt;
    return FieldProblem{"name", std::move(*bad), {}};
}

// Call this on the decoded struct before applying the update. An empty result means there is
// something to change and nothing is cleared that must keep a value.
FieldProblems update_step_clear_problems(const UpdateStepArgs& a) {
    FieldProblems p;
    // Null counts as sent, so it does not end up here. A request with just the ids, if_revision or
    // allow_duplicate does, and gets a single problem for the arguments as a whole.
    if (a.title.absent() && a.done.absent()) {
        add_field_problem(p, arguments_field, "Send title or done.");
        return p;
    }
    // Both tests run, so a request with title and done both null gets two problems in one answer.
    if (a.title.is_null()) add_field_problem(p, "title", cant_clear_text);
    if (a.done.is_null()) add_field_problem(p, "done", cant_clear_text);
    return p;
}

}  // namespace orvane::bridge::tools
