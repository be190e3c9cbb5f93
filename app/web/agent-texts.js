// What the agent views say: the toast for a burst of agent writes, an
// undo's result, a row of the activity log, and the confirm card's title,
// body, answer and refusal. Functions of their records that return the
// text to show, each name in it isolated: the names come from outside (an
// agent names itself and the lists it asks about), so none may turn the
// program's own words round. Escaped where drawn; stripped for attributes.
import { Fmt } from "./fmt.js";
import { I18n, isolate, t } from "./i18n.js";
import { OrvaneRules } from "./rules.js";

const ACTIONS = Object.freeze({
  task: ["create_tasks", "update_task", "complete_task", "reopen_task", "let_go_task", "skip_repeat", "delete_task",
    "reorder_steps", "import_tasks", "undo"],
  step: ["add_steps", "update_step", "remove_step"],
  list: ["create_list", "update_list", "delete_list"],
  tag: ["create_tag", "rename_tag", "delete_tag"],
  group: ["create_list_group", "update_list_group", "delete_list_group"],
});
const NOUN_OF = new Map(Object.entries(ACTIONS).flatMap(([noun, ops]) => ops.map((op) => [op, noun])));
const NOUNS = new Set(Object.keys(ACTIONS));
const TOAST_ACTIONS = new Set(["create_tasks", "update_task", "complete_task", "delete_task"]);
const IMPORT_FORMATS = Object.freeze({
  orvane: ".orvane", orvane_json: "Orvane JSON", csv: "CSV", todoist: "Todoist", ticktick: "TickTick", things3: "Things 3",
  apple_reminders: "Apple Reminders", google_tasks: "Google Tasks", markdown: "Markdown", json: "JSON",
});

function oneLine(text) { return String(text === null || text === undefined ? "" : text).replace(/\s+/g, " ").trim(); }
function agentName(name) { return oneLine(name) || t("bridge-an-agent"); }
const listOf = (items) => Fmt.list(items.map(isolate));

function toastText(burst) {
  const actions = Array.isArray(burst.actions) ? burst.actions : [];
  const action = actions.length === 1 && TOAST_ACTIONS.has(actions[0]) ? actions[0] : "other";
  return t("bridge-toast", { action, name: agentName(burst.client_name), count: Math.max(1, Number(burst.count) || 0) });
}

function connectedText(payload) {
  const program = oneLine(payload && payload.program);
  return t("bridge-connected", { name: agentName(payload && payload.client_name), program, known: program ? "yes" : "no" });
}

function undoText(result) {
  const r = result && typeof result === "object" ? result : {};
  const fields = [];
  for (const item of Array.isArray(r.items) ? r.items : []) {
    for (const k of Array.isArray(item && item.kept) ? item.kept : []) {
      let name = oneLine(k && typeof k === "object" ? k.field : k);
      if (!name) continue;
      if (!name.startsWith("the ")) name = "the " + name;
      if (!fields.includes(name)) fields.push(name);
    }
  }
  const undone = Number(r.undone) || 0;
  const count = fields.length > 1 ? 2 : 1;
  if (undone > 0 && !fields.length) return t("bridge-undone");
  if (undone > 0) return t("bridge-undone-except", { fields: listOf(fields), count });
  if (fields.length) return t("bridge-undone-nothing", { fields: listOf(fields), count });
  return oneLine(r.message) || t("bridge-nothing-changed");
}

function nounOf(entry) {
  let noun = NOUN_OF.get(entry.action);
  if (!noun || entry.action === "undo") noun = entry.entity === "subtask" ? "step" : entry.entity === "list_group" ? "group" : entry.entity || "task";
  return NOUNS.has(noun) ? noun : "task";
}

// The sentence of one log row; a locked task's title is never in it.
function entrySentence(entry) {
  const actor = entry.by_user ? t("bridge-entry-you") : agentName(entry.client_name);
  const program = oneLine(entry.program);
  if (entry.action === "connect") return t("bridge-entry-connected", { actor, program, known: program ? "yes" : "no" });
  if (entry.action === "read") return t("bridge-entry-read", { actor, count: Number(entry.count) || 0 });
  if (entry.action === "export_plain" || entry.action === "export_encrypted") {
    return t("bridge-entry-export", { actor, kind: entry.action === "export_plain" ? "plain" : "encrypted" });
  }
  const noun = nounOf(entry);
  const title = oneLine(entry.title);
  const kind = entry.locked ? "locked" : title ? "titled" : "untitled";
  const what = t("bridge-entry-what", { noun, kind, title: entry.locked ? "" : title });
  let op = NOUN_OF.has(entry.action) ? entry.action : "other";
  if (NOUN_OF.get(op) === "group") op = op.replace("_list_group", "_list");
  return t("bridge-entry", { op, actor, what });
}

