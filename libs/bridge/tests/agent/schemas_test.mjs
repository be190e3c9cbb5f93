// The tool schemas under an independent JSON Schema reader (Ajv with its
// formats): every input schema and item schema compiles, and for each
// argument object below Ajv's verdict and the bridge's own reader agree.
// Only rules a schema can state are listed: types, words, required keys,
// unknown keys, lengths, bounds, patterns and formats.
// Usage: node schemas_test.mjs <orvane-bridge-tools> <folder holding node_modules/ajv>
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";

const [program, ajvRoot] = process.argv.slice(2);
const require = createRequire(path.join(ajvRoot, "node_modules", "x.js"));
const Ajv = require("ajv");
const addFormats = require("ajv-formats");

function ask(requests) {
  const out = execFileSync(program, { input: requests.map((r) => JSON.stringify(r) + "\n").join("") });
  return out.toString().trim().split("\n").map((l) => JSON.parse(l));
}

const ajv = new Ajv({ strict: true, allErrors: true });
addFormats(ajv);

const [list, taskItem, stepItem] = ask([{ list: true }, { item_schema: "create_tasks" }, { item_schema: "add_steps" }]);
const failures = [];
if (list.tools.length !== 44) failures.push(`tools/list holds ${list.tools.length} tools`);
const validators = {};
for (const tool of list.tools) {
  try {
    validators[tool.name] = ajv.compile(tool.inputSchema);
  } catch (e) {
    failures.push(`${tool.name}: ${e.message}`);
  }
}
const itemValidators = { create_tasks: ajv.compile(taskItem), add_steps: ajv.compile(stepItem) };

