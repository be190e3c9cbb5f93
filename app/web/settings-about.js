// The About subpage of Settings: the program's tiles and app info with its
// Copy button, the updates card, and the dialog of open-source licences.
import { OrvaneShared } from "./shared.js";

const COPIED_MS = 2000;
const APP_NAME = "Orvane To Do";
const MAKER = "Pellume Labs LLC";

function create(c) {
  const { state, change, t, plain, esc, I18n, B, invoke, render, toast, announce, isDesktop, m, focusById } = c;

  function appVersion() {
    const info = OrvaneShared && OrvaneShared.osInfo;
    const v = (state.osInfo && state.osInfo.app_version) || (info && info.app_version);
    return typeof v === "string" && v ? v : null;
  }

  function aboutRows() {
    const version = appVersion() || plain(t("settings-about-unknown"));
    return [
      [plain(t("settings-about-name")), APP_NAME],
      [plain(t("settings-about-version")), version],
      [plain(t("settings-about-runs-on")), plain(t("settings-about-os"))],
      [plain(t("settings-about-your-data")), plain(t("settings-about-data-value"))],
      [plain(t("settings-about-made-by")), MAKER],
    ];
  }

  function renderAbout() {
    const version = appVersion();
    const copied = state.aboutCopied === "ok" ? "settings-about-copied" : state.aboutCopied === "failed" ? "settings-about-copy-failed" : "settings-about-copy";
    const rows = aboutRows().map(([k, v]) => `<div class="settings-info-row"><dt>${esc(k)}</dt><dd>${esc(v)}</dd></div>`).join("");
    return `<div class="settings-tiles">` +
      `<div class="settings-tile"><strong>${esc(version || plain(t("settings-about-unknown")))}</strong><span>${esc(APP_NAME)}</span></div>` +
      `<div class="settings-tile"><strong>${m.msg("settings-about-encrypted")}</strong><span>${m.msg("settings-about-only-here")}</span></div>` +
      `<div class="settings-tile"><strong>${m.msg("settings-about-os")}</strong><span>${m.msg("settings-about-this-device")}</span></div></div>` +
      m.card({ icon: "heart", title: APP_NAME, desc: t("settings-about-tagline") }) +
      // Updates come through the account's backend: a build without one has no check to offer.
      (state.aboutUpdates && state.accountConfigured !== false ? m.card({ icon: "systemUpdate", title: t("settings-about-updates"), control: m.button(plain(t("settings-about-check")), "checkForUpdates()", { id: "settings-about-check" }) }) : "") +
      `<div class="settings-card settings-info"><div class="settings-card-title">${m.msg("settings-about-app-info")}</div>` +
      m.button(plain(t(copied)), "copyAboutInfo()", { id: "settings-about-copy" }) + `<dl>${rows}</dl></div>` +
      m.sectionHeading("open-source", t("settings-about-open-source")) +
      (isDesktop() ? m.card({ icon: "certificate", title: t("settings-about-licences"), control: m.button(plain(t("settings-about-view-licences")), "openLicences()", { id: "settings-view-licences" }) }) : "");
  }

  function renderLicencesDialog() {
    const l = state.licences;
    if (!l) return "";
    return `<div class="modal-backdrop"><div class="modal modal-wide" role="dialog" aria-modal="true" aria-labelledby="licences-title">` +
      `<h2 id="licences-title">${m.msg("licences-title")}</h2><p>${m.msg("licences-intro")}</p>` +
      `<pre class="licences-text" tabindex="0">${l.html}</pre>` +
      `<div class="modal-actions">${m.button(plain(t("licences-close")), "closeLicences()", { id: "licences-close" })}</div></div></div>`;
  }

  let copiedTimer = null;
  let licencesBusy = false;
  const handlers = {
    copyAboutInfo() {
      const text = aboutRows().map(([label, value]) => plain(t("settings-about-copy-row", { label, value })).replace(/[\u200e\u200f\u2066-\u2069]/g, "")).join("\n");
      const clip = window.navigator && window.navigator.clipboard;
      const done = clip && typeof clip.writeText === "function" ? clip.writeText(text).then(() => "ok", () => "failed") : Promise.resolve("failed");
      return done.then((result) => {
        change((s) => { s.aboutCopied = result; }, () => focusById("settings-about-copy"));
        announce(t(result === "ok" ? "settings-about-copied-announce" : "settings-about-copy-failed-announce"));
        if (copiedTimer !== null) clearTimeout(copiedTimer);
        copiedTimer = setTimeout(() => { copiedTimer = null; change((s) => { s.aboutCopied = null; }); render(); }, COPIED_MS);
        render();
      });
    },

    checkForUpdates() {
      if (window.OrvaneUpdates && typeof window.OrvaneUpdates.checkNow === "function") return window.OrvaneUpdates.checkNow();
      return invoke("update_check", { manual: true }).catch((err) => toast(I18n.errorText(err)));
    },

    openLicences() {
      if (state.licences || licencesBusy) return Promise.resolve();
      licencesBusy = true;
      return invoke("third_party_notices", {}).then((text) => {
        // About 570 KB: escaped once here, redraws reuse it.
        change((s) => { s.licences = { html: esc(typeof text === "string" ? text : "") }; });
      }, (err) => {
        if (!B.isLockedError(err)) toast(t("licences-failed", { error: plain(I18n.errorText(err)) }));
      }).then(() => { licencesBusy = false; render(); });
    },

    closeLicences() { change((s) => { s.licences = null; }, () => focusById("settings-view-licences")); render(); },
  };

  return { appVersion, renderAbout, renderLicencesDialog, handlers };
}

export const OrvaneSettingsAbout = Object.freeze({ create });
