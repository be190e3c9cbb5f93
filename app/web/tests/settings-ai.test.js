// Settings › AI engine on the whole page under a fake program: the cloud
// disclosure shown once, the model picker's entries, and the API key, which
// is read once from its field and never kept anywhere else; a key whose
// settings could not be saved is never sent.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { loadPage, Element, FakeClock, appScripts, plain } = require("./harness.js");

const INBOX = "00000000-0000-4000-8000-000000000001";
const KEY = "sk-typed-93c1";
const SETTINGS = { language: "system", region_format: "system", daily_capacity_minutes: 330, ai_provider: "heuristic", ai_base_url: "", ai_model: "" };

async function page(handlers, bootstrap, storage) {
  const clock = new FakeClock();
  const app = new Element("div", { id: "app" });
  const all = Object.assign({
    app_ready: () => null,
    vault_status: () => ({ state: "unlocked" }),
    get_bootstrap_state: () => Object.assign({ tasks: [], lists: [{ id: INBOX, name: "Inbox" }], changes_seq: 1, settings: Object.assign({}, SETTINGS) }, bootstrap),
    get_reminder_status: () => ({ notifications_enabled: true }),
    get_desktop_integration: () => ({}),
    list_capture_learning: () => [],
    save_settings: () => ({}),
    set_ai_key: (a) => ({ has_ai_key: a.key !== null }),
    list_ai_models: () => ({ provider: "openai", models: [{ id: "gpt-6-luna", label: "gpt-6-luna" }, { id: "gpt-6-mini", label: "gpt-6-mini" }], recommended: "gpt-6-mini", note: null, note_code: null }),
  }, handlers);
  const p = loadPage({ scripts: appScripts(), body: [app], clock, handlers: all, storage });
  await p.window.I18n.ready;
  await clock.advance(100);
  const w = p.window;
  w.openSettingsSub("ai");
  await clock.advance(300);
  const draw = () => { w.OrvanePage.drawNow(); return app.innerHTML; };
  const box = (id) => p.document.getElementById(id);
  // What a user types into the key box: the page's markup is text here, so
  // the field the browser would keep across redraws stands beside it.
  const typeKey = (text) => {
    assert.match(draw(), /id="settings-ai-api-key"/, "the key box is drawn");
    let b = box("settings-ai-api-key");
    if (!b) b = p.document.body.appendChild(new Element("input", { id: "settings-ai-api-key" }));
    b.value = text;
  };
  return { p, w, clock, app, draw, box, typeKey, state: w.OrvanePage.state, sent: (cmd) => p.calls.filter((c) => c.cmd === cmd).map((c) => plain(c.args)) };
}

const kept = (o) => JSON.stringify(o.state) + JSON.stringify(o.p.storage) + o.p.logs.map((l) => l.text).join("\n");

test("a cloud provider asks for its disclosure once; Cancel keeps the old provider and Use switches", async () => {
  const o = await page({});
  o.w.selectAiProvider("openai");
  assert.match(o.draw(), /id="ai-disclosure-dialog"/);
  assert.match(o.draw(), /Use ⁨OpenAI⁩ for AI features\?/);
  o.w.declineAiDisclosure();
  await o.clock.advance(500);
  assert.equal(o.state.settings.ai_provider, "heuristic");
  assert.doesNotMatch(o.draw(), /ai-disclosure-dialog/);
  o.w.selectAiProvider("openai");
  o.w.acceptAiDisclosure();
  await o.clock.advance(1000);
  assert.equal(o.state.settings.ai_provider, "openai");
  assert.equal(o.state.settings.ai_base_url, "https://api.openai.com/v1");
  assert.deepEqual(plain(o.sent("save_settings").at(-1).settings).ai_provider, "openai");
  assert.deepEqual(JSON.parse(o.p.storage["orvane-ai-disclosure-accepted"] || o.p.storage.get("orvane-ai-disclosure-accepted")), ["openai"]);
  assert.equal(o.sent("list_ai_models").at(-1).config.api_key, null, "the model list never carries a key");
  o.w.selectAiProvider("heuristic");
  o.w.selectAiProvider("openai");
  assert.doesNotMatch(o.draw(), /ai-disclosure-dialog/, "an accepted provider switches at once");
});

