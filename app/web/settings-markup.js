// The small pieces Settings is drawn from: cards, switches, combo boxes,
// buttons, bars and section headings, each returning HTML text. Shared by
// the Settings page and the files that draw its sections and subpages.
import { switchWords } from "./switch-word.js";

function create(o) {
  const { t, plain, esc, icons, state } = o;
  const Fmt = o.Fmt;

  function icon(name) { return icons[name] || ""; }
  function msg(id, args) { return esc(t(id, args)); }

  function bar(id, text, tone) {
    const role = tone === "error" ? "alert" : "status";
    return `<div class="info-bar settings-bar is-${tone}" id="${id}" role="${role}">${esc(text)}</div>`;
  }

  function card(c) {
    const desc = c.desc === undefined || c.desc === null ? "" :
      `<div class="settings-card-description"${c.descId ? ` id="${c.descId}"` : ""}>${c.descHtml ? c.desc : esc(c.desc)}</div>`;
    return `<div class="settings-card"${c.id ? ` id="${c.id}"` : ""}>` +
      `<span class="settings-card-icon" aria-hidden="true">${icon(c.icon)}</span>` +
      `<div class="settings-card-text"><div class="settings-card-title"${c.titleId ? ` id="${c.titleId}"` : ""}>${esc(c.title)}</div>${desc}</div>` +
      `<div class="settings-card-control">${c.control || ""}</div>${c.after || ""}</div>`;
  }

  function toggle(id, on, labelledBy, handler) {
    const change = handler ? ` data-on-change="${handler}"` : "";
    return `<input type="checkbox" role="switch" class="fluent-switch" id="${id}"${on ? " checked" : ""} aria-labelledby="${labelledBy}"${change}>${switchWords(t)}`;
  }

  function select(id, options, chosen, labelledBy, handler) {
    const change = handler ? ` data-on-change="${handler}"` : "";
    return `<select id="${id}" class="fluent-select" aria-labelledby="${labelledBy}"${change}>` +
      options.map(([value, label]) => `<option value="${esc(value)}"${value === chosen ? " selected" : ""}>${esc(label)}</option>`).join("") +
      `</select>`;
  }

  function button(label, handler, extra) {
    return `<button type="button" class="button${extra && extra.cls ? " " + extra.cls : ""}"${extra && extra.id ? ` id="${extra.id}"` : ""}` +
      `${extra && extra.disabled ? " disabled" : ""} data-on-click="${handler}">${esc(label)}</button>`;
  }

  // A row of a subsystem this build lacks says so plainly: not a failure.
  function unbuiltBar(row) {
    return state.settingsUnbuilt[row] ? bar("settings-" + row + "-unavailable", plain(t("settings-not-in-this-build")), "info") : "";
  }

  function sectionHeading(id, title) {
    return `<h2 class="settings-section-title" id="settings-section-${id}" tabindex="-1">${esc(title)}</h2>`;
  }

  function timeBox(id, stored, labelledBy) {
    return `<input type="text" class="fluent-text time-box" id="${id}" inputmode="text" autocomplete="off" ` +
      `value="${esc(Fmt.timeInput(stored))}" placeholder="${esc(Fmt.timePattern())}" aria-labelledby="${labelledBy}" >`;
  }

  function saveBar() {
    if (!state.settingsSaveFailed) return "";
    return `<div class="info-bar settings-bar is-error" id="settings-not-saved" role="alert"><strong>${msg("settings-not-saved")}</strong> ${msg("settings-not-saved-text")}</div>`;
  }

  return Object.freeze({ icon, msg, bar, card, toggle, select, button, unbuiltBar, sectionHeading, timeBox, saveBar, plain, esc, t });
}

export const OrvaneSettingsMarkup = Object.freeze({ create });
