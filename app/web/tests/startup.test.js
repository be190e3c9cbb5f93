// The main page's start: the reveal's minimum time or its still fallbacks,
// the window shown once after the first frame, the start-up screen leaving
// no sooner than allowed, the program's language applied, the quit flush.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, Element, FakeClock, appScripts } = require("./harness.js");

function splashPage(extra) {
  const splash = new Element("output", { id: "splash" });
  splash.appendChild(new Element("img", { class: "fluent-splash-logo" }));
  const page = loadPage(Object.assign({ scripts: ["splash-reveal.js"], body: [splash], clock: new FakeClock() }, extra));
  return { page, splash };
}

function warnings(page) {
  return page.logs.filter((l) => l.level === "warn").map((l) => l.text);
}

test("the reveal holds the start-up screen for its timeline, shorter once seen", () => {
  const first = splashPage({ webgl: true });
  assert.equal(first.splash.dataset.minMs, String(3500 + 400));
  assert.equal(first.page.storage.get("orvane-splash-seen"), "1");
  const again = splashPage({ webgl: true, storage: { "orvane-splash-seen": "1" } });
  assert.equal(again.splash.dataset.minMs, String(2000 + 400));
  assert.deepEqual(warnings(first.page), []);
});

test("without WebGL2 the static logo stays and nothing holds the screen; reduced motion holds nothing either", () => {
  const none = splashPage({ webgl: false });
  assert.equal(none.splash.dataset.minMs, undefined);
  assert.ok(warnings(none.page).some((w) => w.startsWith("Splash reveal unavailable:")), warnings(none.page).join());
  const still = splashPage({ webgl: true, media: { "(prefers-reduced-motion: reduce)": true } });
  assert.equal(still.splash.dataset.minMs, undefined);
  const blocked = splashPage({ webgl: true, blockedStorage: true });
  assert.equal(blocked.splash.dataset.minMs, String(3900), "blocked storage counts as a first launch");
});

test("a logo that cannot be loaded leaves the static logo with a warning", async () => {
  const clock = new FakeClock();
  const { page, splash } = splashPage({ webgl: true, clock, missing: ["./logo.svg"] });
  await clock.advance(100);
  await new Promise((r) => setTimeout(r, 20));
  assert.ok(warnings(page).includes("Splash reveal: the logo could not be loaded"), warnings(page).join());
  assert.equal(splash.classList.contains("has-reveal"), false);
});

const APP_SCRIPTS = appScripts();

// The program on a fresh folder: the vault opens at once, the tasks are empty.
function appPage(handlers, extra) {
  const clock = new FakeClock();
  const splash = new Element("output", { id: "splash" });
  const status = new Element("p", { id: "status", "data-i18n": "app-status-starting" });
  const app = new Element("div", { id: "app" });
  const all = handlers && Object.assign({ vault_status: () => ({ state: "unlocked" }), get_bootstrap_state: () => ({ tasks: [] }) }, handlers);
  const page = loadPage(Object.assign({ scripts: APP_SCRIPTS, body: [splash, status, app], clock, handlers: all }, extra));
  return { page, clock, splash, status };
}

test("the window is shown once after the first frame, the screen leaves after its minimum, and a quit is flushed", async () => {
  const { page, clock, splash, status } = appPage({ app_ready: () => null, flush_done: () => null });
  splash.dataset.minMs = "3900";
  await page.window.I18n.ready;
  await clock.advance(0);
  assert.equal(page.calls.filter((c) => c.cmd === "app_ready").length, 0, "not before a frame is painted");
  await clock.advance(60);
  assert.equal(page.calls.filter((c) => c.cmd === "app_ready").length, 1);
  assert.equal(status.textContent, "Ready.");
  assert.equal(page.document.body.dataset.ready, "true");
  assert.ok(page.calls.some((c) => c.cmd === "get_bootstrap_state"));
  await clock.advance(3000);
  assert.equal(splash.classList.contains("is-leaving"), false, "the reveal still plays");
  await clock.advance(900);
  assert.equal(splash.classList.contains("is-leaving"), true);
  assert.equal(splash.isConnected, true);
  await clock.advance(420);
  assert.equal(splash.isConnected, false, "gone after the longest transition at the latest");
  await clock.advance(5000);
  assert.equal(page.calls.filter((c) => c.cmd === "app_ready").length, 1, "sent once");
  page.emit("app-quitting", null);
  await clock.advance(0);
  assert.ok(page.calls.some((c) => c.cmd === "flush_done"));
});