function entryDetail(entry) {
  const parts = [Fmt.dateTime(entry.at)].filter(Boolean);
  if (entry.ok === false) parts.push(t("bridge-activity-failed"));
  if (!entry.can_undo) {
    const why = oneLine(entry.cannot_undo_reason);
    if (why) parts.push(why);
    else if (entry.undone_at) parts.push(t("bridge-activity-already-undone"));
  }
  return parts.join(" · ");
}

// --- the confirm card ---------------------------------------------------------------------

function confirmOperation(req) {
  if (req.share) return req.share.kind === "group" ? "share_group" : "share";
  if (req.list_change) return "sharing";
  return ["delete_list", "delete_task", "import_tasks", "export_plain"].includes(req.operation) ? req.operation : "other";
}

function confirmTitle(req) { return t("bridge-confirm-title", { name: agentName(req.client_name), op: confirmOperation(req) }); }

// The Inbox keeps its stored name "Inbox"; it is shown by its name in the user's language.
function shownName(thing) {
  const name = oneLine(thing && typeof thing === "object" ? thing.name : thing);
  return thing && thing.id === OrvaneRules.INBOX_ID && name === "Inbox" ? I18n.tPlain("list-inbox-name") : name;
}

function quoted(thing) {
  const name = shownName(thing);
  return name ? t("bridge-confirm-quoted", { name }) : t("bridge-confirm-list-gone");
}
const names = (items) => listOf((Array.isArray(items) ? items : []).map(shownName).filter(Boolean));
// An import's list names are the file's; `inbox_at` marks the one that lands in the Inbox.
const importLists = (d) => (Array.isArray(d.lists) ? d.lists : []).map((name, i) => (i === d.inbox_at ? { id: OrvaneRules.INBOX_ID, name } : name));

// What will happen, as sentences in order: the body, then the sharing
// effects (drawn in bold), then the warnings.
function confirmWhat(req) {
  const body = [];
  if (req.delete_list) {
    const d = req.delete_list;
    body.push(t("bridge-confirm-delete-list", { list: quoted(d.list), to: quoted(d.move_to), count: Number(d.task_count) || 0 }));
  } else if (req.delete_task) {
    const d = req.delete_task;
    const title = oneLine(d.title);
    body.push(d.locked ? t("bridge-confirm-delete-locked") : title ? t("bridge-confirm-delete-task", { title }) : t("bridge-confirm-delete-gone"));
  } else if (req.import) {
    const d = req.import;
    const format = String(d.format || "");
    const known = Object.prototype.hasOwnProperty.call(IMPORT_FORMATS, format);
    body.push(typeof d.task_count === "number"
      ? t("bridge-confirm-import-count", { count: d.task_count, format: known ? IMPORT_FORMATS[format] : oneLine(format), known: known ? "yes" : "no" })
      : t("bridge-confirm-import"));
    if (Array.isArray(d.lists) && d.lists.length) body.push(t("bridge-confirm-import-into", { lists: names(importLists(d)) }));
    if (d.restores_lists) body.push(t("bridge-confirm-import-backup"));
    if (Number(d.locked_count) > 0) body.push(t("bridge-confirm-import-locked", { count: Number(d.locked_count) }));
  } else if (req.export) {
    const d = req.export;
    const format = String(d.format || "");
    body.push(t("bridge-confirm-export", { count: Number(d.task_count) || 0, format: IMPORT_FORMATS[format] || oneLine(format) }));
    if (typeof d.list_count === "number") body.push(t("bridge-confirm-export-lists", { count: d.list_count }));
    if (Number(d.locked_count) > 0) body.push(t("bridge-confirm-export-locked", { count: Number(d.locked_count) }));
  } else if (req.share) {
    const d = req.share;
    const isNew = req.operation === "share_list" || req.operation === "share_group" || req.operation === "share";
    const op = isNew ? (d.kind === "group" ? "share_group" : "share_list") : String(req.operation || "other");
    const email = oneLine(d.email);
    body.push(t("bridge-confirm-share", {
      op, kind: d.kind === "group" ? "group" : "list", name: quoted(d.name), email, via: email ? "email" : "link",
      role: d.role === "viewer" ? "viewer" : "collaborator", person: oneLine(d.person) || t("bridge-someone"),
    }));
    if (isNew && d.kind === "group" && Array.isArray(d.lists) && d.lists.length) body.push(t("bridge-confirm-share-lists", { lists: names(d.lists) }));
  } else if (req.list_change) {
    const d = req.list_change;
    body.push(t("bridge-confirm-list-change", {
      op: String(req.operation || ""), list: quoted(d.list), group: quoted(d.group), to: d.group ? "group" : "none", lists: names(d.lists),
    }));
    if (oneLine(d.new_name)) body.push(t("bridge-confirm-list-rename", { name: oneLine(d.new_name) }));
  } else {
    body.push(t("bridge-confirm-other"));
  }
  const effects = (Array.isArray(req.sharing) ? req.sharing : []).map((e) => {
    const people = (Array.isArray(e.people) ? e.people : []).map(oneLine).filter(Boolean);
    const more = Math.max(0, (Number(e.people_count) || 0) - people.length);
    const who = people.length || more ? "known" : "nobody";
    const named = people.concat(more ? [t("bridge-confirm-people", { count: more })] : []);
    return t("bridge-confirm-sharing", {
      effect: ["gains", "loses", "group_ends", "tasks"].includes(e.effect) ? e.effect : "tasks", who,
      people: listOf(named), lists: names(e.lists), group: quoted(e.group),
    });
  });
  const notes = [];
  if (req.cannot_be_undone) notes.push(t("bridge-confirm-cannot-undo"));
  if (req.export) notes.push(t("bridge-confirm-export-plain"));
  return { body, effects, notes };
}

