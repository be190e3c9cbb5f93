// Notices for the user about the data: those the vault's status carries when
// it opens, and those the program sends while it runs (vault-notice: a
// damaged database found, a backup that failed). They wait until the tasks
// are on screen and the app lock is off, then show together as one toast;
// each text once per page. Page thread only.
import { OrvaneApp, ask } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneToast } from "./toast.js";

const { state, change, run, bridge, loader } = OrvaneApp;
const CHECK_MS = 250;
const queued = [];
const taken = new Set();
let timer = null;

function textOf(notice) {
  if (typeof notice === "string") return notice;
  return notice && typeof notice === "object" && typeof notice.text === "string" ? notice.text : "";
}

function showWhenReady() {
  timer = null;
  if (!queued.length) return;
  if (!run.appStarted || !loader.dataLoaded || bridge.uiLocked) { timer = setTimeout(showWhenReady, CHECK_MS); return; }
  OrvaneToast.showToast(queued.splice(0).join(" "));
}

// A notice sent before the status was read comes both ways; it shows once.
function queue(notices) {
  for (const notice of Array.isArray(notices) ? notices : [notices]) {
    const text = textOf(notice);
    if (!text || taken.has(text)) continue;
    taken.add(text);
    queued.push(text);
  }
  if (queued.length && timer === null) showWhenReady();
}

bridge.onEvent("vault-notice", (notice) => {
  // What the privacy part of Settings shows may have changed with it.
  if (!bridge.uiLocked) ask("forgetPrivacy");
  queue(notice);
});

export const OrvaneVaultNotices = Object.freeze({ queue });
