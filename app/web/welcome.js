// The welcome window: Getting started, one page per feature and What's new,
// from the notes file, in the main window's theme and language (read from
// local storage, followed through storage events). Linux counts as Windows
// for the notes' system filters and key names. Page thread only.
import { OrvaneShared, esc } from "./shared.js";
import { OrvaneIcons } from "./icons.js";
import { I18n, plain, t } from "./i18n.js";
import { OrvaneWelcomeNotes } from "./welcome-notes.js";

const { notesOs, richText, notesFor, visibleFeatures, pageIds } = OrvaneWelcomeNotes;

const ipc = window.__ORVANE_IPC__;
const invoke = ipc ? I18n.wrapInvoke(ipc.invoke) : (cmd) => Promise.reject(new Error(cmd + " needs the desktop application"));
const root = document.documentElement;
const nav = document.getElementById("hw-nav");
const footer = document.getElementById("hw-nav-footer");
const page = document.getElementById("hw-page");
const view = { catalog: null, notes: null, selected: "start", appVersion: "" };
const icon = (name) => `<span class="icon" aria-hidden="true">${(OrvaneIcons && OrvaneIcons[name]) || ""}</span>`;
const os = () => root.dataset.os || OrvaneShared.platform.os;
const rich = (text) => richText(text, os());
const tags = (on) => (Array.isArray(on) ? on.map((s) => `<span class="hw-tag">${esc(plain(t("welcome-on", { os: notesOs(s) })))}</span>`).join("") : "");

function shot(name, short) {
  const theme = root.dataset.theme === "dark" ? "dark" : "light";
  return `<img class="hw-shot${short ? " is-short" : ""}" src="./welcome/${esc(name)}-windows-${theme}.webp" alt="" aria-hidden="true" draggable="false" loading="lazy">`;
}

function buttons(f) {
  if (!ipc) return "";
  const list = f.actions || (f.action ? [f.action] : []);
  if (!list.length) return "";
  return `<div class="hw-actions">${list.map((a, i) => `<button type="button" class="button${i ? "" : " accent"}" data-action="${esc(a.id)}">${esc(a.label)}</button>`).join("")}</div>`;
}

function drawNav() {
  const item = (id, iconHtml, label) => `<li><button type="button" class="hw-item" data-page="${esc(id)}"` +
    `${view.selected === id ? ' aria-current="page"' : ""}>${iconHtml}<span>${esc(label)}</span></button></li>`;
  nav.innerHTML = item("start", `<img src="./logo.svg" alt="" width="18" height="18">`, plain(t("welcome-start-title"))) +
    `<li class="hw-divider" role="separator"></li>` +
    visibleFeatures(view.notes, os()).map((f) => item(f.id, icon(f.icon), f.name)).join("");
  footer.innerHTML = `<ul>${item("whats-new", icon("welcome"), plain(t("welcome-whats-new")))}</ul>`;
}

function startPage() {
  const s = view.notes.start;
  const newest = view.notes.releases[0];
  const first = visibleFeatures(view.notes, os())[0];
  return `<article class="hw-article"><img class="hw-logo" src="./logo.svg" alt="">` +
    `<div class="hw-tiles" aria-hidden="true">${(s.tiles || []).map((n) => `<span class="hw-tile">${icon(n)}</span>`).join("")}</div>` +
    `<h1>${rich(s.title)}</h1>${(s.intro || []).map((p) => `<p>${rich(p)}</p>`).join("")}` +
    (first ? buttons(first) : "") +
    `<p><a href="#whats-new" data-page="whats-new">${esc(plain(t("welcome-see-whats-new")))}</a></p>` +
    (newest ? `<div class="hw-card" id="hw-version"><p>${esc(plain(t("welcome-version", { version: view.appVersion || newest.version })))}</p>` +
      `<a href="#whats-new" data-page="whats-new">${esc(plain(t("welcome-whats-new-in", { version: newest.version })))}</a></div>` : "") +
    `</article>`;
}

function featurePage(f) {
  return `<article class="hw-article">${shot(f.id, f.id === "quick-capture")}<h1>${esc(f.name)}${tags(f.on)}</h1>${buttons(f)}` +
    (f.description || []).map((p) => `<p>${rich(p)}</p>`).join("") +
    (f.howTo && f.howTo.length ? `<h2>${esc(plain(t("welcome-how-to")))}</h2><ol>${f.howTo.map((s) => `<li>${rich(s)}</li>`).join("")}</ol>` : "") +
    (f.tools && f.tools.length ? `<h2>${rich(f.toolsTitle || "")}</h2>${f.tools.map((c) => `<div class="hw-card"><h3>${esc(c.name)}</h3><p>${rich(c.text)}</p></div>`).join("")}` : "") +
    `</article>`;
}

function releaseDate(text) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(text || ""));
  const d = m ? new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])) : null;
  if (!d || Number.isNaN(d.getTime())) return String(text || "");
  return new Intl.DateTimeFormat(I18n.formatLocale, { dateStyle: "long" }).format(d);
}

