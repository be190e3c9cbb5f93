// The navigation pane's marks that its markup cannot carry alone: the
// selection pill, which moves between rows on a spring, and the tooltip of
// a row whose label is cut short (or hidden on the closed rail). Page
// thread only; the pill is measured before a redraw and moved after it.
import { provide } from "./app.js";

const PILL_HEIGHT = 16;
const PILL_INSET = 4;
// The spring: its angular frequency, its damping ratio, how long it runs
// and in how many key frames; the trailing edge starts a little later,
// which stretches the pill on its way.
const FREQUENCY = 24;
const DAMPING = 0.62;
const DURATION_S = 0.45;
const FRAMES = 36;
const TRAIL_S = 0.045;

// Where the spring has got to at `t` seconds, from 0 (start) to 1 (rest).
function spring(t) {
  if (t <= 0) return 0;
  const decay = DAMPING * FREQUENCY;
  const damped = FREQUENCY * Math.sqrt(1 - DAMPING * DAMPING);
  return 1 - Math.exp(-decay * t) * (Math.cos(damped * t) + (decay / damped) * Math.sin(damped * t));
}

// The key frames from one top to another: the leading edge leads, the
// trailing one follows; the last frame lands exactly.
function pillFrames(from, to) {
  const out = [];
  for (let i = 0; i < FRAMES; i++) {
    const t = (i / (FRAMES - 1)) * DURATION_S;
    const lead = from + (to - from) * spring(t);
    const trail = from + (to - from) * spring(t - TRAIL_S);
    const top = i === FRAMES - 1 ? to : Math.min(lead, trail);
    const height = i === FRAMES - 1 ? PILL_HEIGHT : PILL_HEIGHT + Math.abs(lead - trail);
    out.push({ transform: `translateY(${top}px)`, height: `${height}px` });
  }
  return out;
}

const pill = () => document.getElementById("nav-pill");
const selectedRow = (scroll) => scroll.querySelector(".nav-item.is-selected, .nav-section-title.is-selected");

// The pill's top inside the pane's scroller, as it shows now (mid-move too).
function shownTop(el) {
  const scroll = el.parentElement;
  if (!scroll || el.hidden) return null;
  return el.getBoundingClientRect().top - scroll.getBoundingClientRect().top + scroll.scrollTop;
}

let before = null;
let placedTop = null;
function captureNavPill() {
  const el = pill();
  before = el ? shownTop(el) : null;
}

function animateNavPill() {
  const el = pill();
  if (!el) return;
  const scroll = el.parentElement;
  const row = scroll && selectedRow(scroll);
  if (!row || row.getClientRects().length === 0) { el.hidden = true; el.getAnimations().forEach((a) => a.cancel()); return; }
  const box = scroll.getBoundingClientRect();
  const r = row.getBoundingClientRect();
  const indent = Math.max(0, parseFloat(getComputedStyle(row).paddingInlineStart) - parseFloat(getComputedStyle(row).paddingInlineEnd));
  const top = r.top - box.top + scroll.scrollTop + (r.height - PILL_HEIGHT) / 2;
  const rtl = getComputedStyle(scroll).direction === "rtl";
  const start = rtl ? box.right - r.right : r.left - box.left;
  el.hidden = false;
  el.style.insetInlineStart = `${start + PILL_INSET + indent}px`;
  const from = before;
  before = null;
  const running = el.getAnimations().some((a) => a.playState === "running");
  if (running && placedTop === top) return;
  placedTop = top;
  el.style.transform = `translateY(${top}px)`;
  el.style.height = `${PILL_HEIGHT}px`;
  el.getAnimations().forEach((a) => a.cancel());
  const still = typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;
  if (from === null || still || Math.abs(top - from) < 1) return;
  el.animate(pillFrames(from, top), { duration: DURATION_S * 1000, easing: "linear" });
}

// A label cut short, or hidden on the closed rail, shows whole on hover.
function labelTip(e) {
  const row = e.target && e.target.closest ? e.target.closest(".nav-pane .nav-item") : null;
  if (!row) return;
  const label = row.querySelector(".nav-label");
  if (!label) return;
  const closed = row.closest(".nav-pane").getAttribute("data-pane") === "closed";
  const whole = label.textContent;
  if (closed || label.scrollWidth > label.clientWidth + 0.5) row.title = whole;
  else if (row.title === whole) row.removeAttribute("title");
}

if (typeof document !== "undefined") {
  document.addEventListener("pointerover", labelTip);
  // The pane opens and closes without a redraw: the pill follows its rows once the width has settled.
  document.addEventListener("transitionend", (e) => { if (e.target && e.target.id === "nav-pane") animateNavPill(); });
  window.addEventListener("resize", () => animateNavPill());
}
provide("captureNavPill", captureNavPill);
provide("animateNavPill", animateNavPill);

export const OrvaneNavMarks = Object.freeze({ spring, pillFrames, PILL_HEIGHT });
