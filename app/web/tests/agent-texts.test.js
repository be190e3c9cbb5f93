// What the agent views say, as tables: the toast of a burst, an undo's
// result, a log row, and the confirm card for each kind of request with its
// sharing effects, its answer and its refusals. English under the real
// catalogues.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, plain, unmarked } = require("./harness.js");

async function texts() {
  const page = loadPage({ scripts: ["shared.js", "i18n.js", "agent-texts.js"] });
  await page.window.I18n.ready;
  await page.window.I18n.setLocale({ ui_locale: "en", format_locale: "en-GB" });
  const T = page.window.OrvaneAgentTexts;
  // Plain text with the isolation marks gone and the card's parts joined.
  const p = (fn) => (...a) => unmarked(plain(fn(...a)));
  return { T, p };
}

test("a burst becomes one toast naming the agent and the count", async () => {
  const { T, p } = await texts();
  const cases = [
    [{ client_name: " Claude ", count: 3, actions: ["create_tasks"] }, "Claude added 3 tasks."],
    [{ client_name: "Claude", count: 1, actions: ["create_tasks"] }, "Claude added a task."],
    [{ client_name: "Claude", count: 2, actions: ["create_tasks", "update_task"] }, "Claude made 2 changes."],
    [{ client_name: "", count: 0, actions: ["delete_task"] }, "An agent deleted a task."],
    [{ client_name: "Bot\n\tx", count: 4, actions: ["made_up"] }, "Bot x made 4 changes."],
  ];
  for (const [burst, want] of cases) assert.equal(p(T.toastText)(burst), want);
  assert.equal(p(T.connectedText)({ client_name: "Codex", program: "codex-cli" }), "Codex connected from codex-cli.");
  assert.equal(p(T.connectedText)({ client_name: "Codex", program: "" }), "Codex connected.");
});

test("an undo says what was undone and which fields stayed", async () => {
  const { T, p } = await texts();
  const kept = (...fields) => [{ kept: fields.map((field) => ({ field })) }];
  const cases = [
    [{ undone: 2, kept: 0, items: [] }, "Undone."],
    [{ undone: 1, kept: 1, items: kept("title") }, "Undone, except the title, which you changed since."],
    [{ undone: 1, kept: 2, items: kept("title", "the due date").concat(kept("title")) }, "Undone, except the title and the due date, which you changed since."],
    [{ undone: 0, kept: 1, items: kept("title") }, "Nothing was undone: you changed the title since."],
    [{ undone: 0, kept: 0, items: [], message: "  It was\nalready undone. " }, "It was already undone."],
    [{ undone: 0, kept: 0, items: [] }, "There was nothing to undo."],
  ];
  for (const [result, want] of cases) assert.equal(p(T.undoText)(result), want);
});

test("a log row reads as a sentence, never with a locked task's title", async () => {
  const { T, p } = await texts();
  const at = "2026-03-04T10:05:00Z";
  const cases = [
    [{ action: "create_tasks", client_name: "Claude", entity: "task", title: "Buy milk", can_undo: true }, "Claude added “Buy milk”"],
    [{ action: "update_task", client_name: "Claude", entity: "task", title: "Secret", locked: true }, "Claude changed a locked task"],
    [{ action: "add_steps", client_name: "Claude", entity: "subtask", title: "" }, "Claude added a step"],
    [{ action: "create_list_group", client_name: "Claude", entity: "list_group", title: "Home" }, "Claude made the group “Home”"],
    [{ action: "undo", by_user: true, entity: "subtask", title: "Call" }, "You undid a change to the step “Call”"],
    [{ action: "undo", client_name: "X", entity: "weird" }, "X undid a change to a task"],
    [{ action: "brand_new", client_name: "X", entity: "list", title: "Work" }, "X changed the list “Work”"],
    [{ action: "connect", client_name: "Gemini", program: "gemini" }, "Gemini connected from gemini"],
    [{ action: "read", client_name: "Gemini", count: 12 }, "Gemini read 12 things"],
    [{ action: "export_plain", client_name: "Gemini" }, "Gemini exported your tasks as plain text"],
    [{ action: "export_encrypted", client_name: "" }, "An agent exported your tasks encrypted"],
  ];
  for (const [entry, want] of cases) assert.equal(p(T.entrySentence)(Object.assign({ at }, entry)), want);
  const detail = (e) => p(T.entryDetail)(Object.assign({ at }, e)).split(" · ").slice(1);
  assert.deepEqual(detail({ ok: false, can_undo: false, cannot_undo_reason: "  You\n deleted it. " }), ["It didn’t work", "You deleted it."]);
  assert.deepEqual(detail({ ok: true, can_undo: false, undone_at: at }), ["Already undone"]);
  assert.deepEqual(detail({ ok: true, can_undo: true }), []);
});

const EFFECT = [{ effect: "gains", people: ["ana@example.com"], people_count: 3, lists: [{ name: "Work" }] },
  { effect: "group_ends", group: { name: "Family" } }, { effect: "loses", people: [], people_count: 0, lists: ["Home"] }];

