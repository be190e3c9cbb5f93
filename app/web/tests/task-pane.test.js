// The task pane and the list dialog on the whole page under a fake program:
// what the "When" section's controls save, what a refused reveal shows, and
// what a list made or edited in the dialog sends and shows in the sidebar.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, Element, FakeClock, appScripts, unmarked } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const INBOX = "00000000-0000-4000-8000-000000000001";

async function page(handlers, data) {
  const clock = new FakeClock();
  const app = new Element("div", { id: "app" });
  const d = Object.assign({
    tasks: [{ id: ID(1), title: "Water plants", horizon: "today", list_id: INBOX }],
    lists: [{ id: INBOX, name: "Inbox", color_hex: "#856BFF", icon_slug: "inbox" }],
  }, data);
  const all = Object.assign({
    app_ready: () => null,
    vault_status: () => ({ state: "unlocked" }),
    get_bootstrap_state: () => ({ tasks: d.tasks, lists: d.lists, changes_seq: 1 }),
    save_task: (args) => ({ id: args.payload.id || ID(99) }),
    save_list: (args) => ({ id: args.id || ID(50) }),
  }, handlers);
  const p = loadPage({ scripts: appScripts(), body: [app], clock, handlers: all });
  await p.window.I18n.ready;
  await clock.advance(100);
  const w = p.window;
  return {
    p, w, clock, app, state: w.OrvanePage.state,
    sent: (cmd) => p.calls.filter((c) => c.cmd === cmd).map((c) => JSON.parse(JSON.stringify(c.args))),
    settle: () => clock.advance(400),
  };
}

test("the When section saves a typed day, a reminder lead and a weekly repeat through the task save", async () => {
  const { w, app, state, sent, settle } = await page({});
  w.selectTask(ID(1));
  assert.match(app.innerHTML, /id="task-pane"/);
  assert.match(app.innerHTML, /id="task-date"[^>]*data-when-box="date"/);
  const B = w.OrvaneTaskPane.boxes;
  B.typed("task-date", "2031-03-14");
  await B.commitWhen("task-date");
  await settle();
  const day = sent("save_task").pop().payload;
  assert.equal(day.do_date, "2031-03-14");
  assert.equal(day.horizon, "upcoming", "a later day moves the task out of Today");

  w.updateTaskRemindWhen(ID(1), "30");
  await settle();
  assert.equal(sent("save_task").pop().payload.reminder_lead_minutes, 30);
  assert.match(app.innerHTML, /<option value="30" selected>/);

  w.toggleTaskMore(ID(1));
  w.updateTaskRecurrence(ID(1), "weekly");
  await settle();
  const repeat = sent("save_task").pop().payload;
  assert.equal(repeat.recurrence_rule, "weekly");
  assert.equal(repeat.recurrence, null);
  w.updateTaskRecurrence(ID(1), "__rule");
  await settle();
  assert.equal(sent("save_task").length, 3, "the parsed rule's entry saves nothing");
  assert.equal(state.tasks[0].recurrence, "weekly");
});

