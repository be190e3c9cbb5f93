// The Recovery Kit's pure rules: which nudges are due for a kit status, the
// QR drawing the page may show, and the erase word's folding. No page state.

const KIT_NUDGES = { day30: 30, day7: 7, day1: 1 };
const KIT_TASK_NUDGE = 100;
const REPLACED_MARGIN_MS = 60000;
const DAY_MS = 86400000;
const ERASE_CONFIRMATION = "ERASE";
export function parseInstant(value) {
  if (typeof value !== "string" || !value) return null;
  const ms = /^\d{4}-\d{2}-\d{2}$/.test(value) ? Date.parse(value + "T12:00:00") : Date.parse(value);
  return Number.isFinite(ms) ? ms : null;
}

// The milestones due now for a kit status, less those already shown.
export function dueKitNudges(status, shownFlags, taskCount, now) {
  if (!status || status.state === "verified" || !Array.isArray(shownFlags)) return [];
  const created = parseInstant(status.created_at);
  const vault = parseInstant(status.vault_created_at);
  const replaced = created !== null && vault !== null && created - vault > REPLACED_MARGIN_MS;
  const since = created !== null ? created : vault;
  const due = [];
  if (since !== null) {
    const days = (now - since) / DAY_MS;
    for (const [key, count] of Object.entries(KIT_NUDGES)) if (days >= count) due.push(key);
  }
  if (replaced && status.state === "needs_setup") due.push("now");
  if (taskCount >= KIT_TASK_NUDGE) due.push("tasks100");
  const shown = new Set(shownFlags);
  const kitKey = typeof status.created_at === "string" && status.created_at ? status.created_at : null;
  return due.filter((key) => !shown.has(kitKey ? key + "@" + kitKey : key) && !(shown.has(key) && (!kitKey || !replaced)));
}

export function nudgeFlag(status, key) {
  return status && typeof status.created_at === "string" && status.created_at ? key + "@" + status.created_at : key;
}

// Only a plain drawing: no script, no foreign content, no handler or link.
export function safeQr(svg) {
  if (typeof svg !== "string" || !/^<svg[\s>]/.test(svg)) return "";
  if (/<script|<foreignObject|\son[A-Za-z0-9_]+\s*=|href=/i.test(svg)) return "";
  return svg;
}

function foldWord(text) {
  return String(text === null || text === undefined ? "" : text).trim().replace(/\s+/g, " ").normalize("NFC").toLowerCase();
}

export function eraseWordAccepted(typed, localWord) {
  const got = foldWord(typed);
  if (!got) return false;
  return got === foldWord(ERASE_CONFIRMATION) || (Boolean(localWord) && got === foldWord(localWord));
}


export { ERASE_CONFIRMATION };
