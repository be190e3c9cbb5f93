// What the page knows of the shares this computer is in: the shares, the
// last other person to change each task, the notices; loaded in numbered
// reads so a late answer never replaces a newer one, again at once after a
// full read of the lists and at most every 5 s after anything else.
import { OrvaneApp, provide } from "./app.js";
import { OrvaneBridge as B } from "./bridge.js";
import { OrvaneShareRules as S } from "./share-rules.js";

const { state, change, invokeBackend, bridge, run } = OrvaneApp;
const SHARE_RELOAD_MS = 5000;

let loadNumber = 0;
let applied = 0;
let lastLoad = 0;
let waiting = null;

const quiet = (name, args) => invokeBackend(name, args || {}, { quiet: true });
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// The last other person to change each task, and the other person who
// completed it (null when nobody else did), by task id.
function byTask(rows) {
  const out = {};
  for (const r of rows) {
    if (!r || typeof r.task_id !== "string") continue;
    out[r.task_id] = { changed_by: typeof r.changed_by === "string" ? r.changed_by : "", completed_by: typeof r.completed_by === "string" ? r.completed_by : null };
  }
  return out;
}

function loadShareStates() {
  if (!run.vaultUnlocked || bridge.uiLocked) return Promise.resolve();
  const mine = ++loadNumber;
  lastLoad = performance.now();
  const next = { shares: state.shares || [], authors: state.shareAuthors || {}, notices: state.shareNotices || [] };
  return quiet("share_states").then((shares) => {
    next.shares = Array.isArray(shares) ? shares : [];
    const authors = next.shares.length ? quiet("share_task_authors").then((a) => { if (Array.isArray(a)) next.authors = byTask(a); }, () => undefined) : Promise.resolve();
    return authors.then(() => quiet("share_notices")).then((n) => { if (Array.isArray(n)) next.notices = n; }, () => undefined);
  }).then(() => {
    if (mine < applied) return;
    applied = mine;
    if (same(next.shares, state.shares) && same(next.authors, state.shareAuthors) && same(next.notices, state.shareNotices)) return;
    change((s) => { s.shares = next.shares; s.shareAuthors = next.authors; s.shareNotices = next.notices; });
  }, () => undefined);
}

// At once, or no sooner than 5 s after the last load, the last ask waiting its turn.
function requestShareReload(now) {
  if (now) { if (waiting) { clearTimeout(waiting); waiting = null; } return loadShareStates(); }
  if (waiting) return Promise.resolve();
  const wait = Math.max(0, lastLoad + SHARE_RELOAD_MS - performance.now());
  if (!wait) return loadShareStates();
  waiting = setTimeout(() => { waiting = null; loadShareStates(); }, wait);
  return Promise.resolve();
}

const shares = () => (Array.isArray(state.shares) ? state.shares : []);
const shareOf = (kind, id) => (id ? shares().find((x) => x.kind === kind && String(x.local_id) === String(id) && S.liveShare(x)) || null : null);
const listOf = (name) => state.lists.find((l) => l.name === name) || null;
function taskShare(task) {
  const list = task && listOf(task.list);
  return list ? shareOf("list", list.backendId) : null;
}
const isShareMemberOf = (task) => { const sh = taskShare(task); return Boolean(sh) && sh.role !== "owner"; };
const isSharedWithMe = (list) => { const sh = list && shareOf("list", list.backendId); return Boolean(sh) && sh.role !== "owner"; };
function currentViewerShare() {
  const list = state.currentList && listOf(state.currentList);
  const sh = list && shareOf("list", list.backendId);
  return sh && sh.role === "viewer" ? sh : null;
}
// Whether this computer is known to have no account to share through: a
// build without a backend, or nobody signed in.
const noAccount = () => state.accountConfigured === false || (state.accountConfigured === true && Boolean(state.account) && !state.account.signedIn);
// Sharing needs an account: where to get one, or that this build has none.
const needsAccountId = () => (state.accountConfigured === false ? "share-error-no-accounts" : "share-error-signed-out");
const shareErrorText = (err) => {
  const id = S.shareErrorId(err);
  return OrvaneApp.plain(OrvaneApp.t(id === "share-error-signed-out" ? needsAccountId() : id));
};
const refusedByLock = (err) => B.isLockedError(err);

provide("shareReloadSoon", () => requestShareReload(false));
provide("currentViewerShare", currentViewerShare);
provide("shareOf", shareOf);

export const OrvaneShareData = Object.freeze({
  loadShareStates, requestShareReload, shareOf, taskShare, isShareMemberOf, isSharedWithMe, currentViewerShare, shareErrorText, refusedByLock, SHARE_RELOAD_MS,
  noAccount, needsAccountId,
});