test("the model picker: Recommended first for a cloud provider, a typed model shows as Other, a local list-less one is a box", () => {
  const A = loadPage({ scripts: ["ai-providers.js"] }).window.OrvaneAiProviders;
  const catalog = { models: [{ id: "m1", label: "Model one" }, { id: "rec" }], recommended: "rec" };
  const cases = [
    ["openai", "", false, catalog, { text: false, custom: false, selected: "", values: ["", "m1", "__other"] }],
    ["openai", "llama3.2", false, catalog, { text: false, custom: false, selected: "", values: ["", "m1", "__other"] }],
    ["openai", "m1", false, catalog, { text: false, custom: false, selected: "m1", values: ["", "m1", "__other"] }],
    ["anthropic", "my-own", false, catalog, { text: false, custom: true, selected: "__other", values: ["", "m1", "__other"] }],
    ["ollama", "", false, catalog, { text: false, custom: false, selected: "", values: ["", "m1", "rec", "__other"] }],
    ["ollama", "mistral", false, { models: [] }, { text: true, custom: true, selected: "mistral", values: [] }],
  ];
  for (const [provider, model, custom, cat, want] of cases) {
    const got = plain(A.modelChoices(cat, provider, model, custom));
    assert.deepEqual({ text: got.text, custom: got.custom, selected: got.selected, values: got.entries.map((e) => e[0]) }, want, provider + " " + model);
  }
  const hosts = [["openai", "", "api.openai.com"], ["openai", "http://localhost:11434/v1", "api.openai.com"], ["gemini", "https://proxy.example:8443/v1", "proxy.example:8443"], ["anthropic", "not a url", "api.anthropic.com"]];
  for (const [id, base, host] of hosts) assert.equal(A.hostOf(id, base), host, id + " " + base);
});

test("Save sends the settings, then the typed key once; the key stays nowhere but its emptied field", async () => {
  const o = await page({}, { settings: Object.assign({}, SETTINGS, { ai_provider: "openai", ai_base_url: "https://api.openai.com/v1" }) },
    { "orvane-ai-disclosure-accepted": JSON.stringify(["openai"]) });
  o.typeKey(KEY);
  o.w.updateSettings({ target: o.box("settings-ai-api-key") });
  await o.w.saveAiKey();
  await o.clock.advance(50);
  const order = o.p.calls.map((c) => c.cmd).filter((c) => c === "save_settings" || c === "set_ai_key");
  assert.deepEqual(order.slice(-2), ["save_settings", "set_ai_key"]);
  assert.deepEqual(o.sent("set_ai_key").at(-1), { key: KEY });
  assert.ok(!o.sent("save_settings").some((a) => JSON.stringify(a).includes(KEY)), "the settings never carry the key");
  assert.ok(!kept(o).includes(KEY), "nor does the page's state, storage or log");
  assert.match(o.draw(), /id="settings-ai-key-saved"/);
  assert.equal(o.state.aiKeyVersion, 1);
});

