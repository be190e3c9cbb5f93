// The interface preferences the page keeps in the web view's local storage,
// and only those: whatever the user typed lives in the encrypted database.
// A read that finds nothing, or something unreadable, gives the default; a
// write the storage refuses is ignored. Any script may call these.
const oneOf = (...allowed) => (raw) => (allowed.includes(raw) ? raw : undefined);
const json = (check) => (raw) => {
  const value = JSON.parse(raw);
  return check(value) ? value : undefined;
};
const isObject = (v) => Boolean(v) && typeof v === "object" && !Array.isArray(v);
const objectOf = (check) => (v) => isObject(v) && Object.values(v).every(check);
const arrayOf = (check) => (v) => Array.isArray(v) && v.every(check);
const isDay = (v) => typeof v === "string" && /^\d{4}-\d{2}-\d{2}$/.test(v);
const isTabKey = (v) => typeof v === "string" && /^(horizon|list|task):./.test(v);

// key -> [default, reader of the stored text]
const KEYS = {
  "orvane-theme-mode": ["auto", oneOf("light", "dark", "auto")],
  "orvane-theme": [null, oneOf("light", "dark")],
  "orvane-accent": [null, json(objectOf((c) => typeof c === "string"))],
  "orvane-nav-pane": ["open", oneOf("open", "collapsed")],
  "orvane-nav-groups": [{}, json(objectOf((b) => typeof b === "boolean"))],
  "orvane-tabs": [["horizon:today"], (raw) => {
    const v = JSON.parse(raw);
    const keys = Array.isArray(v) ? Array.from(new Set(v.filter(isTabKey))) : [];
    return keys.length ? keys : undefined;
  }],
  "orvane-active-tab": [null, (raw) => (isTabKey(raw) ? raw : undefined)],
  "orvane-step-kinds": [{}, json(objectOf((id) => typeof id === "string"))],
  "orvane-missed-seen": [{}, json(objectOf(isDay))],
  "orvane-suggested-hidden": [null, (raw) => (isDay(raw) ? raw : undefined)],
  "orvane-last-import": [null, json((v) => isObject(v) && typeof v.batchId === "string" && Number.isInteger(v.count) && Number.isFinite(v.at))],
  "orvane-ai-disclosure-accepted": [[], json(arrayOf((p) => typeof p === "string"))],
  "orvane-live-activity": ["1", oneOf("1", "0")],
  "orvane-share-private-note": [null, oneOf("1")],
  "orvane-account-known": [null, oneOf("1")],
  "orvane-splash-seen": [null, oneOf("1")],
  "orvane.locale": [null, json(isObject)],
  "orvane.fmt": [null, json(isObject)],
  "orvane-local-storage-wipe-pending": [null, oneOf("1")],
};

// Where older versions kept plaintext copies; only read, moved into the
// database and removed (legacy-storage.js).
const LEGACY_KEYS = Object.freeze(["orvane_tasks_store", "orvane_lists_store", "orvane-unsaved-tasks",
  "orvane-brain-dump-draft", "orvane-step-categories", "orvane-list-tabs"]);

function storage() {
  try { return window.localStorage || null; } catch (_) { return null; }
}

function raw(key) {
  try { const s = storage(); return s ? s.getItem(key) : null; } catch (_) { return null; }
}

function entry(key) {
  const found = KEYS[key];
  if (!found) throw new Error("Not a local preference: " + key);
  return found;
}

const copy = (v) => (v && typeof v === "object" ? JSON.parse(JSON.stringify(v)) : v);

function read(key) {
  const [fallback, reader] = entry(key);
  const stored = raw(key);
  if (stored === null) return copy(fallback);
  try {
    const value = reader(stored);
    return value === undefined ? copy(fallback) : value;
  } catch (_) {
    return copy(fallback);
  }
}

// Strings go as they are, anything else as JSON; false when refused.
function write(key, value) {
  entry(key);
  try {
    const s = storage();
    if (!s) return false;
    s.setItem(key, typeof value === "string" ? value : JSON.stringify(value));
    return true;
  } catch (_) {
    return false;
  }
}

function remove(key) {
  if (!KEYS[key] && !LEGACY_KEYS.includes(key)) throw new Error("Not a local preference: " + key);
  try { const s = storage(); if (s) s.removeItem(key); } catch (_) { /* blocked */ }
}

export const OrvanePrefs = Object.freeze({ read, write, remove, raw, KEYS: Object.freeze(Object.keys(KEYS)), LEGACY_KEYS });
