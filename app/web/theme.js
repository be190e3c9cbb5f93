// The main window's look and language: the light or dark theme the user
// chose (or the system's), the accent palette the program reports, the
// interface language and regional format the back end resolved, the two
// language cards of Settings and two small form helpers. `create` is given
// the page's bridge and state; it runs on the page's one script thread.
import { OrvaneContrast } from "./contrast.js";
import { Fmt } from "./fmt.js";
import { I18n } from "./i18n.js";
import { OrvaneIcons } from "./icons.js";
import { OrvaneShared } from "./shared.js";

const MODES = Object.freeze(["light", "dark", "auto"]);
const SHADES = Object.freeze(["light3", "light2", "light1", "base", "dark1", "dark2", "dark3"]);
// The style sheet's accents when the program reports none.
const SHEET_ACCENT = Object.freeze({ light: "#005fb8", dark: "#60cdff" });
const REGION_TAGS = Object.freeze([
  "en-US", "en-GB", "en-AU", "en-CA", "en-IE", "en-IN", "en-NZ", "es-ES", "es-MX", "es-AR", "es-CO", "es-US",
  "fr-FR", "fr-CA", "fr-BE", "fr-CH", "de-DE", "de-AT", "de-CH", "pt-BR", "pt-PT",
]);
const EXAMPLE_NUMBER = 1234.5;
const BIDI = /[\u200e\u200f\u2066-\u2069]/g;

function readStorage(key) { try { return window.localStorage.getItem(key); } catch (_) { return null; } }
function writeStorage(key, value) { try { window.localStorage.setItem(key, value); } catch (_) { /* blocked */ } }
function setStyle(el, name, value) { if (el.style && typeof el.style.setProperty === "function") el.style.setProperty(name, value); }
function esc(text) { return OrvaneShared.escapeHtml(String(text)); }

function systemScheme() {
  try {
    return window.matchMedia && window.matchMedia("(prefers-color-scheme: dark)").matches ? "dark" : "light";
  } catch (_) {
    return "light";
  }
}

function storedMode() {
  const mode = readStorage("orvane-theme-mode");
  return MODES.includes(mode) ? mode : "auto";
}

// A tag the formatter knows, or null.
function knownTag(tag) {
  if (typeof tag !== "string" || !tag) return null;
  try {
    const canon = Intl.getCanonicalLocales(tag)[0];
    return Intl.DateTimeFormat.supportedLocalesOf([canon]).length ? canon : null;
  } catch (_) {
    return null;
  }
}

function hourCycleOf(tag) {
  try {
    const cycle = new Intl.DateTimeFormat(tag, { hour: "numeric" }).resolvedOptions().hourCycle;
    return cycle || "h23";
  } catch (_) {
    return "h23";
  }
}