test("with unreadable settings the key is not sent under the program's default provider: Save fails and says so", async () => {
  const o = await page({}, { settings_unreadable: true, settings: Object.assign({}, SETTINGS, { ai_provider: "openai" }) },
    { "orvane-ai-disclosure-accepted": JSON.stringify(["openai"]) });
  o.typeKey(KEY);
  await o.w.saveAiKey();
  await o.clock.advance(50);
  assert.equal(o.sent("set_ai_key").length, 0);
  assert.match(o.state.toast.message, /The key wasn(’|')t saved/);
  assert.equal(o.box("settings-ai-api-key").value, "", "the failed key is wiped from its field too");
  assert.ok(!kept(o).includes(KEY));
});

test("a provider switch drops the typed key; a tested first key is saved, a tested new key beside a stored one is not", async () => {
  let has = false;
  const o = await page({ test_ai_connection: () => "Connected", set_ai_key: (a) => { has = a.key !== null; return { has_ai_key: has }; } },
    { settings: Object.assign({}, SETTINGS, { ai_provider: "openai" }) },
    { "orvane-ai-disclosure-accepted": JSON.stringify(["openai", "anthropic"]) });
  o.typeKey(KEY);
  o.w.selectAiProvider("anthropic");
  o.draw();
  assert.equal(o.box("settings-ai-api-key").value, "", "a key typed for one provider never goes to another");
  o.typeKey(KEY);
  await o.w.testAiConnection();
  await o.clock.advance(50);
  assert.deepEqual(o.sent("test_ai_connection").at(-1).config.api_key, KEY);
  assert.deepEqual(o.sent("set_ai_key").at(-1), { key: KEY }, "a first key that works is kept");
  o.w.replaceAiKey();
  await o.clock.advance(20);
  o.typeKey("sk-other-1111");
  const before = o.sent("set_ai_key").length;
  await o.w.testAiConnection();
  await o.clock.advance(50);
  assert.equal(o.sent("set_ai_key").length, before, "only Save replaces a stored key");
  assert.ok(o.state.testAiStatus && o.state.testAiStatus.keyNotSaved, JSON.stringify(o.state.testAiStatus));
  assert.match(o.draw(), /The new key isn(’|&#39;)t saved yet/);
});

test("the connection check says what happened in the user's language, never the back end's English", async () => {
  const cases = [
    ["heuristic", "", () => "Offline Heuristic Engine active (0ms latency)", "en", /^The offline engine is on\./],
    ["openai", "gpt-6-mini", () => "Connected to openai (model: 'gpt-6-mini') — READY", "en", /^Connected to OpenAI with the model gpt-6-mini\.$/],
    ["openai", "gpt-6-mini", () => { throw new Error("Network error: timed out: Timeout was reached: Connection timed out after 10001 milliseconds"); },
      "en", /^The connection didn.t work: OpenAI took too long to answer\.$/],
    ["openai", "gpt-6-mini", () => { throw "OpenAI returned HTTP 401 Unauthorized: {\"error\":\"bad key\"}"; }, "en", /OpenAI didn.t accept the API key\.$/],
    ["ollama", "llama3", () => { throw "request failed: Couldn't connect to server: Failed to connect to 127.0.0.1 port 11434"; }, "en",
      /Orvane couldn.t reach your local model\./],
    ["heuristic", "", () => "Offline Heuristic Engine active (0ms latency)", "de", /^Die Offline-Engine ist an\./],
    ["openai", "gpt-6-mini", () => { throw "could not connect: Could not resolve host"; }, "de", /Orvane hat OpenAI nicht erreicht\./],
  ];
  for (const [provider, model, answer, lang, want] of cases) {
    const o = await page({ test_ai_connection: answer },
      { settings: Object.assign({}, SETTINGS, { ai_provider: provider, ai_model: model }) },
      { "orvane-ai-disclosure-accepted": JSON.stringify(["openai"]) });
    await o.w.I18n.setLocale({ ui_locale: lang, format_locale: lang });
    await o.w.testAiConnection();
    await o.clock.advance(50);
    const shown = plain(o.state.testAiStatus.message);
    assert.match(shown, want, `${provider} in ${lang}`);
    assert.doesNotMatch(shown, /0ms|latency|Timeout was reached|HTTP 401|port 11434|resolve host/, shown);
  }
});

test("the model list's note reads in the user's language, a local server without models offers Ollama, and the key box has a show button", async () => {
  const note = (code, args) => ({ provider: "ollama", models: [], recommended: null, note: "English from the program", note_code: { code, args } });
  const cases = [
    ["ollama", note("local_unreachable", { host: "localhost:11434" }), "de", /Unter localhost:11434 ist kein Modellserver erreichbar\./, true],
    ["ollama", note("server_trouble", { provider: "Local server", status: 503 }), "en", /The local server is having trouble right now \(error 503\)/, true],
    ["openai", Object.assign(note("key_refused", { provider: "OpenAI" }), { provider: "openai" }), "fr", /OpenAI n’a pas accepté cette clé d’API/, false],
    ["openai", Object.assign(note("text", { text: "Said as is" }), { provider: "openai" }), "en", /Said as is/, false],
  ];
  for (const [provider, answer, lang, want, ollama] of cases) {
    const o = await page({ list_ai_models: () => answer }, { settings: Object.assign({}, SETTINGS, { ai_provider: provider }) },
      { "orvane-ai-disclosure-accepted": JSON.stringify(["openai"]) });
    await o.w.I18n.setLocale({ ui_locale: lang, format_locale: lang });
    await o.clock.advance(500);
    const html = plain(o.draw()).replace(/[\u2068\u2069]/g, "");
    const card = (html.match(/id="settings-ai-model-card"[\s\S]*?<\/div><\/div>/) || [""])[0];
    assert.match(card, want, `${provider} ${lang}: ${card}`);
    assert.doesNotMatch(card, /English from the program/);
    assert.equal(/id="settings-ai-get-ollama"/.test(html), ollama, `${provider}: the Ollama link`);
    assert.match(html, /id="settings-ai-key-reveal"[^>]*togglePasswordReveal\('settings-ai-api-key', this\)/, "a show button beside the key box");
  }
});
