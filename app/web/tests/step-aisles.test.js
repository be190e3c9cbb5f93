// Sorting steps by aisle: matching the program's groups to the steps
// (case table), then on the whole page what is asked, saved and remembered.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, openedPage, plain, INBOX_ID } = require("./harness.js");

const ID = (n) => `00000000-0000-4000-8000-${String(n).padStart(12, "0")}`;

test("steps follow the groups' order with their aisle; a title differing in case or spaces still matches; the rest keep their order", async () => {
  const { p } = await openedPage({});
  const { sortedSteps } = p.window.OrvaneStepAisles;
  const steps = [{ id: "a", title: "Dish soap" }, { id: "b", title: "bananas" }, { id: "c", title: "Stamps" }, { id: "d", title: "Whole milk" }, { id: "e", title: "Pens" }];
  const cases = [
    [[{ category: "Produce", items: ["  BANANAS "] }, { category: "Dairy", items: ["whole milk"] }, { category: "Household", items: ["dish soap"] }],
      [["b", "Produce"], ["d", "Dairy"], ["a", "Household"], ["c", null], ["e", null]]],
    [[{ category: "  ", items: ["pens"] }, { category: "Other", items: ["no such step"] }], [["e", null], ["a", null], ["b", null], ["c", null], ["d", null]]],
    [[], [["a", null], ["b", null], ["c", null], ["d", null], ["e", null]]],
  ];
  for (const [groups, want] of cases) assert.deepEqual(plain(sortedSteps(steps, groups)).map((s) => [s.id, s.category]), want);
});

test("old aisles fill only the steps that have none yet", async () => {
  const { p } = await openedPage({});
  const { mergeOldAisles } = p.window.OrvaneStepAisles;
  const cases = [
    [{ a: "Produce" }, { a: "Dairy", b: "Bakery" }, { a: "Produce", b: "Bakery" }],
    [{}, { a: "Dairy" }, { a: "Dairy" }],
    [{ a: "Produce", b: "" }, { b: "Bakery", c: "  ", d: 7, e: null }, { a: "Produce", b: "Bakery" }],
    [{ a: "Produce" }, ["Dairy"], { a: "Produce" }],
    [{ a: "Produce" }, null, { a: "Produce" }],
    [null, { a: "Dairy" }, { a: "Dairy" }],
  ];
  for (const [stored, old, want] of cases) assert.deepEqual(plain(mergeOldAisles(stored, old)), want, JSON.stringify([stored, old]));
});

test("sorting asks with the steps' titles, saves the new order and remembers the aisles", async () => {
  const { p, clock, state, sent } = await openedPage({
    tasks: [{ id: ID(1), title: "Groceries", horizon: "today", list_id: INBOX_ID,
      subtasks: [{ id: ID(11), title: "Dish soap", is_completed: false }, { id: ID(12), title: "Bananas", is_completed: false }] }],
    handlers: {
      get_step_categories: () => null,
      ai_categorize_list: () => ({ groups: [{ category: "Produce", items: ["bananas"] }, { category: "Household", items: ["dish soap"] }], provider_used: "heuristic", fallback_notice: null }),
      save_step_categories: () => null, set_subtasks: () => null,
    },
  });
  await p.window.autoCategorizeSubtasks(ID(1));
  await clock.advance(50);
  assert.deepEqual(plain(sent("ai_categorize_list")[0].args), { items: ["Dish soap", "Bananas"] });
  assert.deepEqual(plain(sent("save_step_categories")[0].args), { categories: { [ID(12)]: "Produce", [ID(11)]: "Household" } });
  assert.deepEqual(plain(sent("set_subtasks").at(-1).args.steps).map((s) => s.title), ["Bananas", "Dish soap"]);
  assert.ok(!JSON.stringify(plain(sent("set_subtasks").at(-1).args)).includes("Produce"), "an aisle never goes into a step");
  assert.match(state.toast.message, /Steps sorted by aisle/);
});