// core: invoke (the bridge's invokeBackend), hasIpc, state, document
// (defaults to the window's), now() (defaults to the clock),
// hooks: render(), renderUnlessTyping(), languageChanged().
function create(core) {
  const state = core.state;
  const change = core.change || ((fn) => fn(state));
  const hooks = core.hooks || {};
  const doc = () => core.document || window.document;
  const root = () => doc().documentElement;
  const now = () => new Date(core.now ? core.now() : Date.now());
  const t = (id, args) => I18n.t(id, args);
  let palette = null;
  let accentHex = null;

  // --- theme ----------------------------------------------------------------------

  function themeOf(mode) { return mode === "dark" || mode === "light" ? mode : systemScheme(); }

  function accentInUse(theme) {
    if (palette) {
      const shade = theme === "dark" ? palette.light2 : palette.dark1;
      if (OrvaneContrast.isHex(shade)) return shade;
    }
    if (!palette && OrvaneContrast.isHex(accentHex)) return accentHex;
    return SHEET_ACCENT[theme];
  }

  function markAccentText(theme) {
    const ink = OrvaneContrast.inkOn(accentInUse(theme));
    root().setAttribute("data-accent-text", ink === "#000000" ? "black" : "white");
  }

  function applyTheme(mode) {
    const chosen = MODES.includes(mode) ? mode : "auto";
    const theme = themeOf(chosen);
    writeStorage("orvane-theme-mode", chosen);
    writeStorage("orvane-theme", theme);
    root().setAttribute("data-theme", theme);
    markAccentText(theme);
    change((s) => { s.themeMode = chosen; });
    if (!core.hasIpc) return Promise.resolve(false);
    return core.invoke("set_window_theme", { isDark: theme === "dark", followSystem: chosen === "auto" }, { quiet: true })
      .then((mica) => mica === true, () => false)
      .then((mica) => {
        syncWindowBackdrop(theme === "dark", mica);
        return mica;
      });
  }

  // The translucent look only where the program gave the window its backdrop.
  function syncWindowBackdrop(dark, mica) {
    if (mica) root().setAttribute("data-mica", dark ? "dark" : "light");
    else root().removeAttribute("data-mica");
  }

  function setThemeMode(mode) {
    if (!MODES.includes(mode)) return Promise.resolve(false);
    const done = applyTheme(mode);
    if (hooks.render) hooks.render();
    return done;
  }

  // In "auto" a change of the system's scheme shows at once; a switch made
  // while the window was hidden is caught when it gets the focus again.
  function followSystem() {
    if (storedMode() !== "auto") return;
    const theme = systemScheme();
    if (root().getAttribute("data-theme") !== theme) applyTheme("auto");
  }

  // --- accent ---------------------------------------------------------------------

  function applySystemAccent(info) {
    if (!info || typeof info !== "object") return;
    const el = root();
    const given = info.system_accent_palette && typeof info.system_accent_palette === "object" ? info.system_accent_palette : null;
    if (OrvaneContrast.isHex(info.system_accent_hex)) {
      accentHex = info.system_accent_hex;
      setStyle(el, "--system-accent", accentHex);
    }
    if (given) {
      const kept = {};
      for (const shade of SHADES) {
        if (!OrvaneContrast.isHex(given[shade])) continue;
        kept[shade] = given[shade];
        setStyle(el, "--win-accent-" + shade, given[shade]);
      }
      if (Object.keys(kept).length) {
        palette = kept;
        writeStorage("orvane-accent", JSON.stringify(kept));
      }
    }
    markAccentText(themeOf(storedMode()));
  }

  function askAccent() {
    if (!core.hasIpc) return Promise.resolve();
    return core.invoke("get_os_info", {}, { quiet: true }).then(applySystemAccent, () => undefined);
  }

  function windowFocused() {
    followSystem();
    return askAccent();
  }

  // --- language -------------------------------------------------------------------

  function applyLocale(record) {
    if (!record || typeof record !== "object" || typeof record.ui_locale !== "string" || !record.ui_locale) {
      return Promise.resolve(false);
    }
    const before = state.locale && state.locale.ui_locale;
    if (before !== record.ui_locale && hooks.languageChanged) hooks.languageChanged();
    change((s) => { s.locale = Object.assign({}, record); });
    return I18n.setLocale(record).then(() => {
      if (hooks.renderUnlessTyping) hooks.renderUnlessTyping();
      return true;
    }, () => false);
  }

  function localeRecord() { return state.locale || {}; }

  // Today's short date, the time and a number as the format writes them.
  function regionPreview(value) {
    const loc = localeRecord();
    let tag = value;
    if (value === "system" || !value) tag = loc.system_format_locale || loc.format_locale || "en-US";
    const known = knownTag(tag);
    if (!known) return String(tag);
    const inForce = knownTag(loc.format_locale) === known;
    const cycle = inForce && (loc.hour_cycle === "h12" || loc.hour_cycle === "h23") ? loc.hour_cycle : hourCycleOf(known);
    const when = now();
    const day = new Intl.DateTimeFormat(Fmt.numericLocale(known), { dateStyle: "short" }).format(when);
    const time = new Intl.DateTimeFormat(known, { hour: "numeric", minute: "2-digit", hourCycle: cycle }).format(when);
    const number = new Intl.NumberFormat(known).format(EXAMPLE_NUMBER);
    return [day, time, number].join(" \u00b7 ").replace(BIDI, "");
  }

  function regionName(tag) {
    try {
      const name = new Intl.DisplayNames([I18n.uiLocale], { type: "language" }).of(tag);
      return name && name !== tag ? name : tag;
    } catch (_) {
      return tag;
    }
  }

  function option(value, label, chosen) {
    return `<option value="${esc(value)}"${value === chosen ? " selected" : ""}>${esc(label)}</option>`;
  }

  function languageOptions(settings) {
    const loc = localeRecord();
    const chosen = typeof settings.language === "string" && settings.language ? settings.language : "system";
    const langs = Array.isArray(loc.languages) && loc.languages.length
      ? loc.languages.filter((l) => l && typeof l.tag === "string")
      : [{ tag: "en", native_name: "English", status: "reviewed" }];
    const systemName = I18n.nativeName(loc.system_ui_locale || "en");
    const out = [option("system", t("settings-language-system", { name: systemName }), chosen)];
    for (const l of langs) {
      const name = l.native_name || I18n.nativeName(l.tag);
      out.push(option(l.tag, l.status === "draft" ? t("settings-language-preview", { name }) : name, chosen));
    }
    // A tag chosen earlier that this build no longer lists still shows as chosen.
    if (chosen !== "system" && !langs.some((l) => l.tag === chosen)) out.push(option(chosen, I18n.nativeName(chosen), chosen));
    return out.join("");
  }

  function regionOptions(settings) {
    const chosen = typeof settings.region_format === "string" && settings.region_format ? settings.region_format : "system";
    const tags = REGION_TAGS.slice();
    if (chosen !== "system" && !tags.includes(chosen)) tags.push(chosen);
    const named = tags.map((tag) => ({ tag, name: regionName(tag) }));
    named.sort((a, b) => Fmt.compare(a.name, b.name));
    const out = [option("system", t("settings-region-system", { example: regionPreview("system").split(" \u00b7 ")[0] }), chosen)];
    for (const n of named) out.push(option(n.tag, n.name, chosen));
    return { html: out.join(""), chosen };
  }

  function card(icon, titleId, title, descId, desc, control) {
    return `<div class="settings-card">
        <span class="settings-card-icon" aria-hidden="true">${icon}</span>
        <div class="settings-card-text"><div class="settings-card-title" id="${titleId}">${esc(title)}</div>
        <div class="settings-card-description" id="${descId}">${esc(desc)}</div></div>
        <div class="settings-card-control">${control}</div></div>`;
  }

  function renderLanguageSettings(settings) {
    const s = settings || {};
    const region = regionOptions(s);
    const icons = OrvaneIcons || {};
    const language = card(icons.globe || "", "settings-language-label", t("settings-language-title"),
      "settings-language-hint", t("settings-language-description"),
      `<select id="settings-language" class="fluent-select" aria-labelledby="settings-language-label" aria-describedby="settings-language-hint">${languageOptions(s)}</select>`);
    const format = card(icons.calendar || "", "settings-region-label", t("settings-region-title"),
      "settings-region-description", "",
      `<select id="settings-region-format" class="fluent-select" aria-labelledby="settings-region-label" aria-describedby="settings-region-description">${region.html}</select>`);
    const example = `<span id="settings-region-preview">${esc(regionPreview(region.chosen))}</span>`;
    return language + format.replace(`id="settings-region-description"></div>`,
      `id="settings-region-description">${esc(t("settings-region-description", { example: "\u0000" })).replace("\u0000", example)}</div>`);
  }

  // The format example follows the combo box at once, before any save.
  function showRegionPreview(value) {
    const el = doc().getElementById("settings-region-preview");
    if (el) el.textContent = regionPreview(value);
  }

  return {
    applyTheme, setThemeMode, syncWindowBackdrop, followSystem, applySystemAccent, askAccent, windowFocused,
    applyLocale, regionPreview, renderLanguageSettings, showRegionPreview, storedMode,
    themeOf: () => themeOf(storedMode()),
  };
}

