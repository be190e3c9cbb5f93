// Nothing typed is lost when the program quits or the window hides: the
// page writes what waits before it tells the program it may exit.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { deferred, openedPage } = require("./harness.js");

const ID = "00000000-0000-4000-8000-000000000007";
const INBOX = "00000000-0000-4000-8000-000000000001";

async function page(handlers) {
  const opened = await openedPage({
    tasks: [{ id: ID, title: "Water plants", horizon: "today", list_id: INBOX }],
    handlers: Object.assign({ flush_done: () => null }, handlers),
  });
  const { p } = opened;
  return Object.assign(opened, { order: () => p.calls.map((c) => c.cmd).filter((c) => c === "save_task" || c === "delete_task" || c === "flush_done" || c === "screen_flush") });
}

test("quitting sends the edit still waiting out its pause, a waiting delete and a screen's own flush before flush_done", async () => {
  const save = deferred();
  const { p, clock, order } = await page({ save_task: () => save.promise, delete_task: () => null, screen_flush: () => null });
  p.run(`OrvanePageEvents.addFlusher(() => __ORVANE_IPC__.invoke("screen_flush", {}));`);
  p.window.OrvanePage.change((s) => { s.tasks.push({ id: "00000000-0000-4000-8000-000000000008", title: "Old", horizon: "today", status: "active", subtasks: [] }); });
  p.window.deleteTask("00000000-0000-4000-8000-000000000008");
  p.window.updateTaskTitle(ID, "Water the plants");
  await clock.advance(10);
  assert.deepEqual(order(), [], "nothing is sent while the pause and the Undo run");

  p.emit("app-quitting", null);
  await clock.advance(0);
  assert.deepEqual(order().sort(), ["delete_task", "save_task", "screen_flush"]);
  const sent = p.calls.find((c) => c.cmd === "save_task").args.payload;
  assert.equal(sent.title, "Water the plants");
  assert.equal(order().includes("flush_done"), false, "the program is not let go while the save is out");
  save.resolve({ id: ID });
  await clock.advance(0);
  assert.equal(order().at(-1), "flush_done");
});

test("flush_done follows even when the save fails or a screen's flush throws", async () => {
  const { p, clock, order } = await page({ save_task: () => { throw "{\"code\":\"DB_BUSY\",\"args\":{}}"; } });
  p.run(`OrvanePageEvents.addFlusher(() => { throw new Error("broken screen"); });`);
  p.window.updateTaskTitle(ID, "Water the plants");
  p.emit("app-quitting", null);
  await clock.advance(0);
  const sent = order();
  assert.equal(sent.at(-1), "flush_done");
  assert.ok(sent.filter((c) => c === "save_task").length >= 1, "the failed edit joins the queue, which is tried once more");
});

test("hiding the window sends the waiting edit at once, without flush_done", async () => {
  const { p, clock, order } = await page({ save_task: () => ({ id: ID }) });
  p.window.updateTaskTitle(ID, "Water the plants");
  p.document.visibilityState = "hidden";
  p.document.dispatch("visibilitychange", {});
  await clock.advance(0);
  assert.deepEqual(order(), ["save_task"]);
});