function whatsNewPage() {
  const rs = view.notes.releases;
  const newest = rs[0];
  const hero = newest ? `<div class="hw-hero"><p>${esc(plain(t("welcome-hero-whats-new")))}</p><p class="hw-hero-version">${esc(newest.version)}</p>` +
    `${newest.shot ? shot(newest.shot) : ""}</div>` : "";
  return `<article class="hw-article">${hero}${rs.map((r, i) => `<section class="hw-release${i ? " is-older" : ""}">` +
    `<h2>${esc(plain(t("welcome-release-title", { version: r.version })))}</h2><p class="caption">${esc(plain(t("welcome-released", { date: releaseDate(r.date) })))}</p>` +
    `<h3>${esc(plain(t("welcome-highlights")))}</h3><p>${rich(r.highlights)}</p>` +
    (r.sections || []).map((sec) => `<h3>${rich(sec.title)}${tags(sec.on)}</h3>` +
      (sec.body || []).map((p) => `<p>${rich(p)}</p>`).join("") + (sec.shot ? shot(sec.shot) : "")).join("") + `</section>`).join("")}</article>`;
}

function draw() {
  if (!view.notes) return;
  const ids = pageIds(view.notes, os());
  if (!ids.includes(view.selected)) view.selected = "start";
  drawNav();
  const f = view.notes.features.find((x) => x.id === view.selected);
  page.dataset.view = view.selected;
  page.innerHTML = view.selected === "start" ? startPage() : view.selected === "whats-new" ? whatsNewPage() : featurePage(f);
}

function select(id, fromPane) {
  if (!view.notes || !pageIds(view.notes, os()).includes(id)) return;
  view.selected = id;
  history.replaceState(null, "", "#" + id);
  draw();
  page.scrollTop = 0;
  if (fromPane) {
    const item = nav.parentNode.querySelector(`[data-page="${CSS.escape(id)}"]`);
    if (item) item.focus();
  }
}

function applyTheme(theme) {
  if (root.dataset.theme === theme) return;
  root.dataset.theme = theme;
  root.setAttribute("data-theme", theme);
  if (view.notes) draw();
  if (!ipc) return;
  invoke("welcome_look", { isDark: theme === "dark" }).then((mica) => {
    if (mica === true) root.setAttribute("data-mica", ""); else root.removeAttribute("data-mica");
  }, () => undefined);
}

document.addEventListener("click", (event) => {
  const target = event.target && event.target.closest ? event.target : null;
  if (!target) return;
  const pageLink = target.closest("[data-page]");
  if (pageLink) {
    event.preventDefault();
    select(pageLink.dataset.page, Boolean(pageLink.closest(".hw-pane")));
    return;
  }
  const action = target.closest("[data-action]");
  if (!action) return;
  const group = action.parentNode;
  const old = group.parentNode.querySelector(".hw-error");
  if (old) old.remove();
  invoke("welcome_action", { action: action.dataset.action }).catch((err) => {
    console.error(err);
    const line = document.createElement("p");
    line.className = "hw-error";
    line.setAttribute("role", "alert");
    line.textContent = plain(I18n.errorText(err));
    action.after(line);
  });
});

document.addEventListener("keydown", (event) => {
  const item = event.target && event.target.closest && event.target.closest(".hw-pane [data-page]");
  if (!item || !view.notes) return;
  const ids = pageIds(view.notes, os());
  const at = ids.indexOf(view.selected);
  const next = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: ids.length - 1 }[event.key];
  if (next === undefined || next < 0 || next >= ids.length || next === at) return;
  event.preventDefault();
  select(ids[next], true);
});

window.addEventListener("storage", (event) => {
  if (event.key === I18n.STORAGE_KEY) { window.location.reload(); return; }
  applyTheme(OrvaneShared.storedTheme());
});
if (window.matchMedia) {
  const scheme = window.matchMedia("(prefers-color-scheme: dark)");
  if (scheme.addEventListener) scheme.addEventListener("change", () => applyTheme(OrvaneShared.storedTheme()));
}

root.dataset.os = OrvaneShared.platform.os;
root.dataset.nativeLook = OrvaneShared.platform.nativeLook;
applyTheme(OrvaneShared.storedTheme());

if (ipc) {
  invoke("get_os_info", {}).then((info) => {
    const was = root.dataset.os;
    const system = info.os === "ios" ? "macos" : String(info.os || was);
    root.dataset.os = system;
    root.dataset.nativeLook = String(info.native_look || root.dataset.nativeLook);
    if (info.system_accent_hex) root.style.setProperty("--win-system-accent", info.system_accent_hex);
    for (const [shade, colour] of Object.entries(info.system_accent_palette || {})) root.style.setProperty("--win-accent-" + shade, colour);
    const version = typeof info.app_version === "string" ? info.app_version : "";
    const versionCame = version && version !== view.appVersion;
    view.appVersion = version || view.appVersion;
    if (view.notes && (system !== was || (versionCame && view.selected === "start"))) draw();
  }, () => undefined);
}

Promise.all([fetch("./welcome-notes.json").then((r) => (r.ok ? r.text() : Promise.reject(new Error("notes: " + r.status)))).then(JSON.parse), I18n.ready])
  .then(([catalog]) => {
    view.catalog = catalog;
    view.notes = notesFor(catalog, I18n.uiLocale);
    if (!view.notes) throw new Error("the notes have no English entry");
    document.title = plain(I18n.tPlain("window-welcome-title"));
    nav.setAttribute("aria-label", plain(I18n.tPlain("welcome-nav-label")));
    const wanted = decodeURIComponent(String(window.location.hash || "").slice(1));
    if (pageIds(view.notes, os()).includes(wanted)) view.selected = wanted;
    draw();
  })
  .catch((err) => {
    console.warn("welcome notes:", err);
    view.notes = null;
    I18n.ready.then(() => { nav.innerHTML = ""; footer.innerHTML = ""; page.innerHTML = `<p role="alert">${esc(plain(t("welcome-notes-failed")))}</p>`; }, () => undefined);
  });
