// Who else is working on the open shared list right now: "adding" while
// someone types in their Add bar, "editing" while they type a task's title
// or notes. Sent at most every 3 s per list and kind, heard for 6 s, and
// drawn into its own line apart from the page, only when its words change,
// so a screen reader hears each change once. A program without the command
// shows no line at all.
import { OrvaneApp, ask, provide } from "./app.js";
import { OrvaneBridge as B } from "./bridge.js";
import { OrvanePrefs as Prefs } from "./prefs.js";
import { OrvaneShareData as D } from "./share-data.js";
import { OrvaneShareRules as S } from "./share-rules.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneViews } from "./views.js";
import { plain, t } from "./i18n.js";

const { state, invokeBackend, bridge } = OrvaneApp;
const { esc } = OrvaneViews;
const SEND_MS = 3000;
const KEEP_MS = 6000;
const TICK_MS = 1000;
const heard = new Map();
const lastSent = new Map();
let unavailable = false;
let timer = null;
let shown = "";

const liveOn = () => Prefs.read("orvane-live-activity") !== "0";
const listByName = (name) => state.lists.find((l) => l.name === name) || null;

function sendLiveActivity(listId, kind) {
  if (unavailable || !liveOn() || !listId || (kind !== "adding" && kind !== "editing")) return;
  if (!D.shareOf("list", listId)) return;
  const key = listId + " " + kind;
  const now = performance.now();
  if (lastSent.has(key) && now - lastSent.get(key) < SEND_MS) return;
  lastSent.set(key, now);
  invokeBackend("live_activity", { listId, kind }, { quiet: true }).catch((err) => {
    if (B.isCode(err, "NOT_AVAILABLE")) { unavailable = true; dropAll(); }
  });
}

function hear(payload) {
  if (unavailable || !liveOn()) return;
  const entry = S.liveEntry(payload, performance.now(), KEEP_MS, plain(t("share-someone")));
  if (!entry) return;
  heard.set(entry.listId + " " + entry.userId, entry);
  updateLiveStatus();
}

function dropAll() {
  heard.clear();
  updateLiveStatus();
}

// The people still heard on the open list, first heard first.
function peopleNow(now) {
  const list = state.currentList && listByName(state.currentList);
  if (!list || !list.backendId) return [];
  return [...heard.values()].filter((e) => e.listId === list.backendId && e.until > now);
}

function renderLiveStatus(now) {
  if (unavailable || !liveOn()) return "";
  const line = S.liveLine(peopleNow(now));
  return line ? t(line.id, line.args) : "";
}

function updateLiveStatus() {
  const now = performance.now();
  for (const [key, e] of heard) if (e.until <= now) heard.delete(key);
  const text = renderLiveStatus(now);
  if (timer !== null) { clearTimeout(timer); timer = null; }
  if (heard.size) timer = setTimeout(() => { timer = null; updateLiveStatus(); }, TICK_MS);
  const dock = document.getElementById("live-status-dock");
  if (text === shown) return;
  shown = text;
  if (dock) dock.innerHTML = lineMarkup();
  // The page's next draw carries the same line, so it leaves the dock as it is.
  ask("renderSoon");
}

// The line as the page draws it too, so a redraw of the page leaves it as it is.
function lineMarkup() {
  return shown ? `<p class="live-status" id="live-status">${esc(shown)}<span class="live-dots" aria-hidden="true">…</span></p>` : "";
}

OrvaneScreens.fill("live-status", lineMarkup);
bridge.onEvent("live-activity", hear);
provide("sendLiveActivity", (listName, kind) => { const l = listByName(listName); if (l) sendLiveActivity(l.backendId, kind); });
provide("liveActivityChanged", (on) => { if (!on) dropAll(); else updateLiveStatus(); });

export const OrvaneShareLive = Object.freeze({ sendLiveActivity, renderLiveStatus, updateLiveStatus, SEND_MS, KEEP_MS });
