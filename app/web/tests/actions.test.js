// The handler language of `data-on-` attributes: what it runs, and every way
// of reaching the window, the document, storage, the command channel or
// navigation refused before any part of the handler runs.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, Element } = require("./harness.js");

async function actions() {
  const page = loadPage({ scripts: ["actions.js"], handlers: {} });
  const ran = [];
  page.window.OrvaneActions.register({
    selectTask: (id) => { ran.push(["selectTask", id]); return id; },
    closeTab: (...args) => { ran.push(["closeTab", ...args]); },
    openSettings: () => page.window,
    goHome: () => page.window.document,
  });
  return { page, A: page.window.OrvaneActions, ran };
}

test("allowed handlers run: calls with literals, this and event data, conditions and sequences", async () => {
  const { A, ran } = await actions();
  const el = { value: "typed", dataset: { id: "42" }, checked: true };
  const event = { button: 1, stopPropagation() { ran.push(["stop"]); } };
  A.runHandler("window.selectTask('id')", el, event);
  A.runHandler("selectTask('id')", el, event);
  A.runHandler("selectTask(this.dataset.id); closeTab(this.value, -1, !true)", el, event);
  A.runHandler("if (event.button === 1) { closeTab(\"mid\\u00e9\") }", el, event);
  A.runHandler("event.button !== 1 ? selectTask('no') : selectTask('yes')", el, event);
  A.runHandler("event.stopPropagation()", el, event);
  assert.deepEqual(ran, [["selectTask", "id"], ["selectTask", "id"], ["selectTask", "42"], ["closeTab", "typed", -1, false],
    ["closeTab", "midé"], ["selectTask", "yes"], ["stop"]]);
});

test("every refused form is refused by vetting, before any part of the handler runs", async () => {
  const { A, ran } = await actions();
  const refused = [
    "location.assign('x')",
    "window.location.reload()",
    "document.write('x')",
    "this.ownerDocument.defaultView.selectTask('x')",
    "selectTask('a'); eval('1')",
    "selectTask('a'); fetch('http://x')",
    "localStorage.clear()",
    "__ORVANE_IPC__.invoke('erase_all_data')",
    "window.__ORVANE_IPC__.invoke('x')",
    "selectTask.constructor('return 1')()",
    "this.__proto__",
    "this.dataset.constructor",
    "this.dataset.id()",
    "this.focus()",
    "this.innerHTML",
    "selectTask('x')('y')",
    "this()",
    "event()",
    "setTimeout(selectTask, 0)",
    "Function('x')",
    "window",
    "notAHandler()",
    "selectTask('x'); [1]",
    "selectTask(`x`)",
    "selectTask('x') + 1",
  ];
  for (const text of refused) {
    assert.notEqual(A.check(text), null, text);
    assert.throws(() => A.runHandler(text, { dataset: {} }, {}), undefined, text);
  }
  assert.deepEqual(ran, [], "no refused handler ran its allowed part first");
  assert.equal(A.check("selectTask(this.dataset.id)"), null);
});

test("a value that reaches the window or the document at run time is refused where the handler uses it", async () => {
  const { A, ran } = await actions();
  assert.throws(() => A.runHandler("selectTask(openSettings())", {}, {}), /Refused value/);
  assert.throws(() => A.runHandler("selectTask(goHome())", {}, {}), /Refused value/);
  assert.doesNotThrow(() => A.runHandler("openSettings()", {}, {}), "a result nobody uses is not inspected");
  assert.throws(() => A.runHandler("selectTask(this.parentElement)", { parentElement: { nodeType: 9 } }, {}), /Refused value/);
  assert.deepEqual(ran, []);
});

test("dispatch runs the inner handler first and stops at stopPropagation; a refused handler is logged, the walk goes on", async () => {
  const { page, ran } = await actions();
  const outer = new Element("div", { "data-on-click": "selectTask('outer')" });
  const middle = new Element("div", { "data-on-click": "location.reload()" });
  const inner = new Element("button", { "data-on-click": "selectTask('inner')" });
  outer.appendChild(middle);
  middle.appendChild(inner);
  for (const el of [outer, middle, inner]) { el.nodeType = 1; el.parentElement = el.parentNode && el.parentNode.tagName !== "#document" ? el.parentNode : null; }
  outer.parentElement = null;
  let stopped = 0;
  const event = (target) => ({ type: "click", target, stopPropagation() { stopped += 1; }, stopImmediatePropagation() {}, preventDefault() {} });
  page.window.OrvaneActions.dispatch(event(inner));
  assert.deepEqual(ran, [["selectTask", "inner"], ["selectTask", "outer"]]);
  assert.ok(page.logs.some((l) => l.level === "error" && l.text.startsWith("Handler refused: data-on-click location.reload()")));
  inner.setAttribute("data-on-click", "selectTask('only'); event.stopPropagation()");
  ran.length = 0;
  page.window.OrvaneActions.dispatch(event(inner));
  assert.deepEqual(ran, [["selectTask", "only"]]);
  assert.equal(stopped, 1);
});
