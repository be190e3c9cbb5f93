// The page's copy of the user settings and its writing back: which input
// feeds which key, the pause before a save, saves that overlap a reload,
// and changes the app lock caught, kept for the unlock. `create` is given
// the bridge and the page state; everything runs on the page's one thread.
import { OrvaneBridge } from "./bridge.js";
import { Fmt } from "./fmt.js";

const SAVE_PAUSE_MS = 400;
const DEFAULT_DISPLAY_NAME = "You";
const DEFAULT_CAPACITY = 330;

// Keys the program writes on its own; a difference there is never the page's change.
const PROGRAM_KEYS = Object.freeze(["has_ai_key", "app_lock", "app_lock_idle_minutes", "lock_method", "icloud_backup"]);

// Input id → key and how its value is read. "draft" inputs feed no key.
const INPUTS = Object.freeze([
  ["settings-ai-base-url", "ai_base_url", "trimmed"],
  ["settings-ai-model", "ai_model", "trimmed"],
  ["settings-ai-api-key", null, "key-draft"],
  ["settings-daily-capacity", "daily_capacity_minutes", "capacity"],
  ["settings-sound-enabled", "sound_enabled", "checked"],
  ["settings-capture-remind", "capture_remind_at_time", "checked"],
  ["settings-capture-date-order", "capture_date_order", "value"],
  ["settings-capture-learning", "capture_learning", "checked"],
  ["settings-language", "language", "value"],
  ["settings-region-format", "region_format", "value"],
  ["settings-display-name", "user_display_name", "display-name"],
  ["settings-checkins-enabled", "checkins_enabled", "checked"],
  ["settings-quiet-enabled", "quiet_hours_enabled", "checked"],
  ["settings-quiet-start", "quiet_hours_start", "time"],
  ["settings-quiet-end", "quiet_hours_end", "time"],
  ["settings-morning-enabled", "morning_digest_enabled", "checked"],
  ["settings-midday-enabled", "midday_digest_enabled", "checked"],
  ["settings-evening-enabled", "evening_digest_enabled", "checked"],
  ["settings-morning-time", "morning_digest_time", "time"],
  ["settings-midday-time", "midday_digest_time", "time"],
  ["settings-evening-time", "evening_digest_time", "time"],
  ["settings-capture-shortcut", null, "shortcut-draft"],
].map(([id, key, rule]) => Object.freeze({ id, key, rule })));

function jsonText(value) { return JSON.stringify(value === undefined ? null : value); }
function isUiLockedRefusal(err) {
  const B = OrvaneBridge;
  return Boolean(B && B.isUiLocked(err));
}

// The integer a capacity box holds, the default when it holds none.
function capacityOf(text) {
  const n = Number.parseInt(String(text).trim(), 10);
  return Number.isFinite(n) ? n : DEFAULT_CAPACITY;
}

