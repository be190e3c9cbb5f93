// The focus cockpit on the whole page under a fake program, on the test's
// own clock: reminders held and released, the focused time read from the
// clock (so a covered window's slow timers cannot shrink it), a break that
// ends by itself and resumes the banked time, and a session that ends when
// its task is done.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { openedPage, plain, INBOX_ID } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;
const MIN = 60 * 1000;

test("a focus session holds reminders, keeps time by the clock, takes a break that ends by itself, and releases them", async () => {
  const { p, clock, state, sent, app } = await openedPage({
    tasks: [{ id: ID(1), title: "Write the report", horizon: "today", list_id: INBOX_ID }],
    handlers: { set_focus_mode: () => null, get_windows_focus: () => ({ supported: false, active: false }) },
  });
  const w = p.window;
  w.OrvaneClock.use({ now: () => clock.now() });
  const F = w.OrvaneFocus;
  w.startFocusMode(ID(1));
  await clock.advance(10);
  assert.deepEqual(plain(sent("set_focus_mode")[0].args), { active: true });
  assert.equal(state.focusRemindersHeld, true);
  w.OrvanePage.drawNow();
  assert.match(app.innerHTML, /id="focus-cockpit"/);
  assert.match(app.innerHTML, /Reminders on hold · Do Not Disturb is not supported on this desktop/);
  await clock.advance(10 * MIN);
  assert.equal(Math.round(F.focusedMs() / MIN), 10);
  w.startFocusBreak();
  await clock.advance(2 * MIN);
  assert.equal(Math.round(F.breakLeftMs() / MIN), 3);
  assert.equal(Math.round(F.focusedMs() / MIN), 10, "a break stops the focused clock");
  await clock.advance(4 * MIN);
  assert.equal(state.focusBreakMode, false, "the break ended by itself");
  await clock.advance(5 * MIN);
  assert.equal(Math.round(F.focusedMs() / MIN), 16, "the clock resumed from what it had banked when the break ran out");
  w.exitFocusMode();
  await clock.advance(10);
  assert.deepEqual(plain(sent("set_focus_mode").at(-1).args), { active: false });
  assert.equal(state.focusTaskId, null);
  w.OrvaneClock.use(null);
});

test("a session ends by itself when its task is done, and a refused hold says reminders may come", async () => {
  const { p, clock, state } = await openedPage({
    tasks: [{ id: ID(2), title: "Call the bank", horizon: "today", list_id: INBOX_ID }],
    handlers: { set_focus_mode: (a) => { if (a.active) throw "NOT_SUPPORTED"; return null; }, get_windows_focus: () => ({ supported: true, active: true }),
      toggle_task: () => ({ id: ID(2), title: "Call the bank", status: "completed" }) },
  });
  const w = p.window;
  w.OrvaneClock.use({ now: () => clock.now() });
  w.startFocusMode(ID(2));
  await clock.advance(10);
  assert.equal(state.focusRemindersHeld, false);
  assert.equal(state.windowsFocus, true);
  w.OrvaneApp.change(() => w.OrvaneApp.tasks.patch(state.tasks[0], { status: "completed" }));
  await clock.advance(1500);
  assert.equal(state.focusTaskId, null);
  assert.match(state.toast.message, /The focus session ended/);
  w.OrvaneClock.use(null);
});

test("the entrance is drawn only as the cockpit opens, and the breath's place follows the time since the break began", async () => {
  const { p, clock, state, app } = await openedPage({
    tasks: [{ id: ID(3), title: "Plan the trip", horizon: "today", list_id: INBOX_ID }],
    handlers: { set_focus_mode: () => null, get_windows_focus: () => ({ supported: true, active: false }) },
  });
  const w = p.window;
  w.OrvaneClock.use({ now: () => clock.now() });
  const F = w.OrvaneFocus;
  const cockpit = () => (app.innerHTML.match(/<div class="([^"]*)"[^>]*id="focus-cockpit"/) || [])[1];
  w.startFocusMode(ID(3));
  w.OrvanePage.drawNow();
  assert.match(cockpit(), /is-entering/);
  await clock.advance(F.ENTER_MS + 10);
  w.OrvanePage.change(() => {});
  w.OrvanePage.drawNow();
  assert.equal(cockpit(), "focus-cockpit", "a redraw does not play the entrance again");
  assert.doesNotMatch(app.innerHTML, /id="focus-breath"/);
  w.startFocusBreak();
  w.OrvanePage.drawNow();
  assert.match(app.innerHTML, /id="focus-breath"/, "a break shows the breathing circle");
  assert.equal(F.breathAt(), 0);
  const cases = [[3000, 3000], [F.BREATH_MS + 1500, 1500 + 3000]];
  for (const [step, want] of cases) {
    await clock.advance(step);
    assert.equal(F.breathAt(), want % F.BREATH_MS);
  }
  w.endFocusBreak();
  w.exitFocusMode();
  await clock.advance(10);
  w.startFocusMode(ID(3));
  w.OrvanePage.drawNow();
  assert.match(cockpit(), /is-entering/, "a new session comes in again");
  w.exitFocusMode();
  w.OrvaneClock.use(null);
});

test("marking the focus task done sends the focused minutes, rounded, and only when there are any", async () => {
  const cases = [[29 * MIN + 40 * 1000, { actualMinutes: 30 }], [20 * 1000, {}]];
  for (const [focused, extra] of cases) {
    const { p, clock, sent } = await openedPage({
      tasks: [{ id: ID(1), title: "Write the report", horizon: "today", list_id: INBOX_ID }, { id: ID(2), title: "Other", horizon: "today", list_id: INBOX_ID }],
      handlers: { set_focus_mode: () => null, get_windows_focus: () => ({ supported: false, active: false }),
        toggle_task: (a) => ({ id: a.id, title: "x", horizon: "today", status: "completed", list_id: INBOX_ID }) },
    });
    const w = p.window;
    w.OrvaneClock.use({ now: () => clock.now() });
    w.startFocusMode(ID(1));
    await clock.advance(focused);
    w.toggleTask(ID(1));
    w.exitFocusMode();
    await clock.advance(2000);
    assert.deepEqual(plain(sent("toggle_task").map((c) => c.args)), [Object.assign({ id: ID(1) }, extra)], String(focused));
    w.toggleTask(ID(2));
    await clock.advance(2000);
    assert.deepEqual(plain(sent("toggle_task").at(-1).args), { id: ID(2) }, "another task is done without focus time");
    w.OrvaneClock.use(null);
  }
});
