// The main window's keys on the whole page: each case puts the focus
// somewhere, maybe opens a dialog, presses one key and reads what changed.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { Element, openedPage, INBOX_ID } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;

// The harness's document knows no descendant selectors nor focus; the keys
// ask for both.
function richer(p) {
  const doc = p.document;
  let focused = null;
  Object.defineProperty(doc, "activeElement", { get: () => (focused && focused.isConnected ? focused : doc.body), configurable: true });
  const inApp = (e) => { for (let n = e.parentNode; n; n = n.parentNode) if (n.getAttribute && n.getAttribute("id") === "app") return true; return false; };
  doc.querySelector = (selector) => {
    const all = [doc.documentElement, ...doc.documentElement.descendants()];
    for (const part of selector.split(",").map((s) => s.trim())) {
      const found = part === "#app [role=dialog]" ? all.find((e) => e.getAttribute("role") === "dialog" && inApp(e))
        : part.startsWith("#") ? all.find((e) => e.getAttribute("id") === part.slice(1))
          : part.startsWith(".") ? all.find((e) => e.classList.contains(part.slice(1))) : null;
      if (found) return found;
    }
    return null;
  };
  doc.querySelectorAll = (selector) => (selector === "#app [role=dialog]"
    ? doc.documentElement.descendants().filter((e) => e.getAttribute("role") === "dialog" && inApp(e)) : []);
  const el = (tag, attrs, parent) => {
    const e = new Element(tag, attrs);
    e.focus = () => { focused = e; };
    e.getClientRects = () => [{}];
    e.closest = (s) => (s === ".task-row" && e.classList.contains("task-row") ? e : null);
    (parent || doc.body).appendChild(e);
    return e;
  };
  return { el, focus: (e) => { focused = e; } };
}

async function page() {
  const tasks = [
    { id: ID(1), title: "Water plants", horizon: "today", list_id: INBOX_ID },
    { id: ID(2), title: "Pay rent", horizon: "today", list_id: INBOX_ID },
  ];
  const o = await openedPage({ tasks, handlers: { undelete_task: () => ({}) } });
  const d = richer(o.p);
  const addBar = d.el("input", { id: "add-bar-input" });
  const search = d.el("input", { id: "top-nav-search-input" });
  // `own` plays the handler the focused element has of its own.
  const key = (k, mods = {}, target, own) => {
    let stopped = false;
    const e = Object.assign({ key: k, target: target || o.p.document.activeElement, defaultPrevented: false,
      ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, isComposing: false, keyCode: 0 }, mods, {
      preventDefault() { e.defaultPrevented = true; },
      stopImmediatePropagation() { stopped = true; },
    });
    if (own) own(e);
    for (const fn of o.p.windowListeners.keydown.slice()) { if (stopped) break; fn(e); }
    return e;
  };
  const has = (id) => o.state.tasks.some((x) => x.id === id);
  const set = (values) => { o.p.window.OrvanePage.change((s) => Object.assign(s, values)); };
  return Object.assign(o, d, { addBar, search, key, has, set, active: () => o.p.document.activeElement });
}

const dialog = (c) => c.el("div", { role: "dialog" }, c.app);
const ctrl = { ctrlKey: true };

