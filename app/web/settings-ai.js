// Settings › AI engine: the provider (a cloud one only once its disclosure
// is accepted), its address, the model picker filled from the provider's
// own list, the API key control and the connection test. The key being
// typed lives only in its field: it is read once when sent and the field
// is emptied on every send, and it never reaches the state, the settings
// record or a toast. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneAiNotice } from "./ai-notice.js";
import { OrvaneAiProviders as A } from "./ai-providers.js";
import { OrvaneClock } from "./clock.js";
import { OrvaneRender } from "./render.js";
import { OrvaneRequests } from "./requests.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneSettingsPage } from "./settings-page.js";
import { OrvaneShared } from "./shared.js";
import { OrvaneTheme } from "./theme.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { afterDraw } from "./store.js";
import { plain, t } from "./i18n.js";

const on = {};
const { I18n, B, state, change, invokeBackend, bridge } = OrvaneApp;
const { esc } = OrvaneViews;
const store = OrvaneSettingsPage.store;
const render = () => OrvaneRender.redraw();
const toast = (id) => OrvaneToast.showToast(plain(t(id)));
const KEY_BOX = "settings-ai-api-key";
const MODELS = "ai-models";
const MODELS_PAUSE_MS = 600;
const MODEL_SAVE_MS = 400;

change((s) => Object.assign(s, {
  aiDisclosure: null, aiKeyReplacing: false, aiKeySaving: false, aiKeyVersion: 0, aiModelCustom: false, testAiStatus: null,
  aiModels: { key: null, loading: false, catalog: null },
}));

const settings = () => state.settings || {};
const providerId = () => String(settings().ai_provider || "heuristic").toLowerCase();
const keyBox = () => document.getElementById(KEY_BOX);
function emptyKeyBox() { const box = keyBox(); if (box) box.value = ""; }
function typedKey() { const box = keyBox(); return box ? String(box.value) : ""; }

// --- the model list ------------------------------------------------------------------------

const listKey = () => JSON.stringify([providerId(), String(settings().ai_base_url || ""), Boolean(settings().has_ai_key), state.aiKeyVersion]);
let modelsTimer = null;

function readModels() {
  const key = listKey();
  const s = settings();
  const args = { config: { provider: providerId(), base_url: String(s.ai_base_url || ""), model: String(s.ai_model || ""), api_key: null } };
  change((st) => { st.aiModels = { key, loading: true, catalog: null }; });
  OrvaneRequests.latest(MODELS, () => invokeBackend("list_ai_models", args, { quiet: true }), (catalog) => {
    change((st) => { st.aiModels = { key, loading: false, catalog: catalog && typeof catalog === "object" ? catalog : null }; });
  }, () => change((st) => { st.aiModels = { key, loading: false, catalog: null }; }));
}

// The list is read again only when what it was read for changed.
function modelsSoon(ms) {
  if (!bridge.hasIpc || providerId() === "heuristic" || state.aiModels.key === listKey()) return;
  OrvaneClock.cancel(modelsTimer);
  modelsTimer = OrvaneClock.after(ms, () => { modelsTimer = null; if (state.aiModels.key !== listKey()) readModels(); });
}

// --- the provider and the disclosure -------------------------------------------------------

function applyProvider(id) {
  const next = A.switched(settings(), id);
  if (!next) return;
  if (next.ai_provider !== providerId()) { emptyKeyBox(); change((s) => { s.aiKeyReplacing = false; }); }
  change((s) => { s.aiModelCustom = false; s.testAiStatus = null; });
  store.setNow("ai_provider", next.ai_provider, MODEL_SAVE_MS);
  store.setNow("ai_model", next.ai_model, MODEL_SAVE_MS);
  store.setNow("ai_base_url", next.ai_base_url, MODEL_SAVE_MS);
  render();
  modelsSoon(MODELS_PAUSE_MS);
}