// --- form helpers -------------------------------------------------------------------

// Fields whose markup is drawn with their text shown, so that a redraw
// keeps what the user chose; forgotten when their dialog closes.
const revealed = new Set();

function togglePasswordReveal(fieldId, button) {
  const field = window.document.getElementById(fieldId);
  if (!field) return;
  const show = field.type === "password";
  field.type = show ? "text" : "password";
  if (show) revealed.add(fieldId); else revealed.delete(fieldId);
  if (!button) return;
  const ai = button.dataset && button.dataset.revealKind === "ai-key";
  const id = show ? (ai ? "settings-ai-key-hide" : "settings-password-hide") : (ai ? "settings-ai-key-show" : "control-password-show");
  const label = I18n.tPlain(id);
  button.setAttribute("title", label);
  button.setAttribute("aria-label", label);
  button.setAttribute("aria-pressed", show ? "true" : "false");
  const icons = OrvaneIcons || {};
  const icon = show ? icons.eyeSlash : icons.eye;
  if (icon) button.innerHTML = icon;
}

// A password box's type and the icon button beside it that shows or hides its text.
function passwordType(fieldId) { return revealed.has(fieldId) ? "text" : "password"; }
// `kind` "ai-key" names it for the AI key ("Show key"); `id` defaults to the field's.
function revealButton(fieldId, disabled, { id = `${fieldId}-reveal`, kind } = {}) {
  const shown = revealed.has(fieldId);
  const ai = kind === "ai-key";
  const word = shown ? (ai ? "settings-ai-key-hide" : "settings-password-hide") : (ai ? "settings-ai-key-show" : "control-password-show");
  const label = OrvaneShared.escapeHtml(I18n.tPlain(word));
  const icons = OrvaneIcons || {};
  return `<button type="button" class="icon-button" id="${id}"${ai ? ' data-reveal-kind="ai-key"' : ""} title="${label}" aria-label="${label}" ` +
    `aria-pressed="${shown ? "true" : "false"}"${disabled ? " disabled" : ""} data-on-click="togglePasswordReveal('${fieldId}', this)">` +
    `${(shown ? icons.eyeSlash : icons.eye) || ""}</button>`;
}
function forgetReveals(...fieldIds) { for (const id of fieldIds) revealed.delete(id); }

function stepNumberBox(fieldId, step) {
  const field = window.document.getElementById(fieldId);
  if (!field) return;
  const read = Number.parseFloat(field.value);
  let next = (Number.isFinite(read) ? read : 0) + Number(step) * (Number.parseFloat(field.step) || 1);
  const min = Number.parseFloat(field.min);
  const max = Number.parseFloat(field.max);
  if (Number.isFinite(min)) next = Math.max(min, next);
  if (Number.isFinite(max)) next = Math.min(max, next);
  field.value = String(next);
  if (typeof field.dispatchEvent === "function" && typeof window.Event === "function") {
    field.dispatchEvent(new window.Event("input", { bubbles: true }));
  }
}

export const OrvaneTheme = Object.freeze({
  create, MODES, REGION_TAGS, SHADES, togglePasswordReveal, passwordType, revealButton, forgetReveals, stepNumberBox,
});