test("the confirm card names each kind of request, its sharing effects and its warnings", async () => {
  const { T, p } = await texts();
  const base = { client_name: "Claude", still_possible: true, cannot_be_undone: false };
  const cases = [
    [{ operation: "delete_list", cannot_be_undone: true, delete_list: { list: { name: "Old" }, move_to: { name: "Inbox" }, task_count: 4 }, sharing: EFFECT },
      "Claude wants to delete a list", ["Delete the list “Old” and move its 4 tasks to “Inbox”."],
      ["ana@example.com and 2 more people will get Work.", "The shared group “Family” ends.", "Nobody loses Home."], ["This can’t be undone."]],
    [{ operation: "delete_task", delete_task: { id: "t", title: "Buy <b>milk</b>", locked: false } },
      "Claude wants to delete a task", ["Delete the task “Buy <b>milk</b>”."], [], []],
    [{ operation: "delete_task", delete_task: { id: "t", title: null, locked: true } }, "Claude wants to delete a task", ["Delete a locked task."], [], []],
    [{ operation: "import_tasks", import: { task_count: 12, format: "todoist", lists: ["Work", "Home"], restores_lists: true, locked_count: 2 } },
      "Claude wants to import tasks", ["Import 12 tasks from a Todoist file.", "They go to Work and Home.", "This brings back lists from a backup.", "2 of them will be locked."], [], []],
    [{ operation: "import_tasks", import: { task_count: 3, format: "weird" } }, "Claude wants to import tasks", ["Import 3 tasks from a file (“weird”)."], [], []],
    [{ operation: "import_tasks", import: { task_count: null } }, "Claude wants to import tasks", ["Import tasks from a file."], [], []],
    [{ operation: "export_plain", export: { task_count: 9, format: "csv", list_count: 2, locked_count: 1 } },
      "Claude wants a plain export", ["Export 9 tasks as CSV.", "They come from 2 lists.", "One locked task is in it, title included."], [], ["Anyone who gets the file can read it."]],
    [{ operation: "share_list", share: { kind: "list", name: "Work", email: "bo@example.com", role: "viewer", person: "Bo" }, sharing: [EFFECT[0]] },
      "Claude wants to share a list", ["Share “Work” with Bo (bo@example.com) as a viewer."], ["ana@example.com and 2 more people will get Work."], []],
    [{ operation: "share_group", share: { kind: "group", name: "Family", email: "", role: "editor", person: "", lists: ["A", "B"] } },
      "Claude wants to share a group", ["Share the group “Family” with someone through a link as a collaborator.", "The group holds A and B."], [], []],
    [{ operation: "move_list_to_group", list_change: { list: { name: "Work" }, group: { name: "Jobs" }, lists: ["Work"], new_name: " Work 2 " } },
      "Claude wants to change shared lists", ["Put Work into the group “Jobs”.", "It will be called “Work 2”."], [], []],
    [{ operation: "mystery" }, "Claude asks for your OK", ["The agent asks to do something that needs your OK."], [], []],
  ];
  for (const [req, title, body, effects, notes] of cases) {
    const r = Object.assign({}, base, req);
    assert.equal(p(T.confirmTitle)(r), title);
    const what = T.confirmWhat(r);
    assert.deepEqual([what.body, what.effects, what.notes].map((l) => Array.from(l, (x) => unmarked(plain(x)))), [body, effects, notes], title);
  }
});

test("why a request can't run any more, and when it can be undone later", async () => {
  const { T } = await texts();
  const cases = [
    [{ still_possible: false, delete_list: { list: { name: "" }, move_to: { name: "Inbox" } } }, "list-gone", false],
    [{ still_possible: false, delete_list: { list: { name: "Old" }, move_to: null } }, "move-to-gone", false],
    [{ still_possible: false, delete_task: { id: "t", title: null, locked: false } }, "task-gone", false],
    [{ still_possible: true, delete_task: { id: "t", title: "x", locked: false } }, "changed", true],
    [{ still_possible: true, cannot_be_undone: true, delete_task: { id: "t", title: "x" } }, "changed", false],
    [{ still_possible: true, operation: "undo_import", list_change: {} }, "changed", false],
    [{ still_possible: true, operation: "move_list_to_group", list_change: {} }, "changed", true],
  ];
  for (const [req, why, later] of cases) assert.deepEqual([T.notPossibleWhy(req), T.undoLater(req)], [why, later], JSON.stringify(req));
});

test("an answer's text: done by kind, a failed share, refusals by code, a denial", async () => {
  const { T, p } = await texts();
  const list = { client_name: "Claude", delete_list: { list: { name: "Old" }, move_to: { name: "Inbox" }, task_count: 2 } };
  const cases = [
    [list, { status: "done" }, true, "The list was deleted and its tasks moved to “Inbox”."],
    [{ delete_task: { title: "x" } }, { status: "done" }, true, "The task was deleted."],
    [{ import: {} }, { status: "done" }, true, "The tasks were imported."],
    [{ share: {} }, { status: "done", result: { error: "The invite didn’t go out." } }, true, "Sharing didn’t work: The invite didn’t go out."],
    [{ list_change: {}, operation: "undo_import" }, { status: "done" }, true, "Done."],
    [{ delete_task: {} }, { status: "denied", reason: { code: "FORBIDDEN_SCOPE" } }, true, "It couldn’t be done: the agent may not do this any more."],
    [{ delete_task: {} }, { status: "denied", reason: { code: "NOT_FOUND" } }, true, "It couldn’t be done: what it was about is gone."],
    [{ delete_task: {} }, { status: "denied", reason: { code: "REVISION_CONFLICT" } }, true, "It couldn’t be done: something changed since."],
    [{ delete_task: {} }, { status: "denied", reason: { code: "BRIDGE_OFF", message: "Agent\nconnections are off." } }, true, "Agent connections are off."],
    [{ delete_task: {} }, { status: "denied" }, true, "It couldn’t be done."],
    [{ client_name: "Codex", delete_task: {} }, { status: "denied" }, false, "Codex was told no."],
  ];
  for (const [req, answer, approved, want] of cases) assert.equal(p(T.answerText)(req, answer, approved), want);
});