test("a reveal the program cannot do yet leaves the task locked with the answer in its pane", async () => {
  const locked = { id: ID(2), title: "", horizon: "today", list_id: INBOX, is_locked: true, redacted: true };
  const { w, app, sent, settle } = await page({}, { tasks: [locked] });
  w.selectTask(ID(2));
  assert.match(app.innerHTML, /id="task-locked-heading"/);
  assert.doesNotMatch(app.innerHTML, /id="task-title-input"/);
  w.revealTask(ID(2));
  await settle();
  assert.equal(sent("reveal_task").length, 1);
  assert.match(app.innerHTML, /id="task-lock-note"[^>]*>[^<]*The task stays locked\./);
  assert.doesNotMatch(app.innerHTML, /disabled data-on-click="revealTask/);
});

test("a list made with an emoji sends it, marks the sidebar with it, and the Inbox's icon word stays a dot", async () => {
  const { w, app, state, sent, settle } = await page({});
  w.openCreateListModal();
  w.updateListModalName("Groceries");
  w.setListModalColor("#18865a");
  w.setListModalMarker("emoji");
  assert.match(app.innerHTML, /id="list-dialog-emoji-hint"/);
  w.setListModalEmoji("🛒");
  assert.match(app.innerHTML, /id="list-emoji-1f6d2"[^>]*aria-checked="true"/);
  w.saveListModal();
  await settle();
  assert.deepEqual(sent("save_list").pop(), { name: "Groceries", colorHex: "#18865a", iconSlug: "🛒" });
  assert.match(app.innerHTML, /id="nav-list-00000000-0000-4000-8000-000000000050"[^]*?class="list-emoji"[^>]*>🛒/);
  assert.match(app.innerHTML, /id="nav-list-00000000-0000-4000-8000-000000000001"[^>]*>[^]*?class="list-dot"/);
  assert.doesNotMatch(app.innerHTML, />inbox</);

  // Editing: the old amber shows as its replacement; switching back to a colour clears the emoji but keeps the colour.
  w.OrvanePage.change((s) => { s.lists.push({ id: "Work", name: "Work", color: "#f59e0b", emoji: null, backendId: ID(60) }); });
  w.openEditListModal("Work", ID(60));
  assert.equal(state.listModal.color, "#B45309");
  w.updateListModalName("work ");
  w.saveListModal();
  await settle();
  assert.deepEqual(sent("save_list").pop(), { id: ID(60), name: "work", colorHex: "#B45309", iconSlug: "" }, "its own name in other case is no collision");
});

test("New list takes the palette's colours in turn, and a name another list has is refused in place", async () => {
  const lists = [{ id: INBOX, name: "Inbox" }].concat([2, 3, 4, 5, 6, 7].map((n) => ({ id: ID(n), name: "L" + n })));
  const { w, state, sent } = await page({}, { lists });
  w.openCreateListModal();
  assert.equal(state.listModal.color, "#2D0DFC", "seven lists: the second colour");
  w.updateListModalName("l3");
  w.saveListModal();
  assert.equal(state.listModal.taken, true);
  assert.equal(sent("save_list").length, 0);
});

test("a Custom moment typed in its date box takes the task's time, and a box left with text saves once its task leaves the screen", async () => {
  const tasks = [
    { id: ID(1), title: "Call the vet", horizon: "upcoming", do_date: "2031-03-14", scheduled_time: "16:45", list_id: INBOX },
    { id: ID(3), title: "Other", horizon: "today", list_id: INBOX },
  ];
  const { p, w, app, state, sent, settle } = await page({}, { tasks });
  w.selectTask(ID(1));
  w.updateTaskRemindWhen(ID(1), "custom");
  await settle();
  assert.equal(sent("save_task").length, 0, "Custom with no moment yet saves nothing");
  assert.match(app.innerHTML, /id="task-reminder-date"/);
  const B = w.OrvaneTaskPane.boxes;
  B.typed("task-reminder-date", "2031-03-20");
  await B.commitWhen("task-reminder-date");
  await settle();
  const custom = sent("save_task").pop().payload;
  assert.equal(custom.reminder_at, new Date(2031, 2, 20, 16, 45).toISOString());
  assert.equal(custom.reminder_lead_minutes, null);

  // The other task's pane has a box of the same id, so only its leaving the screen saves the draft.
  p.document.body.appendChild(new Element("input", { id: "task-scheduled-time" }));
  B.typed("task-scheduled-time", "08:15");
  w.selectTask(ID(3));
  await settle();
  const left = sent("save_task").pop().payload;
  assert.equal(left.id, ID(1));
  assert.equal(left.scheduled_time, "08:15");
  assert.deepEqual(Object.keys(state.whenDrafts), []);
});

test("the time-zone switch and Skip cycle take the program's answer, and a refusal leaves the task as it was", async () => {
  const tasks = [{ id: ID(1), title: "Stand-up", horizon: "upcoming", do_date: "2031-03-14", scheduled_time: "09:00", list_id: INBOX,
    recurrence_rule: { display_text: "weekly" } }];
  let zoneFails = false;
  const { w, state, sent, settle } = await page({
    set_task_time_zone: (a) => { if (zoneFails) throw "{\"code\":\"TIME_ZONE_UNKNOWN\",\"args\":{}}"; return { id: a.id, do_date: "2031-03-15", scheduled_time: "02:00", time_zone: a.timeZone, title: "Stand-up" }; },
    skip_recurrence_cycle: (a) => ({ id: a.id, title: "Stand-up", horizon: "upcoming", do_date: "2031-03-21", scheduled_time: "09:00", recurrence_rule: { display_text: "weekly" } }),
  }, { tasks });
  const task = state.tasks[0];
  await w.toggleTaskTimeZone(ID(1));
  assert.equal(typeof sent("set_task_time_zone")[0].timeZone, "string");
  assert.deepEqual([task.do_date, task.scheduledTime, Boolean(task.time_zone)], ["2031-03-15", "02:00", true]);
  assert.match(state.toast.message, /now stay in/);
  zoneFails = true;
  await w.toggleTaskTimeZone(ID(1));
  assert.deepEqual(sent("set_task_time_zone").pop(), { id: ID(1), timeZone: null }, "switching off clears the pin");
  assert.equal(task.do_date, "2031-03-15", "a refusal changes nothing");
  assert.match(state.toast.message, /Couldn’t change this task’s time zone/);
  await w.skipRecurrenceCycle(ID(1));
  await settle();
  assert.equal(task.do_date, "2031-03-21");
  assert.match(state.toast.message, /Skipped/);
});

test("the program's refusals of a list save: a taken name brings the dialog back, a member's change is put back", async () => {
  const lists = [{ id: INBOX, name: "Inbox" }, { id: ID(60), name: "Shared", color_hex: "#18865a" }];
  for (const [code, dialog, toast] of [["NAME_TAKEN", true, null], ["SHARE_ROLE", false, /Only Someone can change that/]]) {
    const { w, state, settle } = await page({ save_list: () => { throw `{"code":"${code}","args":{}}`; } }, { lists });
    w.openEditListModal("Shared", ID(60));
    w.updateListModalName("Renamed");
    w.setListModalMarker("emoji");
    w.setListModalEmoji("🧺");
    w.saveListModal();
    assert.equal(state.lists.find((l) => l.backendId === ID(60)).name, "Renamed", code + ": renamed on the page at once");
    await settle();
    const list = state.lists.find((l) => l.backendId === ID(60));
    assert.equal(list.name, "Shared", code + ": put back");
    assert.equal(Boolean(state.listModal && state.listModal.taken), dialog, code);
    if (toast) assert.match(unmarked(state.toast.message), toast);
  }
});