// core: invoke (the bridge's invokeBackend), state, hasIpc, isLocked(),
// lockEpoch(), isVaultOpen(), document (defaults to the
// window's), defaultName() (the UI language's name for "You"),
// hooks: render(), renderUnlessTyping(), applyLocale(locale),
// configureFormat(locale), saveBarChanged(failed), inputRead(input),
// log(err).
function create(core) {
  const state = core.state;
  const change = core.change || ((fn) => fn(state));
  const hooks = core.hooks || {};
  const doc = () => core.document || window.document;
  const locked = () => Boolean(core.isLocked && core.isLocked());
  const epoch = () => (core.lockEpoch ? core.lockEpoch() : 0);

  let baseline = null;
  let timer = null;
  let inFlight = 0;
  let savedSince = [];
  let held = {};
  let loaded = false;
  let accountAsked = false;
  let shortcutDrawn = null;

  const failed = (yes) => { if (state.settingsSaveFailed !== yes) change((s) => { s.settingsSaveFailed = yes; }); };
  change((s) => {
    s.settingsSaveFailed = Boolean(s.settingsSaveFailed);
    s.settingsUnreadable = Boolean(s.settingsUnreadable);
  });

  function baselineOf(record) {
    const out = {};
    for (const [k, v] of Object.entries(record || {})) out[k] = jsonText(v);
    return out;
  }

  // The record as this store last left it: the page's loader may have put
  // the database's copy in its place before handing it here.
  let mine = null;
  function pageRecord() { return mine || state.settings || {}; }
  function setRecord(next) { mine = next; change((s) => { s.settings = next; }); }

  function changedKeys(from) {
    const record = from || state.settings || {};
    const base = baseline || {};
    return Object.keys(record).filter((k) => !PROGRAM_KEYS.includes(k) && jsonText(record[k]) !== base[k]);
  }

  function changes(from) {
    const rec = from || state.settings || {};
    const out = {};
    for (const k of changedKeys(rec)) out[k] = JSON.parse(jsonText(rec[k]));
    return out;
  }

  function cancelTimer() {
    if (timer !== null) { window.clearTimeout(timer); timer = null; }
  }

  function saveIn(ms) {
    cancelTimer();
    timer = window.setTimeout(() => { timer = null; save(); }, ms);
  }

  // --- reading the inputs on screen ------------------------------------------------

  function readDisplayName(el, record) {
    const typed = String(el.value).trim();
    const local = core.defaultName ? core.defaultName() : DEFAULT_DISPLAY_NAME;
    const name = typed === local ? DEFAULT_DISPLAY_NAME : typed;
    const before = typeof record.user_display_name === "string" && record.user_display_name
      ? record.user_display_name : DEFAULT_DISPLAY_NAME;
    record.user_display_name = name;
    if (name !== before) record.display_name_chosen = true;
  }

  function readInput(input, el, record) {
    switch (input.rule) {
      case "trimmed": record[input.key] = String(el.value).trim(); break;
      case "checked": record[input.key] = Boolean(el.checked); break;
      case "value": record[input.key] = String(el.value); break;
      case "capacity": record[input.key] = capacityOf(el.value); break;
      case "display-name": readDisplayName(el, record); break;
      case "time": {
        const was = typeof record[input.key] === "string" ? record[input.key] : undefined;
        const saved = Fmt ? Fmt.parseTime(el.value, was) : null;
        if (saved) record[input.key] = saved;
        break;
      }
      // The key being typed stays in its field alone (settings-ai.js reads it once).
      case "key-draft": break;
      case "shortcut-draft": {
        const drawn = shortcutDrawn !== null ? shortcutDrawn : el.defaultValue;
        if (String(el.value) !== String(drawn)) change((s) => { s.shortcutDraft = String(el.value); });
        break;
      }
      default: break;
    }
  }

  function readInputs() {
    const d = doc();
    if (!d || typeof d.getElementById !== "function") return;
    const record = Object.assign({}, state.settings);
    for (const input of INPUTS) {
      const el = d.getElementById(input.id);
      if (!el) continue;
      readInput(input, el, record);
      if (hooks.inputRead) hooks.inputRead(input, record);
    }
    setRecord(record);
  }

  // The record changes with every input so a redraw cannot lose it; only the write waits.
  function update() {
    readInputs();
    saveIn(SAVE_PAUSE_MS);
  }

  // One key set by its own control: after the usual pause, or at once.
  function setNow(key, value, ms) {
    setRecord(Object.assign({}, state.settings, { [key]: value }));
    if (ms) saveIn(ms); else { cancelTimer(); return save(); }
    return Promise.resolve();
  }

  // --- saving --------------------------------------------------------------------------

  function showBar() { if (hooks.saveBarChanged) hooks.saveBarChanged(state.settingsSaveFailed); }

  function save() {
    cancelTimer();
    if (!loaded) {
      failed(true);
      showBar();
      return Promise.resolve(false);
    }
    // The program runs on defaults; writing them would replace the user's own.
    if (state.settingsUnreadable) return Promise.resolve(false);
    if (!core.hasIpc) return Promise.resolve(false);
    const copy = JSON.parse(JSON.stringify(state.settings || {}));
    const sent = changes();
    const myEpoch = epoch();
    inFlight += 1;
    const settle = () => {
      if (epoch() !== myEpoch) return;
      inFlight = Math.max(0, inFlight - 1);
      showBar();
    };
    return core.invoke("save_settings", { settings: copy }).then((answer) => {
      const a = answer && typeof answer === "object" ? answer : {};
      if (a.locale && hooks.configureFormat) hooks.configureFormat(a.locale);
      const entry = { values: sent };
      if (typeof a.has_ai_key === "boolean") entry.values = Object.assign({}, sent, { has_ai_key: a.has_ai_key });
      savedSince.push(entry);
      baseline = baselineOf(copy);
      failed(false);
      if (a.locale && hooks.applyLocale) hooks.applyLocale(a.locale);
      if (typeof a.has_ai_key === "boolean" && state.settings && state.settings.has_ai_key !== a.has_ai_key) {
        setRecord(Object.assign({}, state.settings, { has_ai_key: a.has_ai_key }));
        if (hooks.render) hooks.render();
      }
      settle();
      return true;
    }, (err) => {
      if (isUiLockedRefusal(err)) {
        keepForUnlock(sent);
        settle();
        return false;
      }
      if (hooks.log) hooks.log(err);
      failed(true);
      settle();
      return false;
    });
  }

  // What the database does not have yet: nothing while all is saved.
  function unsaved(from) {
    if (timer === null && inFlight === 0 && !state.settingsSaveFailed) return {};
    return changes(from);
  }

  // --- loading --------------------------------------------------------------------------

  function reloadStarted() { savedSince = []; }

  function takeLoaded(record) {
    if (!record || typeof record !== "object") return;
    const pending = baseline === null ? {} : unsaved(pageRecord());
    const stored = Object.assign({}, record);
    // A save answered after the reload read the database is newer than it.
    for (const entry of savedSince) Object.assign(stored, entry.values);
    setRecord(Object.assign({}, stored, JSON.parse(JSON.stringify(pending))));
    baseline = baselineOf(stored);
    loaded = true;
  }

  function flush() {
    if (!core.hasIpc || locked() || !loaded) return Promise.resolve(false);
    if (core.isVaultOpen && !core.isVaultOpen()) return Promise.resolve(false);
    const waiting = timer !== null;
    if (!waiting && !(state.settingsSaveFailed && changedKeys().length)) return Promise.resolve(false);
    return save();
  }

  // --- the app lock ----------------------------------------------------------------------

  function keepForUnlock(values) {
    if (values && typeof values === "object") Object.assign(held, JSON.parse(JSON.stringify(values)));
  }

  function lockEngaged() {
    keepForUnlock(unsaved(pageRecord()));
    cancelTimer();
    inFlight = 0;
    savedSince = [];
    baseline = null;
    loaded = false;
    change((s) => { s.shortcutDraft = null; });
  }

  function applyNotSaved() {
    if (locked() || !loaded || !state.settings) return Promise.resolve(false);
    const keys = Object.keys(held);
    if (!keys.length) return Promise.resolve(false);
    setRecord(Object.assign({}, state.settings, held));
    held = {};
    return save();
  }

  // --- the account's first name ------------------------------------------------------------

  // Once a load; `again` after a sign-in, as the load may have come while signed out.
  function adoptAccountName(again) {
    if ((accountAsked && !again) || !core.hasIpc) return Promise.resolve(false);
    accountAsked = true;
    return core.invoke("account_first_name", {}, { quiet: true }).then((name) => {
      if (typeof name !== "string" || !name.trim()) return false;
      const s = state.settings || {};
      const first = name.trim();
      if (s.display_name_chosen === true || s.user_display_name === first) return false;
      setRecord(Object.assign({}, s, { user_display_name: first }));
      if (hooks.renderUnlessTyping) hooks.renderUnlessTyping();
      return save();
    }, () => false);
  }

  return {
    update, save, setNow, unsaved, takeLoaded, reloadStarted, flush,
    keepForUnlock, lockEngaged, applyNotSaved, adoptAccountName, readInputs,
    // The text the shortcut box showed when drawn, so typing is told from drawing.
    shortcutDrawn(text) { shortcutDrawn = text === null || text === undefined ? null : String(text); },
    get waiting() { return timer !== null; },
    get inFlight() { return inFlight; },
    get held() { return JSON.parse(JSON.stringify(held)); },
    get loaded() { return loaded; },
  };
}

export const OrvaneSettingsStore = Object.freeze({
  create, INPUTS, PROGRAM_KEYS, SAVE_PAUSE_MS, DEFAULT_DISPLAY_NAME, DEFAULT_CAPACITY, capacityOf,
});