on.selectAiProvider = function (id) {
  const p = A.providerOf(id);
  if (!p) return;
  if (A.needsDisclosure(p.id)) {
    change((s) => { s.aiDisclosure = { providerId: p.id }; });
    render();
    afterDraw(() => { const b = document.getElementById("ai-disclosure-use"); if (b) b.focus(); });
    return;
  }
  applyProvider(p.id);
};
on.acceptAiDisclosure = function () {
  const open = state.aiDisclosure;
  if (!open) return;
  A.accept(open.providerId);
  change((s) => { s.aiDisclosure = null; });
  applyProvider(open.providerId);
};
on.declineAiDisclosure = function () {
  change((s) => { s.aiDisclosure = null; });
  render();
  afterDraw(() => { const box = document.getElementById("settings-ai-provider"); if (box) { box.value = providerId(); box.focus(); } });
};

// --- the model ------------------------------------------------------------------------------

on.pickAiModel = function (value) {
  if (value === A.OTHER) {
    change((s) => { s.aiModelCustom = true; });
    render();
    afterDraw(() => { const box = document.getElementById("settings-ai-model"); if (box) box.focus(); });
    return;
  }
  change((s) => { s.aiModelCustom = false; s.testAiStatus = null; });
  store.setNow("ai_model", String(value), MODEL_SAVE_MS);
  render();
};

// --- the key --------------------------------------------------------------------------------

function noteNotSaved() {
  if (state.testAiStatus && !state.testAiStatus.loading) {
    change((s) => { s.testAiStatus = Object.assign({}, s.testAiStatus, { keyNotSaved: true }); });
  }
}

async function sendKey(key, keepStatus) {
  change((s) => { s.aiKeySaving = true; });
  // The key belongs to the provider and address stored: those go first. A
  // save that sent nothing (unreadable settings, no program) is a failure
  // too, or the key would be filed under the program's default provider.
  const saved = await store.save().catch(() => false);
  if (saved !== true) {
    change((s) => { s.aiKeySaving = false; });
    noteNotSaved();
    toast("settings-ai-key-save-failed");
    render();
    return false;
  }
  try {
    const answer = await invokeBackend("set_ai_key", { key }, { quiet: true });
    const has = answer && typeof answer.has_ai_key === "boolean" ? answer.has_ai_key : true;
    change((s) => {
      s.settings = Object.assign({}, s.settings, { has_ai_key: has });
      s.aiKeyReplacing = false; s.aiKeySaving = false; s.aiKeyVersion += 1;
      if (!keepStatus) s.testAiStatus = s.testAiStatus && !s.testAiStatus.loading ? s.testAiStatus : null;
    });
    render();
    modelsSoon(0);
    return true;
  } catch (err) {
    change((s) => { s.aiKeySaving = false; });
    noteNotSaved();
    if (!B.isLockedError(err)) toast("settings-ai-key-save-failed");
    render();
    return false;
  }
}

on.saveAiKey = function () {
  const key = typedKey().trim();
  if (state.aiKeySaving) return undefined;
  if (!key) {
    toast("settings-ai-key-empty");
    const box = keyBox();
    if (box) box.focus();
    return undefined;
  }
  emptyKeyBox();
  return sendKey(key, true);
};
on.handleAiKeyKey = function (event) {
  if (event.key !== "Enter" || OrvaneShared.isImeEnter(event)) return;
  event.preventDefault();
  on.saveAiKey();
};
on.replaceAiKey = function () {
  change((s) => { s.aiKeyReplacing = true; });
  render();
  afterDraw(() => { emptyKeyBox(); const box = keyBox(); if (box) box.focus(); });
};
on.cancelAiKeyReplace = function () {
  emptyKeyBox();
  change((s) => { s.aiKeyReplacing = false; });
  render();
};
on.removeAiKey = function () {
  return invokeBackend("set_ai_key", { key: null }, { quiet: true }).then((answer) => {
    emptyKeyBox();
    change((s) => {
      s.settings = Object.assign({}, s.settings, { has_ai_key: Boolean(answer && answer.has_ai_key) });
      s.aiKeyReplacing = false; s.aiKeyVersion += 1; s.testAiStatus = null;
    });
    render();
    toast("settings-ai-key-removed");
    modelsSoon(0);
  }, (err) => { if (!B.isLockedError(err)) toast("settings-ai-key-remove-failed"); });
};
on.openAiKeyPage = function () {
  return invokeBackend("open_ai_key_page", { provider: providerId() }, { quiet: true }).catch((err) => OrvaneToast.showToast(plain(I18n.errorText(err))));
};

