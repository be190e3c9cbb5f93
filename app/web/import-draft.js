// What the import tab reads before it asks the program anything: a chosen
// file's bytes as text, the source hint, whether the text is a calendar of
// busy blocks, and whether the last import may still be undone. Plain
// functions of their arguments.
const IMPORT_SOURCE_IDS = Object.freeze(["auto", "todoist", "ticktick", "things3", "google_tasks", "apple_reminders",
  "markdown", "csv", "orvane", "calendar"]);
const IMPORT_SHOW_LIMIT = 200000;
const IMPORT_UNDO_MS = 24 * 60 * 60 * 1000;

// UTF-16 by its byte-order mark, else strict UTF-8, else Windows-1252.
function decodeBytes(bytes) {
  const b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  if (b.length >= 2 && b[0] === 0xff && b[1] === 0xfe) return new TextDecoder("utf-16le").decode(b.subarray(2));
  if (b.length >= 2 && b[0] === 0xfe && b[1] === 0xff) return new TextDecoder("utf-16be").decode(b.subarray(2));
  const body = b.length >= 3 && b[0] === 0xef && b[1] === 0xbb && b[2] === 0xbf ? b.subarray(3) : b;
  try { return new TextDecoder("utf-8", { fatal: true }).decode(body); } catch (_) { return new TextDecoder("windows-1252").decode(b); }
}

const countOf = (text, word) => (String(text).match(new RegExp("^" + word + "\\s*$", "gim")) || []).length;
const events = (text) => countOf(text, "BEGIN:VEVENT");
const isCalendarText = (text) => events(text) > 0 && countOf(text, "BEGIN:VTODO") === 0;

function isCalendar(draft) {
  return draft.source === "calendar" || (draft.source === "auto" && isCalendarText(draft.text));
}

// The source a preview and an import name: the picked one, or for auto a
// file's kind.
function sourceHint(draft) {
  if (draft.source !== "auto") return draft.source;
  const name = String(draft.fileName || "").toLowerCase();
  if (name.endsWith(".csv")) return "csv";
  if (name.endsWith(".json")) return "json";
  return "auto";
}

// A file that holds no tasks whatever it is named: a contact card, or a
// ".ics" file with no calendar in it. Null for anything the readers may take.
function notTasks(text, fileName) {
  const head = String(text).slice(0, 4096);
  if (/^\s*BEGIN:VCARD\s*$/im.test(head)) return "contacts";
  if (/\.ics$/i.test(String(fileName || "")) && !/^\s*BEGIN:(VCALENDAR|VTODO|VEVENT)\s*$/im.test(head)) return "ics";
  return null;
}

function lastImportShown(last, now) {
  return Boolean(last) && typeof last.batchId === "string" && Number.isFinite(last.at) && now - last.at < IMPORT_UNDO_MS;
}

export const OrvaneImportDraft = Object.freeze({
  IMPORT_SOURCE_IDS, IMPORT_SHOW_LIMIT, IMPORT_UNDO_MS, decodeBytes, events, isCalendarText, isCalendar, sourceHint, notTasks, lastImportShown,
});
