// The date and time boxes: plain text boxes that show a stored "YYYY-MM-DD"
// or "HH:MM" in the region's way and read typed text back through Fmt. What
// is typed lives in a draft outside the box, so a redraw puts it back and a
// box that has gone still saves to the owner it was typed for.
// `OrvaneWhenBoxes.create(ctx)`; the page's one script thread only.
import { Fmt } from "./fmt.js";
import { OrvaneShared, esc } from "./shared.js";

const LIST_LEFT_MS = 4000;
const PICK_SETTLE_MS = 500;

// ctx: state (drafts go in state.whenDrafts), order() (the date order
// setting), today(), t(id, args) (plain text), announce(text),
// onScreen(taskId), savers ({ key: (owner, value) => promise }).
function create(ctx) {
  const savers = Object.assign({}, ctx.savers || {});
  const specs = new Map();
  const change = ctx.change || ((fn) => fn(ctx.state));
  const inChange = (fn) => (...a) => change(() => fn(...a));
  // Run at every draw: a change (and so a redraw) only when a draft is there to act on.
  const whenAny = (fn) => (...a) => (Object.keys(drafts()).length ? change(() => fn(...a)) : fn(...a));
  const none = Object.freeze({});
  const drafts = () => (ctx.state.whenDrafts && typeof ctx.state.whenDrafts === "object" ? ctx.state.whenDrafts : none);
  const draftsToWrite = () => {
    if (drafts() === none) ctx.state.whenDrafts = {};
    return ctx.state.whenDrafts;
  };
  const order = () => (typeof ctx.order === "function" ? ctx.order() : "auto") || "auto";

  function shown(kind, value) {
    if (!value) return "";
    return kind === "date" ? Fmt.dateInput(value, order()) : Fmt.timeInput(value);
  }

  function read(kind, text, was) {
    if (!String(text).trim()) return "";
    return kind === "date" ? Fmt.parseDate(text, order(), ctx.today()) : Fmt.parseTime(text, was || "");
  }

  function invalidText(kind) {
    if (kind === "date") {
      const year = Number(String(ctx.today()).slice(0, 4)) + 1;
      return ctx.t("date-box-invalid", { example: shown("date", `${year}-12-25`) });
    }
    return ctx.t("time-box-invalid", { example: shown("time", "14:30") });
  }

  function placeholder(kind) {
    if (kind === "date") {
      return Fmt.datePattern(order(), { day: ctx.t("date-box-day"), month: ctx.t("date-box-month"), year: ctx.t("date-box-year") });
    }
    return Fmt.timePattern({ hour: ctx.t("time-box-hour"), minute: ctx.t("time-box-minute") });
  }

  // A picker button only where the engine opens a native picker: WebKitGTK
  // has showPicker, but it opens nothing for dates or times.
  function canPick() {
    const proto = window.HTMLInputElement && window.HTMLInputElement.prototype;
    if (!proto || typeof proto.showPicker !== "function") return false;
    return /Chrome\//.test(String((window.navigator || {}).userAgent || ""));
  }

  // o: id, kind ("date" or "time"), save (a saver's key), owner, value, was,
  // ariaLabel, className, required.
  function whenBox(o) {
    const spec = { owner: o.owner, kind: o.kind, save: o.save, required: Boolean(o.required), saved: o.value || "", was: o.was || "" };
    specs.set(o.id, spec);
    const d = drafts()[o.id];
    const mine = d && d.owner === o.owner;
    if (mine) { d.saved = spec.saved; d.was = spec.was; }
    const text = mine ? d.text : shown(o.kind, spec.saved);
    const invalid = mine && d.invalid;
    const note = `${o.id}-note`;
    const pick = canPick()
      ? `<button type="button" class="icon-button when-pick" id="${esc(o.id)}-pick" tabindex="-1" data-when-pick="${esc(o.id)}" ` +
        `title="${esc(ctx.t(o.kind === "date" ? "date-box-pick" : "time-box-pick"))}" aria-label="${esc(ctx.t(o.kind === "date" ? "date-box-pick" : "time-box-pick"))}">` +
        `${o.kind === "date" ? "▦" : "◷"}</button>` : "";
    return `<span class="when-box${o.className ? " " + esc(o.className) : ""}">` +
      `<input type="text" class="text-box when-input" id="${esc(o.id)}" data-when-box="${esc(o.kind)}" value="${esc(text)}" ` +
      `placeholder="${esc(placeholder(o.kind))}" autocomplete="off" autocapitalize="off" autocorrect="off" spellcheck="false" ` +
      `aria-label="${esc(o.ariaLabel || "")}" aria-describedby="${esc(note)}"${invalid ? ' aria-invalid="true"' : ""}${o.required ? " required" : ""}>` +
      `${pick}<span class="when-note" id="${esc(note)}">${invalid ? esc(invalidText(o.kind)) : ""}</span></span>`;
  }

  // What was typed into a box: a draft, unless it is what the box shows anyway.
  function typed(id, text) {
    const spec = specs.get(id);
    if (!spec) return;
    const all = draftsToWrite();
    const before = all[id] && all[id].owner === spec.owner ? all[id] : null;
    if (String(text) === shown(spec.kind, spec.saved)) { delete all[id]; return; }
    all[id] = Object.assign({}, spec, { text: String(text), invalid: false, spoken: before ? before.spoken : false });
  }

  function markBox(id, invalid, kind) {
    const box = document.getElementById(id);
    const note = document.getElementById(id + "-note");
    if (box) { if (invalid) box.setAttribute("aria-invalid", "true"); else box.removeAttribute("aria-invalid"); }
    if (note) note.textContent = invalid ? invalidText(kind) : "";
  }

  // Saves what was typed in one box: the save's promise, or null when
  // there was nothing to save (no draft, unreadable, or unchanged).
  function commitWhen(id) {
    const all = draftsToWrite();
    const d = all[id];
    if (!d) return null;
    let value = read(d.kind, d.text, d.was);
    if (value === null) {
      if (!d.spoken) { d.spoken = true; if (ctx.announce) ctx.announce(invalidText(d.kind)); }
      d.invalid = true;
      markBox(id, true, d.kind);
      return null;
    }
    delete all[id];
    if (value === "" && d.required) value = d.saved;
    const box = document.getElementById(id);
    if (box && specs.get(id) && specs.get(id).owner === d.owner) box.value = shown(d.kind, value);
    markBox(id, false, d.kind);
    if (value === (d.saved || "")) return null;
    const save = savers[d.save];
    if (!save) return null;
    return afterPress().then(() => save(d.owner, value));
  }

  function commitWhenBoxes() {
    const sent = Object.keys(drafts()).map((id) => commitWhen(id)).filter(Boolean);
    return Promise.all(sent.map((p) => p.catch(() => undefined)));
  }

  // Commits, then drops, every draft for which test(id, draft) holds.
  function leaveWhenBoxes(test) {
    const all = draftsToWrite();
    const sent = [];
    for (const id of Object.keys(all)) {
      const d = all[id];
      if (!test(id, d)) continue;
      const p = commitWhen(id);
      if (p) sent.push(p.catch(() => undefined));
      delete all[id];
    }
    return Promise.all(sent);
  }

  const whenTaskLeft = (id, d) => String(d.save).startsWith("task-") && !(ctx.onScreen && ctx.onScreen(d.owner));
  const whenBoxGone = (id) => !document.getElementById(id);

  // A new task's first save gives it its database id: drafts follow.
  function moveWhenBoxes(oldId, newId) {
    for (const d of Object.values(drafts())) if (d.owner === oldId) d.owner = newId;
    for (const s of specs.values()) if (s.owner === oldId) s.owner = newId;
  }

  // Whether a dialog may go on with this box's value.
  function whenBoxReady(id) {
    if (!drafts()[id]) return true;
    const p = commitWhen(id);
    if (drafts()[id] && drafts()[id].invalid) {
      const box = document.getElementById(id);
      if (box) box.focus();
      return false;
    }
    if (p) p.catch(() => undefined);
    return true;
  }

  function dropDraft(id) {
    const all = draftsToWrite();
    const d = all[id];
    if (!d) return false;
    delete all[id];
    const box = document.getElementById(id);
    if (box) box.value = shown(d.kind, d.saved);
    markBox(id, false, d.kind);
    return true;
  }

  function clear() {
    ctx.state.whenDrafts = {};
    closePicker();
  }

  // --- never redraw under a pressed pointer ------------------------------------

  let pressed = null;
  let pressWaiters = [];
  function afterPress() {
    if (!pressed) return Promise.resolve();
    return new Promise((resolve) => pressWaiters.push(resolve));
  }
  function release() {
    if (!pressed) return;
    if (pressed.timer) clearTimeout(pressed.timer);
    pressed = null;
    const waiting = pressWaiters;
    pressWaiters = [];
    setTimeout(() => waiting.forEach((r) => r()), 0);
  }
  function press(target) {
    const list = target && target.closest && target.closest("select");
    pressed = { list, timer: null, seenOpen: false };
    if (list) pressed.timer = setTimeout(release, LIST_LEFT_MS);
  }

  // --- the picker ----------------------------------------------------------------

  let picker = null;
  function closePicker() {
    if (!picker) return;
    if (picker.timer) clearTimeout(picker.timer);
    if (picker.input.isConnected) picker.input.remove();
    picker = null;
  }
  function openPicker(id) {
    const spec = specs.get(id);
    const box = document.getElementById(id);
    if (!spec || !box) return;
    closePicker();
    const d = drafts()[id];
    const start = d ? read(spec.kind, d.text, d.was) || "" : spec.saved;
    const input = document.createElement("input");
    input.type = spec.kind;
    input.className = "when-picker";
    input.tabIndex = -1;
    input.value = start;
    const button = document.getElementById(id + "-pick");
    const at = (button || box).getBoundingClientRect();
    input.style.cssText = `position:fixed;left:${at.left}px;top:${at.top}px;width:${at.width}px;height:${at.height}px;opacity:0;`;
    document.body.appendChild(input);
    picker = { id, input, timer: null };
    const settle = () => {
      if (!picker || picker.input !== input) return;
      if (picker.timer) clearTimeout(picker.timer);
      picker.timer = setTimeout(() => { closePicker(); commitWhen(id); }, PICK_SETTLE_MS);
    };
    input.addEventListener("input", () => {
      const now = document.getElementById(id);
      if (!now) { closePicker(); return; }
      now.value = shown(spec.kind, input.value);
      typed(id, now.value);
      settle();
    });
    input.addEventListener("change", settle);
    try {
      input.showPicker();
    } catch (_) {
      closePicker();
      box.focus();
    }
  }

  // --- events ----------------------------------------------------------------------

  function boxOf(e) {
    const el = e.target;
    return el && el.getAttribute && el.getAttribute("data-when-box") ? el : null;
  }
  const firstClick = new WeakSet();

  function install(doc) {
    doc.addEventListener("input", (e) => {
      const box = boxOf(e);
      if (!box) return;
      e.stopImmediatePropagation();
      typed(box.id, box.value);
      markBox(box.id, false, specs.get(box.id) && specs.get(box.id).kind);
    }, true);
    doc.addEventListener("change", (e) => { if (boxOf(e)) e.stopImmediatePropagation(); }, true);
    doc.addEventListener("keydown", (e) => {
      const box = boxOf(e);
      if (!box) return;
      if (e.key === "Enter" && !OrvaneShared.isImeEnter(e)) {
        e.preventDefault();
        e.stopImmediatePropagation();
        const p = commitWhen(box.id);
        if (p) { box.select(); p.catch(() => undefined); }
      } else if (e.key === "Escape" && drafts()[box.id]) {
        e.preventDefault();
        e.stopImmediatePropagation();
        dropDraft(box.id);
      } else if (e.key === "ArrowDown" && e.altKey && canPick()) {
        e.preventDefault();
        openPicker(box.id);
      }
    }, true);
    doc.addEventListener("focusout", (e) => {
      const box = boxOf(e);
      if (!box) return;
      firstClick.delete(box);
      if (ctx.redrawing && ctx.redrawing()) return;
      if (typeof doc.hasFocus === "function" && !doc.hasFocus()) return;
      const to = e.relatedTarget;
      if (to && to.getAttribute && to.getAttribute("data-when-pick") === box.id) return;
      const p = commitWhen(box.id);
      if (p) p.catch(() => undefined);
    }, true);
    doc.addEventListener("click", (e) => {
      const pick = e.target && e.target.closest && e.target.closest("[data-when-pick]");
      if (pick) { openPicker(pick.getAttribute("data-when-pick")); return; }
      const box = boxOf(e);
      if (!box || firstClick.has(box)) return;
      firstClick.add(box);
      if (!drafts()[box.id] && box.selectionStart === box.selectionEnd) box.select();
    }, true);
    doc.addEventListener("pointerdown", (e) => press(e.target), true);
    doc.addEventListener("pointerup", () => { if (pressed && !pressed.list) release(); }, true);
    doc.addEventListener("pointermove", (e) => { if (pressed && e.buttons === 0) release(); }, true);
    doc.addEventListener("change", (e) => { if (pressed && pressed.list && e.target === pressed.list) release(); }, false);
    doc.addEventListener("focusout", (e) => { if (pressed && pressed.list && e.target === pressed.list) release(); }, false);
  }

  // The drafts are the page's state: what writes them runs inside a change.
  typed = inChange(typed);
  commitWhen = whenAny(commitWhen);
  leaveWhenBoxes = whenAny(leaveWhenBoxes);
  moveWhenBoxes = whenAny(moveWhenBoxes);
  dropDraft = whenAny(dropDraft);
  clear = inChange(clear);
  return {
    whenBox, typed, commitWhen, commitWhenBoxes, leaveWhenBoxes, whenTaskLeft, whenBoxGone, moveWhenBoxes,
    whenBoxReady, dropDraft, clear, install, shown, read, addSaver: (key, fn) => { savers[key] = fn; },
    closePicker,
  };
}

export const OrvaneWhenBoxes = Object.freeze({ create });
