// The kit's status and the nudge shown until a kit is kept: it closes by
// itself after a while and hides behind anything modal.
import { dueKitNudges, nudgeFlag } from "./kit-rules.js";

const KIT_NUDGE_MS = 5000;
const KIT_NUDGE_FADE_MS = 300;

// k: the kit screens' shared parts (kit-screens.js), through which this
// part reaches the others when it runs.
export function createKitNudge(k) {
  const { d, state, doc, esc, t, inChange } = k;

  function readKitStatus() {
    return d.invoke("recovery_kit_status", {}, { quiet: true }).then(inChange((s) => {
      state.kitStatus = s && typeof s === "object" ? s : null;
      return state.kitStatus;
    }), inChange(() => { state.kitStatus = null; return null; }));
  }

  let nudgeTimer = null;
  function checkRecoveryKit() {
    if (!d.inProgram || d.uiLocked()) return Promise.resolve();
    return readKitStatus().then((s) => {
      if (!s || state.recoveryKit) return;
      d.renderSettings();
      if (k.resumeInterrupted(s)) return;
      drawNudge();
      if (nudgeTimer === null && d.setInterval) nudgeTimer = d.setInterval(() => { if (!state.recoveryKit) checkRecoveryKit(); }, 30 * 60000);
    });
  }

  function dueNow() {
    const flags = d.nudgeFlags();
    return dueKitNudges(state.kitStatus, flags, d.taskCount(), d.now());
  }

  let nudgeClose = null;
  function stopNudgeClose() {
    if (nudgeClose !== null && d.clearTimeout) d.clearTimeout(nudgeClose);
    nudgeClose = null;
  }

  // The nudge closes by itself after a while, counted as "Not now", unless
  // it is pointed at, holds the focus or sits behind a dialog.
  function scheduleNudgeClose() {
    stopNudgeClose();
    if (!d.setTimeout) return;
    nudgeClose = d.setTimeout(() => {
      nudgeClose = null;
      const el = doc.getElementById("kit-nudge");
      if (!el) return;
      const held = (el.matches && el.matches(":hover")) || (el.contains && el.contains(doc.activeElement)) ||
        el.getAttribute("inert") !== null;
      if (held) { scheduleNudgeClose(); return; }
      fadeNudge(el);
    }, KIT_NUDGE_MS);
  }

  // It fades out before it goes, unless motion is reduced.
  function fadeNudge(el) {
    const still = typeof matchMedia === "function" && matchMedia("(prefers-reduced-motion: reduce)").matches;
    if (still || !el.classList) { dismissNudge(false); return; }
    el.classList.add("is-fading");
    nudgeClose = d.setTimeout(() => { nudgeClose = null; dismissNudge(false); }, KIT_NUDGE_FADE_MS);
  }

  // Pointing at it or focusing inside stops the count; leaving starts it again.
  function holdNudge(el) {
    if (typeof el.addEventListener !== "function") return;
    const hold = () => { stopNudgeClose(); if (el.classList) el.classList.remove("is-fading"); };
    const release = (e) => {
      const to = e && e.relatedTarget;
      if (to && el.contains(to)) return;
      if (e.type === "mouseleave" && el.contains(doc.activeElement)) return;
      if (e.type === "focusout" && el.matches && el.matches(":hover")) return;
      scheduleNudgeClose();
    };
    el.addEventListener("mouseenter", hold);
    el.addEventListener("focusin", hold);
    el.addEventListener("mouseleave", release);
    el.addEventListener("focusout", release);
  }

  function removeNudge() {
    stopNudgeClose();
    const el = doc.getElementById("kit-nudge");
    if (el) { el.innerHTML = ""; if (el.remove) el.remove(); }
  }

  // After every render: the nudge hides while anything modal is open.
  function syncKitNudge() {
    const el = doc.getElementById("kit-nudge");
    if (!el || !doc.querySelector) return;
    const modal = doc.querySelector("[role=dialog], [aria-modal=true], #focus-screen");
    if (modal) { el.setAttribute("inert", ""); el.setAttribute("hidden", ""); }
    else { el.removeAttribute("inert"); el.removeAttribute("hidden"); }
  }

  function drawNudge() {
    const due = dueNow();
    if (!due.length || state.recoveryKit || d.uiLocked()) { removeNudge(); return; }
    const s = state.kitStatus;
    let el = doc.getElementById("kit-nudge");
    const fresh = !el;
    if (!el) {
      el = doc.createElement("aside");
      el.setAttribute("id", "kit-nudge");
      el.setAttribute("class", "kit-nudge");
      el.setAttribute("role", "status");
      doc.body.appendChild(el);
      holdNudge(el);
    }
    const confirmable = s.state === "saved_unverified" && s.can_confirm;
    const title = confirmable ? "kit-finish-title" : due.includes("now") ? "kit-nudge-now-title" : "kit-nudge-title";
    const text = s.state === "saved_unverified" ? "kit-nudge-confirm-text" : due.includes("now") ? "kit-nudge-now-text"
      : due.includes("tasks100") ? "kit-nudge-tasks-text" : due.includes("day30") || due.includes("day7") ? "kit-nudge-later-text" : "kit-nudge-text";
    el.innerHTML = `<button type="button" class="icon-button kit-nudge-close" id="kit-nudge-close" title="${esc(t("common-close"))}" ` +
      `aria-label="${esc(t("common-close"))}" data-on-click="dismissKitNudge()">${d.closeIcon || "×"}</button>` +
      `<h2>${esc(t(title))}</h2><p>${esc(t(text))}</p>` +
      `<button type="button" class="button" id="kit-nudge-not-now" data-on-click="dismissKitNudge()">${esc(t("kit-nudge-not-now"))}</button>` +
      `<button type="button" class="button accent" id="kit-nudge-act" data-on-click="actOnKitNudge()">${esc(t(confirmable ? "kit-nudge-confirm" : "kit-nudge-set-up"))}</button>`;
    if (fresh) { if (d.announce) d.announce(t("kit-nudge-announce", { text: t(text) })); scheduleNudgeClose(); }
  }

  function markShown() {
    const due = dueNow();
    if (!due.length) return;
    const flags = d.nudgeFlags().slice();
    for (const key of due) { const f = nudgeFlag(state.kitStatus, key); if (!flags.includes(f)) flags.push(f); }
    d.saveNudges(flags);
  }

  function dismissNudge(byUser) {
    markShown();
    removeNudge();
    if (byUser !== false && d.focusAddBar) d.focusAddBar();
  }
  function actOnNudge() {
    const s = state.kitStatus;
    markShown();
    removeNudge();
    k.openRecoveryKit(s && s.state === "saved_unverified" && s.can_confirm ? "confirm" : "setup");
  }


  return { readKitStatus, checkRecoveryKit, drawNudge, removeNudge, syncKitNudge, dismissNudge, actOnNudge };
}