// [what, arrange(c) -> target or nothing, key, modifiers, check(c)]
const CASES = [
  ["a key inside a composition is the input method's", (c) => c.addBar, "2", { ctrlKey: true, isComposing: true, keyCode: 229 },
    (c) => assert.equal(c.state.currentHorizon, "today")],
  ["2 outside a field opens Upcoming", () => null, "2", {}, (c) => assert.equal(c.state.currentHorizon, "upcoming")],
  ["5 outside a field opens the Inbox", () => null, "5", {}, (c) => assert.equal(c.state.currentHorizon, "inbox")],
  ["2 in the Add bar types the digit", (c) => c.addBar, "2", {}, (c) => assert.equal(c.state.currentHorizon, "today")],
  ["Ctrl+2 in the Add bar opens Upcoming", (c) => c.addBar, "2", ctrl, (c) => assert.equal(c.state.currentHorizon, "upcoming")],
  ["Shift+2 or Alt+2 is no horizon", () => null, "2", { altKey: true }, (c) => assert.equal(c.state.currentHorizon, "today")],
  ["2 behind a dialog does nothing", (c) => { dialog(c); }, "2", {}, (c) => assert.equal(c.state.currentHorizon, "today")],
  ["Ctrl+N from Settings shows the tasks page and focuses the Add bar", (c) => c.set({ activeTab: "settings" }), "n", ctrl,
    (c) => { assert.equal(c.state.activeTab, "tasks"); assert.equal(c.active(), c.addBar); }],
  ["Ctrl+N behind the erase dialog is swallowed", (c) => { c.p.window.openEraseDialog(); }, "n", ctrl,
    (c, e) => { assert.equal(e.defaultPrevented, true); assert.notEqual(c.active(), c.addBar); }],
  ["Ctrl+Z outside a field runs the toast's Undo", (c) => { c.p.window.deleteTask(ID(1)); }, "z", ctrl, (c) => assert.ok(c.has(ID(1)))],
  ["Ctrl+Z over a dialog still runs the floating toast's Undo", (c) => { c.p.window.deleteTask(ID(1)); dialog(c); }, "z", ctrl,
    (c) => assert.ok(c.has(ID(1)))],
  ["Ctrl+Z in a text field is the field's own", (c) => { c.p.window.deleteTask(ID(1)); return c.search; }, "z", ctrl,
    (c, e) => { assert.ok(!c.has(ID(1))); assert.equal(e.defaultPrevented, false); }],
  ["Ctrl+Z under a full-window screen does nothing", (c) => { c.p.window.deleteTask(ID(1)); c.el("div", { id: "kit-view" }); }, "z", ctrl,
    (c) => assert.ok(!c.has(ID(1)))],
  ["Delete on a focused row deletes that task", (c) => { const r = c.el("div", { class: "task-row" }); r.classList.add("task-row"); r.dataset.taskId = ID(2); return r; },
    "Delete", {}, (c) => { assert.ok(!c.has(ID(2))); assert.ok(c.has(ID(1))); }],
  ["Delete with the focus nowhere deletes the task in the details pane", (c) => c.set({ selectedTaskId: ID(1) }), "Delete", {},
    (c) => assert.ok(!c.has(ID(1)))],
  ["Delete in the Add bar deletes text, never the task", (c) => { c.set({ selectedTaskId: ID(1) }); return c.addBar; }, "Delete", {},
    (c, e) => { assert.ok(c.has(ID(1))); assert.equal(e.defaultPrevented, false); }],
  ["Delete leaves a task alone while Settings hides its pane", (c) => c.set({ selectedTaskId: ID(1), activeTab: "settings" }),
    "Delete", {}, (c) => assert.ok(c.has(ID(1)))],
  ["Delete leaves a task alone behind a dialog", (c) => { c.set({ selectedTaskId: ID(1) }); dialog(c); }, "Delete", {}, (c) => assert.ok(c.has(ID(1)))],
  ["Delete leaves a task with hidden content alone", (c) => { c.set({ selectedTaskId: ID(1) }); c.p.window.OrvanePage.change((s) => { s.tasks[0].redacted = true; }); },
    "Delete", {}, (c) => assert.ok(c.has(ID(1)))],
  ["Ctrl+K from Settings shows the tasks page and focuses the search", (c) => c.set({ activeTab: "settings" }), "k", ctrl,
    (c) => { assert.equal(c.state.activeTab, "tasks"); assert.equal(c.active(), c.search); }],
  ["/ outside a field focuses the search", () => null, "/", {}, (c) => assert.equal(c.active(), c.search)],
  ["/ in the Add bar types", (c) => c.addBar, "/", {}, (c, e) => { assert.equal(c.active(), c.addBar); assert.equal(e.defaultPrevented, false); }],
  ["Ctrl+B opens or closes the navigation pane", (c) => { c.was = c.state.navPaneCollapsed; }, "b", ctrl,
    (c) => assert.equal(c.state.navPaneCollapsed, !c.was)],
  ["Ctrl+B behind a dialog is swallowed", (c) => { dialog(c); c.was = c.state.navPaneCollapsed; }, "b", ctrl,
    (c, e) => { assert.equal(c.state.navPaneCollapsed, c.was); assert.equal(e.defaultPrevented, true); }],
];