const U = "0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a";
const rule = {
  mode: { mode: "fixed_schedule", rule: { cadence: "weekly", interval: 1, days_of_week: [1] } },
  until_date: null,
  display_text: "every Monday",
};
// [tool, arguments]: the verdict of both readers must be the same.
const calls = [
  ["status", {}], ["today", {}], ["today", { date: "x" }], ["upcoming", { a: 1 }],
  ["get_task", {}], ["get_task", { id: U }], ["get_task", { id: U.toUpperCase() }], ["get_task", { id: "x" }],
  ["get_task", { id: U.replaceAll("-", "") }], ["get_task", { id: 5 }], ["get_task", { id: null }],
  ["get_task", { id: U, extra: 1 }],
  ["get_confirmation", { id: U }], ["get_confirmation", {}],
  ["help", {}], ["help", { topic: "start" }], ["help", { topic: 3 }], ["help", { topic: "start", x: 1 }],
  ["list_lists", { limit: 0 }], ["list_lists", { limit: 1 }], ["list_lists", { limit: 200 }],
  ["list_lists", { limit: 201 }], ["list_lists", { limit: "5" }], ["list_lists", { limit: 2.5 }],
  ["list_tags", { cursor: 7 }],
  ["search_tasks", {}], ["search_tasks", { horizon: "today" }], ["search_tasks", { horizon: "Today" }],
  ["search_tasks", { status: "let_go" }], ["search_tasks", { status: "done" }], ["search_tasks", { text: "" }],
  ["search_tasks", { due_before: "2026-11-16T09:30:00Z" }], ["search_tasks", { due_before: "2026-11-16" }],
  ["search_tasks", { due_before: "2026-11-16T09:30:00" }],
  ["search_tasks", { do_date_from: "2026-02-28" }], ["search_tasks", { do_date_from: "2026-02-30" }],
  ["search_tasks", { do_date_to: "2028-02-29" }], ["search_tasks", { do_date_to: "2027-02-29" }],
  ["search_tasks", { updated_since: "2026-11-16T09:30:00.5+01:00" }], ["search_tasks", { query: "x" }],
  ["check_name", { kind: "task", name: "" }], ["check_name", { kind: "List", name: "x" }], ["check_name", { name: "x" }],
  ["create_tasks", { items: [] }], ["create_tasks", { items: "x" }], ["create_tasks", {}],
  ["create_tasks", { items: [{ title: "a" }], client_request_id: "r".repeat(200) }],
  ["create_tasks", { items: [{ title: "a" }], client_request_id: "r".repeat(201) }],
  ["update_task", { id: U, title: "t".repeat(500) }], ["update_task", { id: U, title: "t".repeat(501) }],
  ["update_task", { id: U, notes: null, tags: null, due_date: null, recurrence: null, time_zone: null }],
  ["update_task", { id: U, estimated_minutes: 0 }], ["update_task", { id: U, estimated_minutes: 1440 }],
  ["update_task", { id: U, estimated_minutes: 1441 }], ["update_task", { id: U, estimated_minutes: -5 }],
  ["update_task", { id: U, estimated_minutes: 30.5 }],
  ["update_task", { id: U, scheduled_time: "23:59" }], ["update_task", { id: U, scheduled_time: "24:00" }],
  ["update_task", { id: U, scheduled_time: "9:30" }], ["update_task", { id: U, scheduled_time: null }],
  ["update_task", { id: U, due_date: "2026-11-16" }], ["update_task", { id: U, due_date: "2026-11-16T09:30:00Z" }],
  ["update_task", { id: U, due_date: "2026-11-16T09:30Z" }], ["update_task", { id: U, due_date: 5 }],
  ["update_task", { id: U, emotional_weight: "quick_win" }], ["update_task", { id: U, emotional_weight: "big" }],
  ["update_task", { id: U, tags: ["a", "t".repeat(51)] }], ["update_task", { id: U, tags: "a" }],
  ["update_task", { id: U, is_pinned: true }], ["update_task", { id: U, is_pinned: "yes" }],
  ["update_task", { id: U, recurrence: rule }], ["update_task", { id: U, recurrence: "weekly" }],
  ["update_task", { id: U, time_zone: "Europe/Amsterdam" }], ["update_task", { id: U, time_zone: 1 }],
  ["update_task", { id: U, create_list_if_missing: 1 }], ["update_task", { id: U, colour: "#ffffff" }],
  ["complete_task", { id: U, if_revision: "" }], ["complete_task", { id: U, if_revision: "r1" }],
  ["let_go_task", { id: U, reason: "" }], ["let_go_task", { id: U, reason: "x".repeat(20001) }],
  ["add_steps", { task_id: U, steps: [{ title: "s" }] }], ["add_steps", { task_id: U }],
  ["add_steps", { task_id: U, steps: {} }], ["add_steps", { task_id: U, steps: [] }],
  ["add_steps", { task_id: U, steps: Array(100).fill({ title: "s" }) }],
  ["add_steps", { task_id: U, steps: Array(101).fill({ title: "s" }) }],
  ["create_tasks", { items: Array(101).fill({ title: "t" }) }],
  ["update_step", { task_id: U, step_id: U, done: true }], ["update_step", { task_id: U, step_id: U, done: 1 }],
  ["remove_step", { task_id: U }], ["reorder_steps", { task_id: U, step_ids: [U, U] }],
  ["reorder_steps", { task_id: U, step_ids: ["x"] }], ["reorder_steps", { task_id: U, step_ids: [] }],
  ["create_list", { name: "n".repeat(100) }], ["create_list", { name: "n".repeat(101) }], ["create_list", { name: "" }],
  ["create_list", { name: "a", color: "#A1b2C3" }], ["create_list", { name: "a", color: "#abc" }],
  ["create_list", { name: "a", color: "a1b2c3" }], ["create_list", { name: "a", icon: "i".repeat(12) }],
  ["create_list", { name: "a", icon: "i".repeat(13) }], ["create_list", { name: "a", group_id: "x" }],
  ["update_list", { id: U, icon: null, group_id: null }], ["update_list", { id: U, color: "#GGGGGG" }],
  ["create_list_group", { name: "g", list_ids: [U] }], ["create_list_group", { name: "g", list_ids: "x" }],
  ["update_list_group", { id: U }], ["update_list_group", { id: U, name: "n" }],
  ["delete_list_group", { id: U, name: "x" }],
  ["create_tag", { name: "t".repeat(50) }], ["create_tag", { name: "t".repeat(51) }], ["create_tag", {}],
  ["rename_tag", { id: U, name: "n" }], ["rename_tag", { id: U }], ["delete_tag", { id: U, if_revision: "r" }],
  ["delete_task", { id: U }], ["delete_list", { id: U }], ["delete_list", { id: U, move_tasks_to: "Inbox" }],
  ["delete_list", { id: U, move_tasks_to: "m".repeat(101) }],
  ["preview_import", { format: "csv", data: "YQ==" }], ["preview_import", { format: "CSV", data: "YQ==" }],
  ["import_tasks", { format: "csv" }], ["import_tasks", { format: "todoist", data: "YQ==", sanitize_mode: "as_is" }],
  ["import_tasks", { format: "json", data: "YQ==", sanitize_mode: "fresh" }],
  ["import_tasks", { format: "json", data: "YQ==", skip_duplicates: true }],
  ["import_tasks", { format: "json", data: "YQ==", skip_duplicates: "no" }],
  ["undo_import", { batch_id: U }], ["undo_import", { batch_id: "x" }], ["export_encrypted", { x: 1 }],
  ["export_plain", { format: "csv", confirm_unencrypted: true }], ["export_plain", { format: "csv" }],
  ["export_plain", { format: "md", confirm_unencrypted: true }],
  ["export_plain", { format: "json", confirm_unencrypted: "yes" }],
  ["list_shares", { list_id: U }], ["share_list", {}], ["share_group", { group_id: U, extra: 1 }],
  ["set_member_role", { user_id: 5 }], ["withdraw_invite", { invite_id: U }], ["leave_share", { list_id: "x" }],
];
const items = [
  ["create_tasks", { title: "a" }], ["create_tasks", {}], ["create_tasks", { title: "a", x: 1 }],
  ["create_tasks", { title: "a", is_pinned: null }], ["create_tasks", { title: "a", estimated_minutes: 30 }],
  ["create_tasks", { title: "a", estimated_minutes: 1441 }], ["create_tasks", { title: "a", horizon: "someday" }],
  ["create_tasks", { title: "a", horizon: "never" }], ["create_tasks", { title: "a", do_date: "2026-13-01" }],
  ["create_tasks", { title: "a", list_id: U, tags: ["x"], recurrence: rule, due_date: "2026-11-16" }],
  ["create_tasks", ["a"]], ["create_tasks", "a"],
  ["add_steps", { title: "s", done: true }], ["add_steps", { title: "s", done: null }], ["add_steps", {}],
  ["add_steps", { title: "s", more: 1 }], ["add_steps", { title: "s".repeat(501) }],
];

const answers = ask([
  ...calls.map(([tool, args]) => ({ tool, arguments: args, with_counts: true })),
  ...items.map(([item, value]) => ({ item, value })),
]);
calls.forEach(([tool, args], i) => {
  const ours = answers[i].ok === true;
  const theirs = validators[tool](args);
  if (ours !== theirs)
    failures.push(`${tool} ${JSON.stringify(args).slice(0, 120)}: ours ${ours}, Ajv ${theirs} ${JSON.stringify(validators[tool].errors)}`);
});
items.forEach(([item, value], i) => {
  const ours = answers[calls.length + i].ok === true;
  const theirs = itemValidators[item](value);
  if (ours !== theirs) failures.push(`${item} item ${JSON.stringify(value)}: ours ${ours}, Ajv ${theirs}`);
});

if (failures.length) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log(`${list.tools.length} schemas compile; ${calls.length + items.length} verdicts agree`);