// --- the test -------------------------------------------------------------------------------

on.testAiConnection = async function () {
  const s = settings();
  const base = document.getElementById("settings-ai-base-url");
  const model = document.getElementById("settings-ai-model");
  const key = typedKey().trim();
  const provider = providerId();
  const config = {
    provider, base_url: base ? String(base.value).trim() : String(s.ai_base_url || ""),
    model: model ? String(model.value).trim() : String(s.ai_model || ""), api_key: key || null,
  };
  change((st) => { st.testAiStatus = { loading: true, success: false, message: plain(t("settings-ai-testing")) }; });
  render();
  try {
    const answer = await invokeBackend("test_ai_connection", { config }, { quiet: true });
    // The back end's sentence is English; the page says the same in the user's words.
    const message = answer && answer.code ? plain(I18n.errorText(answer))
      : provider === "heuristic" || !provider ? plain(t("settings-ai-test-offline"))
        : config.model ? plain(t("settings-ai-test-connected", { provider: OrvaneAiNotice.providerName(provider), model: config.model }))
          : plain(t("settings-ai-test-ok"));
    change((st) => { st.testAiStatus = { loading: false, success: true, message }; });
    // A typed key that works is kept: at once when it is the first one,
    // else only Save replaces the stored key.
    if (key && typedKey().trim() === key && providerId() === provider) {
      if (settings().has_ai_key || state.aiKeyReplacing) noteNotSaved();
      else { emptyKeyBox(); await sendKey(key, true); }
    }
  } catch (err) {
    const error = err && err.isPageError ? plain(I18n.errorText(err))
      : OrvaneAiNotice.failureText(err && typeof err === "object" ? err.message : err, provider);
    change((st) => { st.testAiStatus = { loading: false, success: false, message: plain(t("settings-ai-test-failed", { error })) }; });
  }
  render();
};

// --- drawing --------------------------------------------------------------------------------

function providerName(p) {
  return p.name || plain(t("settings-ai-provider-name", { provider: p.id }));
}

function modelCard() {
  const id = providerId();
  if (id === "heuristic") return "";
  const s = settings();
  const models = state.aiModels;
  let control;
  if (models.loading || models.key !== listKey()) {
    control = `<select id="settings-ai-model-pick" class="fluent-select" aria-labelledby="settings-ai-model-label" aria-disabled="true"><option>${esc(t("settings-ai-model-loading"))}</option></select>`;
  } else {
    const c = A.modelChoices(models.catalog, id, s.ai_model, state.aiModelCustom);
    const box = `<input type="text" id="settings-ai-model" class="text-box" aria-labelledby="settings-ai-model-label" autocomplete="off" value="${esc(s.ai_model || "")}">`;
    control = c.text ? box : `<select id="settings-ai-model-pick" class="fluent-select" aria-labelledby="settings-ai-model-label" data-on-change="pickAiModel(this.value)">` +
      c.entries.map(([value, label, isMessage]) => `<option value="${esc(value)}"${value === c.selected ? " selected" : ""}>${esc(isMessage ? t(label) : label)}</option>`).join("") +
      `</select>` + (c.custom ? box : "");
  }
  const catalog = models.catalog;
  let desc = plain(t(A.isLocal(id) ? "settings-ai-model-local" : "settings-ai-model-cloud"));
  if (catalog) desc = noteText(catalog) || desc;
  const noModels = A.isLocal(id) && catalog && Array.isArray(catalog.models) && !catalog.models.length;
  const getOllama = noModels ? ` <button type="button" class="button subtle" id="settings-ai-get-ollama" data-on-click="openAiKeyPage()">${esc(t("settings-ai-get-ollama"))}</button>` : "";
  return `<div class="settings-card" id="settings-ai-model-card"><div class="settings-card-text"><span class="settings-card-title" id="settings-ai-model-label">${esc(t("settings-ai-model"))}</span>` +
    `<div class="settings-card-description">${esc(desc)}${getOllama}</div></div><div class="settings-card-control">${control}</div></div>`;
}

