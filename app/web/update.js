// The update notice: checks a little after launch and then every few
// hours, follows a running check or download, offers "Restart to update"
// once a version is ready, and answers a check the user asked for. Timers
// run on the injected clock. The back end does the updating.
import { OrvaneClock } from "./clock.js";
import { OrvaneShared } from "./shared.js";
import { I18n } from "./i18n.js";
import { OrvaneApp } from "./app.js";

export const UPDATE_TIMES = Object.freeze({
  FIRST_CHECK_MS: 30000, CHECK_EVERY_MS: 6 * 60 * 60 * 1000, RETRY_MS: 15 * 60 * 1000,
  CHECK_TICK_MS: 5 * 60 * 1000, POLL_MS: 3000, MAX_REFUSED: 10,
});
const BUSY = new Set(["checking", "downloading", "installing"]);

// deps: invoke (name, args) -> promise, clock ({ now, after, cancel }),
// text (id, args) -> plain text, has (id), errorText (err), doc, win.
export function createUpdates(deps) {
  const { invoke, clock, text, has, errorText, doc, win } = deps;
  const esc = OrvaneShared.escapeHtml;
  const T = UPDATE_TIMES;
  const s = { lastCheck: 0, lastOk: false, poll: null, following: false, card: null, dismissedVersion: null,
    manualAsked: false, checking: false, refused: 0 };

  function outcomeText(status) {
    const id = status.code ? "update-status-" + String(status.code).replace(/_/g, "-") : "";
    if (id && has(id)) return text(id, { version: status.version || "" });
    return status.message || "";
  }

  function removeCard() {
    if (s.card) s.card.remove();
    s.card = null;
  }

  // The card is drawn by `draw`, kept to draw it again in a new language.
  function drawCard(draw) {
    s.draw = draw;
    draw();
  }
  function redrawCard() {
    if (s.card && s.draw) s.draw();
  }

  // title and body are plain texts; buttons are [kind, label, accent].
  function showCard(title, body, buttons) {
    if (!s.card) {
      s.card = doc.createElement("div");
      s.card.className = "update-card";
      s.card.setAttribute("role", "status");
      s.card.addEventListener("click", onClick);
      doc.body.appendChild(s.card);
    }
    s.card.innerHTML = (title ? `<p class="update-title">${esc(title)}</p>` : "") +
      (body ? `<p class="update-text">${esc(body)}</p>` : "") +
      (buttons.length ? `<div class="update-actions">${buttons.map(([kind, label, accent]) =>
        `<button type="button" class="button ${accent ? "accent" : "subtle"}" data-update="${kind}">${esc(label)}</button>`).join("")}</div>` : "");
  }

  function render(status) {
    if (!status || typeof status !== "object") return;
    const stage = status.stage;
    if (stage === "ready" && status.version !== s.dismissedVersion) {
      drawCard(() => showCard(text("update-ready-title", { version: status.version || "" }), text("update-ready-text"),
        [["install", text("update-restart"), true], ["later", text("update-later"), false]]));
    } else if (stage === "installing") {
      drawCard(() => showCard(text("update-installing-title"), text("update-installing-text"), []));
    } else if (s.manualAsked && (stage === "checking" || stage === "downloading")) {
      drawCard(() => showCard(stage === "checking" ? text("update-checking") : text("update-downloading", { version: status.version || "" }), "", []));
    } else if (s.manualAsked && (stage === "idle" || stage === "error") && status.message) {
      s.manualAsked = false;
      drawCard(() => showCard("", outcomeText(status), [["later", text("update-ok"), false]]));
    } else if (stage !== "ready") {
      removeCard();
    }
  }

  function problem(err) {
    const coded = err && typeof err === "object" && typeof err.code === "string";
    drawCard(() => showCard("", coded ? errorText(err) : text("update-status-check-failed"), [["later", text("update-ok"), false]]));
  }

  function stopFollowing() {
    if (s.poll !== null) clock.cancel(s.poll);
    s.poll = null;
    s.following = false;
  }

  function follow() {
    stopFollowing();
    s.following = true;
    s.refused = 0;
    const step = () => {
      s.poll = clock.after(T.POLL_MS, () => {
        s.poll = null;
        invoke("update_status", {}).then((status) => {
          if (!s.following) return;
          s.refused = 0;
          render(status);
          if (!BUSY.has(status && status.stage)) {
            s.following = false;
            s.lastOk = !(status.stage === "error" || (status.code && status.code !== "up_to_date"));
            return;
          }
          step();
        }, () => {
          if (!s.following) return;
          s.refused += 1;
          if (s.refused >= T.MAX_REFUSED) { s.following = false; s.lastOk = false; return; }
          step();
        });
      });
    };
    step();
  }

  async function check(manual) {
    if (s.checking) return;
    s.checking = true;
    try {
      let status;
      try {
        status = await invoke("update_status", {});
      } catch (err) {
        if (manual) problem(err);
        return;
      }
      if (!status || !status.enabled) {
        if (manual) problem(null);
        return;
      }
      s.lastCheck = clock.now();
      s.lastOk = false;
      s.manualAsked = Boolean(manual);
      if (manual) s.dismissedVersion = null;
      try {
        render(await invoke("update_check", { manual: Boolean(manual) }));
        follow();
      } catch (err) {
        s.manualAsked = false;
        if (manual) problem(err);
      }
    } finally {
      s.checking = false;
    }
  }

  function due() {
    return clock.now() - s.lastCheck > (s.lastOk ? T.CHECK_EVERY_MS : T.RETRY_MS);
  }
  function backgroundCheck() {
    if (!s.following && due()) check(false);
  }

  function onClick(event) {
    const button = event.target && event.target.closest ? event.target.closest("[data-update]") : null;
    if (!button) return;
    if (button.dataset.update === "install") {
      if (button.disabled) return;
      for (const b of s.card.querySelectorAll("button")) b.disabled = true;
      button.textContent = text("update-installing-title");
      invoke("update_install", {}).catch((err) => showCard("", errorText(err), [["later", text("update-ok"), false]]));
    } else {
      invoke("update_status", {}).then((status) => {
        if (status && status.stage === "ready") s.dismissedVersion = status.version;
      }, () => undefined).then(removeCard);
    }
  }

  function start() {
    clock.after(T.FIRST_CHECK_MS, () => check(false));
    const tick = () => clock.after(T.CHECK_TICK_MS, () => { backgroundCheck(); tick(); });
    tick();
    win.addEventListener("focus", () => { if (s.lastCheck) backgroundCheck(); });
  }

  return { start, check, checkNow: () => check(true), render, redrawCard, outcomeText, state: s, onClick };
}

// The main window's notice, on the program's bridge; nothing without it.
const host = OrvaneApp && OrvaneApp.hostInvoke;
if (host) {
  const updates = createUpdates({
    invoke: host, clock: OrvaneClock, text: (id, args) => I18n.tPlain(id, args), has: (id) => I18n.has(id),
    errorText: (err) => I18n.errorText(err), doc: document, win: window,
  });
  window.OrvaneUpdates = Object.freeze({ checkNow: updates.checkNow });
  I18n.ready.then(() => updates.start(), () => updates.start());
  I18n.onChange(() => updates.redrawCard());
}
