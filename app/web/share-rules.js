// The rules of sharing that need no page: reading an invite link, the e-mail
// check, the share sheet's bounded choices, the access end as an instant,
// the message of a share error, the masked address, the presence line's
// words. Nothing here touches the state.
const UUID = "[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}";
const LINK = new RegExp(`/join/(${UUID})(?:#([A-Za-z0-9_-]{22})(?![A-Za-z0-9_-]))?`);
const ROLES = ["collaborator", "viewer"];
const DAYS = [1, 7, 30];
const OWN_WORDS = new Set(["not-owner", "private", "not-found", "bad-input", "bad-email", "limit", "gone", "used", "joined", "expired",
  "own-invite", "proof", "link-incomplete", "other-email", "full", "key-pending", "owner-cant-leave", "signed-out", "busy", "offline"]);

// { inviteId, secret } from any text holding a join link (the web address or
// orvane-todo://join/), else null; a link without its secret is a mailed one.
function parseInviteLink(text) {
  const m = LINK.exec(String(text || ""));
  if (!m) return null;
  return { inviteId: m[1].toLowerCase(), secret: m[2] || null };
}

// One at sign with something before it, a dot past the character after it
// and not last, no white space.
function looksLikeEmail(text) {
  const s = String(text || "").trim();
  if (!s || /\s/.test(s)) return false;
  const at = s.indexOf("@");
  if (at < 1 || s.indexOf("@", at + 1) !== -1) return false;
  const dot = s.indexOf(".", at + 2);
  return dot !== -1 && dot < s.length - 1;
}

const clampRole = (role) => (role === "viewer" ? "viewer" : "collaborator");
const clampDays = (days) => (DAYS.includes(Number(days)) ? Number(days) : 7);

// The end of the picked day on this computer's clock, as an instant; "" is
// no end; text that is no date is `undefined`, so it never goes out as none.
function untilInstant(day) {
  const s = String(day || "").trim();
  if (!s) return null;
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(s);
  if (!m) return undefined;
  const at = new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]), 23, 59, 59);
  if (at.getFullYear() !== Number(m[1]) || at.getMonth() !== Number(m[2]) - 1 || at.getDate() !== Number(m[3])) return undefined;
  return at.toISOString();
}

function errorCode(err) {
  if (typeof err === "string") {
    try { const parsed = JSON.parse(err); if (parsed && typeof parsed.code === "string") return parsed.code; } catch (_) { /* a bare code */ }
    return err;
  }
  if (err && typeof err === "object") return String(err.code || err.message || "");
  return "";
}

// The message id for a share command's refusal.
// The server's own words for a refused invite, as the page names them; the
// sync server's busy and unanswered calls, which the user can wait out.
const SERVER_WORDS = { own: "own-invite", withdrawn: "gone", "sync-busy": "busy", "sync-server": "offline" };

function shareErrorId(err) {
  const said = errorCode(err).replace(/^SHARE_/, "").toLowerCase().replace(/_/g, "-");
  const code = SERVER_WORDS[said] || said;
  return OWN_WORDS.has(code) ? "share-error-" + code : "share-error-failed";
}

// "g•••@example.org": the first letter, three bullets, the at sign and the domain.
function maskEmail(email) {
  const s = String(email || "");
  const at = s.lastIndexOf("@");
  if (at < 1) return s ? s[0] + "•••" : "";
  return s[0] + "•••" + s.slice(at);
}

// A person's avatar letter: the name's first letter, upper case, "?" for none.
function initialOf(name) {
  const first = Array.from(String(name || "").trim())[0];
  return first ? first.toUpperCase() : "?";
}

// The presence line for the people still heard: null, or the message id with its arguments.
function liveLine(people) {
  if (!people.length) return null;
  if (people.length === 1) return { id: people[0].activity === "editing" ? "live-editing" : "live-adding", args: { name: people[0].name } };
  return { id: "live-several", args: { first: people[0].name, count: people.length - 1 } };
}

// A `live-activity` payload as the page keeps it, or null when it is not one to show;
// a nameless person is `someone`, in the page's language.
function liveEntry(payload, now, keepMs, someone = "Someone") {
  if (!payload || typeof payload !== "object" || Array.isArray(payload)) return null;
  if (payload.kind !== "list" || typeof payload.list_id !== "string" || typeof payload.user_id !== "string") return null;
  const name = typeof payload.name === "string" && payload.name.trim() ? payload.name : someone;
  return { listId: payload.list_id, userId: payload.user_id, name, activity: payload.activity === "editing" ? "editing" : "adding", until: now + keepMs };
}

const liveShare = (share) => Boolean(share) && (share.status === "active" || share.status === "pending_key");

export const OrvaneShareRules = Object.freeze({
  parseInviteLink, looksLikeEmail, clampRole, clampDays, untilInstant, shareErrorId, errorCode, maskEmail, initialOf, liveLine, liveEntry, liveShare, ROLES, DAYS,
});