function notPossibleWhy(req) {
  if (req.delete_list && !oneLine(req.delete_list.list && req.delete_list.list.name)) return "list-gone";
  if (req.delete_list && !oneLine(req.delete_list.move_to && req.delete_list.move_to.name)) return "move-to-gone";
  if (req.delete_task && (!req.delete_task.id || req.still_possible === false) && !req.delete_task.locked && !oneLine(req.delete_task.title)) return "task-gone";
  return "changed";
}

function undoLater(req) {
  if (req.still_possible === false || req.cannot_be_undone) return false;
  return Boolean(req.delete_task) || Boolean(req.list_change && req.operation !== "undo_import");
}

// The text once an answer came back.
function answerText(req, answer, approved) {
  const a = answer && typeof answer === "object" ? answer : {};
  if (!approved) return t("bridge-denied", { name: agentName(req.client_name) });
  if (a.status === "done") {
    if (a.result && typeof a.result === "object" && a.result.error) {
      return t("bridge-share-failed", { error: I18n.errorText(a.result.error) });
    }
    if (req.delete_list && oneLine(req.delete_list.move_to && req.delete_list.move_to.name) && Number(req.delete_list.task_count) > 0) {
      return t("bridge-done-list-moved", { list: quoted(req.delete_list.move_to) });
    }
    const what = req.delete_list ? "list" : req.delete_task ? "task" : req.import ? "import" : req.export ? "export"
      : req.share ? "share" : req.list_change && req.operation !== "undo_import" ? "lists" : "other";
    return t("bridge-done", { what });
  }
  return refusedText(a.reason);
}

function refusedText(reason) {
  const r = reason && typeof reason === "object" ? reason : {};
  if (r.code === "BRIDGE_OFF" && oneLine(r.message)) return oneLine(r.message);
  const why = r.code === "NOT_FOUND" ? "gone" : r.code === "UNAUTHORIZED" || r.code === "FORBIDDEN_SCOPE" ? "not-allowed"
    : r.code === "REVISION_CONFLICT" ? "changed" : "other";
  return t("bridge-refused", { why });
}

export const OrvaneAgentTexts = Object.freeze({
  ACTIONS, IMPORT_FORMATS, oneLine, agentName, toastText, connectedText, undoText, entrySentence, entryDetail,
  confirmOperation, confirmTitle, confirmWhat, notPossibleWhy, undoLater, answerText, refusedText,
});