const NOTE_CODES = ["no_local_models", "local_unreachable", "needs_key", "timeout", "unreachable", "key_refused", "no_model_list",
  "rate_limited", "server_trouble", "refused", "unreadable"];

// The model list's note in the user's language; the program's English
// only for a note it sent no code for.
function noteText(catalog) {
  const n = catalog.note_code && typeof catalog.note_code === "object" ? catalog.note_code : null;
  const a = (n && n.args) || {};
  if (n && NOTE_CODES.includes(n.code)) {
    const args = {};
    if (a.host !== undefined) args.host = String(a.host);
    if (a.provider !== undefined) args.provider = a.provider === "Local server" ? plain(t("settings-ai-models-local-server")) : String(a.provider);
    if (a.status !== undefined) args.status = String(a.status);
    return plain(t("settings-ai-models-note-" + n.code.replace(/_/g, "-"), args));
  }
  if (n && n.code === "text" && a.text) return String(a.text);
  return catalog.note ? String(catalog.note) : "";
}

function keyControl() {
  const s = settings();
  const id = providerId();
  if (id === "heuristic") return "";
  const stored = Boolean(s.has_ai_key) && !state.aiKeyReplacing;
  const link = A.isCloud(id) ? ` <button type="button" class="button subtle" id="settings-ai-get-key" data-on-click="openAiKeyPage()">${esc(t("settings-ai-get-key", { provider: OrvaneAiNotice.providerName(id) }))}</button>` : "";
  const desc = `${esc(t(A.isLocal(id) ? "settings-ai-key-description" : "settings-ai-key-description-cloud"))}${link}`;
  const control = stored
    ? `<span class="badge tone-success" id="settings-ai-key-saved">${esc(t("kit-saved"))}</span> ` +
      `<button type="button" class="button" id="settings-ai-key-replace" data-on-click="replaceAiKey()">${esc(t("settings-ai-key-replace"))}</button>` +
      `<button type="button" class="button" id="settings-ai-key-remove" data-on-click="removeAiKey()">${esc(t("settings-ai-key-remove"))}</button>`
    : `<input type="${OrvaneTheme.passwordType(KEY_BOX)}" id="${KEY_BOX}" class="text-box" autocomplete="off" spellcheck="false" aria-labelledby="settings-ai-key-label" ` +
      `placeholder="${esc(plain(t(A.isLocal(id) ? "settings-ai-key-placeholder-local" : "settings-ai-key-placeholder")))}" data-on-keydown="handleAiKeyKey(event)">` +
      OrvaneTheme.revealButton(KEY_BOX, false, { id: "settings-ai-key-reveal", kind: "ai-key" }) +
      `<button type="button" class="button accent" id="settings-ai-key-save" data-on-click="saveAiKey()"${state.aiKeySaving ? " disabled" : ""}>${esc(t("settings-ai-key-save"))}</button>` +
      (state.aiKeyReplacing ? `<button type="button" class="button" id="settings-ai-key-cancel" data-on-click="cancelAiKeyReplace()">${esc(t("common-cancel"))}</button>` : "");
  return `<div class="settings-card" id="settings-ai-key-card"><div class="settings-card-text"><span class="settings-card-title" id="settings-ai-key-label">${esc(t("settings-ai-key"))}</span>` +
    `<div class="settings-card-description">${desc}</div></div><div class="settings-card-control">${control}</div></div>`;
}