test("a hidden window that paints no frames is still shown 60 ms after the page is ready", async () => {
  const { page, clock } = appPage({ app_ready: () => null }, { noFrames: true });
  await page.window.I18n.ready;
  await clock.advance(59);
  assert.equal(page.calls.filter((c) => c.cmd === "app_ready").length, 0);
  await clock.advance(2);
  assert.equal(page.calls.filter((c) => c.cmd === "app_ready").length, 1);
});

test("without a reveal the screen may leave 700 ms after the page starts", async () => {
  const { page, clock, splash } = appPage({ app_ready: () => null });
  await page.window.I18n.ready;
  await clock.advance(650);
  assert.equal(splash.classList.contains("is-leaving"), false);
  await clock.advance(60);
  assert.equal(splash.classList.contains("is-leaving"), true);
});

test("the language of the program's first answer is applied to texts and formats", async () => {
  const locale = { ui_locale: "pt-BR", format_locale: "pt-BR", first_day: 7, hour_cycle: "h23", dir: "ltr" };
  const { page, clock, status } = appPage({ app_ready: () => null, get_bootstrap_state: () => ({ locale }) });
  await page.window.I18n.ready;
  await clock.advance(100);
  await new Promise((r) => setTimeout(r, 30));
  await clock.advance(0);
  assert.equal(page.window.I18n.uiLocale, "pt-BR");
  assert.equal(page.window.Fmt.locale, "pt-BR");
  assert.equal(status.textContent, "Pronto.");
  assert.equal(page.document.documentElement.getAttribute("data-os"), "linux");
});

test("a failed start call shows its text, and a page without the program says so", async () => {
  const failing = appPage({ app_ready: () => { throw "NOT_FOUND"; } });
  await failing.page.window.I18n.ready;
  await failing.clock.advance(100);
  assert.match(failing.status.textContent, /^It can’t be done any more/);
  const bare = appPage(undefined);
  await bare.page.window.I18n.ready;
  await bare.clock.advance(0);
  assert.equal(bare.status.textContent, "No connection to the program.");
  assert.equal(bare.page.calls.length, 0);
  // It is a preview: built-in lists and tasks in the page's own words.
  const shown = bare.page.window.OrvanePage.state;
  assert.equal(JSON.stringify(shown.lists.map((l) => l.name)), JSON.stringify(["Personal", "Work", "Home"]));
  assert.equal(shown.tasks.length, 7);
  assert.ok(shown.tasks.some((x) => x.title === "Plan the week" && x.list === "Work"));
  await bare.clock.advance(300);
  assert.match(bare.page.document.getElementById("app").innerHTML, /Plan the week/);
});

test("the page loads nothing until the vault is open, polls while it opens, and starts on the vault-state event", async () => {
  let state = "opening";
  const { page, clock } = appPage({ app_ready: () => null, vault_status: () => ({ state }) });
  await page.window.I18n.ready;
  await clock.advance(0);
  const order = page.calls.map((c) => c.cmd).filter((c) => c === "vault_status");
  assert.equal(order.length, 1);
  assert.equal(page.calls.some((c) => c.cmd === "get_bootstrap_state"), false);
  const view = page.document.getElementById("vault-view");
  assert.match(view.innerHTML, /Opening your data…/);
  await clock.advance(1500);
  assert.equal(page.calls.filter((c) => c.cmd === "vault_status").length, 2, "asked again after 1.5 s");
  page.emit("vault-state", { state: "unlocked" });
  await clock.advance(0);
  assert.equal(page.calls.filter((c) => c.cmd === "get_bootstrap_state").length, 1);
  assert.equal(page.document.getElementById("vault-view"), null, "the screen goes");
  await clock.advance(5000);
  assert.equal(page.calls.filter((c) => c.cmd === "vault_status").length, 2, "no more polling once open");
});

test("a vault status that cannot be read shows the failed screen with its reason", async () => {
  const { page, clock } = appPage({ app_ready: () => null, vault_status: () => { throw "BROKEN"; } });
  await page.window.I18n.ready;
  await clock.advance(0);
  const view = page.document.getElementById("vault-view");
  assert.match(view.innerHTML, /Orvane couldn’t check whether your tasks are open/);
  assert.match(view.innerHTML, /retryOpenVault\(\)/);
  assert.equal(page.calls.some((c) => c.cmd === "get_bootstrap_state"), false);
});