test("each key does what its case says and nothing where it should not", async (t) => {
  for (const [what, arrange, k, mods, check] of CASES) {
    await t.test(what, async () => {
      const c = await page();
      const target = arrange(c);
      if (target) c.focus(target);
      const e = c.key(k, mods);
      check(c, e);
    });
  }
});

test("Tab in a dialog goes round its fields and the floating toast", async () => {
  const c = await page();
  const box = dialog(c);
  const first = c.el("input", {}, box);
  c.el("button", {}, box).disabled = true;
  const last = c.el("button", {}, box);
  const toast = c.el("button", { id: "toast-action" }, c.el("div", { id: "toast-float" }, c.app));
  c.focus(last);
  assert.equal(c.key("Tab").defaultPrevented, false, "the browser moves on to the toast");
  c.focus(toast);
  c.key("Tab");
  assert.equal(c.active(), first);
  c.key("Tab", { shiftKey: true });
  assert.equal(c.active(), toast);
  c.focus(c.addBar);
  c.key("Tab");
  assert.equal(c.active(), first, "focus found behind the dialog comes back into it");
});

test("Esc closes one thing a press, the innermost first", async () => {
  const c = await page();
  c.set({ searchQuery: "plants", selectedTaskId: ID(1) });
  c.p.window.openCreateListModal();
  c.p.window.openEraseDialog();
  const steps = [
    () => c.state.eraseDialog === null && c.state.listModal !== null,
    () => c.state.listModal === null && c.state.searchQuery === "plants",
    () => c.state.searchQuery === "" && c.state.selectedTaskId === ID(1),
    () => c.state.selectedTaskId === null,
  ];
  for (const [i, ok] of steps.entries()) {
    assert.equal(c.key("Escape").defaultPrevented, true, `press ${i + 1} closes something`);
    assert.ok(ok(), `press ${i + 1}`);
  }
  assert.equal(c.key("Escape").defaultPrevented, false, "nothing is left to close");
});

test("Esc on Settings closes its licences dialog, and leaves the passcode dialog to close itself", async () => {
  const c = await page();
  c.set({ activeTab: "settings", licences: { html: "" }, listModal: { mode: "group", name: "" } });
  c.key("Escape");
  assert.equal(c.state.licences, null);
  assert.notEqual(c.state.listModal, null);
  c.el("div", { id: "passcode-dialog-host" });
  c.key("Escape");
  assert.notEqual(c.state.listModal, null, "the passcode dialog is on top");
});

test("digits typed into a field a redraw removed do not walk the horizons, unless the field was left with Enter", async () => {
  for (const [leftWithEnter, horizon] of [[false, "today"], [true, "upcoming"]]) {
    const c = await page();
    const parent = c.el("div", {});
    const dateBox = c.el("input", { id: "task-date-box" }, parent);
    c.focus(dateBox);
    c.key("2");
    if (leftWithEnter) c.key("Enter");
    // The redraw, as a sync's would, draws the page without the box.
    let html = c.app.innerHTML;
    Object.defineProperty(c.app, "innerHTML", { get: () => html, set: (v) => { html = v; dateBox.remove(); } });
    c.p.window.OrvaneRender.render();
    assert.equal(c.active(), c.p.document.body);
    for (const k of ["0", "2", "Backspace", "2"]) c.key(k);
    assert.equal(c.state.currentHorizon, horizon, leftWithEnter ? "after Enter" : "while typing");
  }
});