function testBar() {
  const st = state.testAiStatus;
  if (!st) return "";
  const tone = st.loading ? "info" : st.success ? "success" : "error";
  const text = st.message + (st.keyNotSaved ? " " + plain(t("settings-ai-test-key-not-saved")) : "");
  return `<div class="info-bar settings-bar is-${tone}" id="settings-ai-test-status" role="${tone === "error" ? "alert" : "status"}">${esc(text)}</div>`;
}

function renderAiEngineSection() {
  const s = settings();
  const id = providerId();
  modelsSoon(0);
  const options = A.AI_PROVIDERS.map((p) => `<option value="${p.id}"${p.id === id ? " selected" : ""}>${esc(providerName(p))}</option>`).join("");
  const base = id === "heuristic" ? "" :
    `<div class="settings-card"><div class="settings-card-text"><label class="settings-card-title" for="settings-ai-base-url">${esc(t("settings-ai-base-url"))}</label></div>` +
    `<div class="settings-card-control"><input type="url" id="settings-ai-base-url" class="text-box" autocomplete="off" spellcheck="false" ` +
    `value="${esc(s.ai_base_url || (A.isLocal(id) ? A.OLLAMA_BASE : ""))}" placeholder="${esc(A.OLLAMA_BASE)}"></div></div>`;
  return `<section class="settings-section" aria-labelledby="settings-ai-provider-label">` +
    `<div class="settings-card"><div class="settings-card-text"><span class="settings-card-title" id="settings-ai-provider-label">${esc(t("settings-ai-provider"))}</span></div>` +
    `<div class="settings-card-control"><select id="settings-ai-provider" class="fluent-select" aria-labelledby="settings-ai-provider-label" data-on-change="selectAiProvider(this.value)">${options}</select></div></div>` +
    base + modelCard() + keyControl() +
    `<div class="settings-card"><div class="settings-card-text"><span class="settings-card-title">${esc(t("settings-ai-test"))}</span></div>` +
    `<div class="settings-card-control"><button type="button" class="button" id="settings-ai-test-button" data-on-click="testAiConnection()"${state.testAiStatus && state.testAiStatus.loading ? " disabled" : ""}>${esc(t("settings-ai-test-button"))}</button></div></div>` +
    testBar() + `</section>`;
}
OrvaneSettingsPage.addPart("ai", renderAiEngineSection);

function renderAiDisclosureDialog() {
  const open = state.aiDisclosure;
  if (!open || state.activeTab !== "settings") return "";
  const provider = OrvaneAiNotice.providerName(open.providerId);
  const host = A.hostOf(open.providerId, "");
  const features = ["steps", "capture", "trim", "aisles"].map((f) =>
    `<li><strong>${esc(t("ai-disclosure-feature", { feature: f }))}</strong> ${esc(t("ai-disclosure-sends", { feature: f }))}</li>`).join("");
  return `<div class="smoke" data-dialog-layer="1"><div class="dialog" role="dialog" aria-modal="true" aria-labelledby="ai-disclosure-title" id="ai-disclosure-dialog">` +
    `<h2 id="ai-disclosure-title">${esc(t("ai-disclosure-title", { provider }))}</h2>` +
    `<p>${esc(t("ai-disclosure-intro", { provider, host }))}</p><ul>${features}</ul><p>${esc(t("ai-disclosure-key"))}</p>` +
    `<div class="dialog-footer"><button type="button" class="button accent" id="ai-disclosure-use" data-on-click="acceptAiDisclosure()">${esc(t("ai-disclosure-use", { provider }))}</button>` +
    `<button type="button" class="button" id="ai-disclosure-cancel" data-on-click="declineAiDisclosure()">${esc(t("common-cancel"))}</button></div></div></div>`;
}
OrvaneScreens.addDialog(() => renderAiDisclosureDialog());

export const OrvaneSettingsAi = Object.freeze({ render: renderAiEngineSection, renderAiDisclosureDialog });

OrvaneActions.register(on);
