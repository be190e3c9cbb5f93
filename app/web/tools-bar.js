// The Tools command bar over the task views: Capture thoughts and the three
// rituals, then a More menu with Backup and import and the calendar's
// import. Page thread only.
import { OrvaneActions } from "./actions.js";
import "./menus.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneViews } from "./views.js";
import { plain, t } from "./i18n.js";

const { esc } = OrvaneViews;
const TOOLS = [
  ["tools-capture", "openBrainDumpModal", "tools-capture-thoughts"],
  ["tools-morning", "openMorningRitual", "ritual-morning"],
  ["tools-evening", "openEveningRitual", "ritual-evening"],
  ["tools-weekly", "openWeeklyRitual", "ritual-weekly"],
];
// The More menu's items: each hides the menu before its action runs.
const MORE = [
  ["tools-import", "openImportModal", "openImportModal()", "tools-backup-import"],
  ["tools-import-calendar", "handleCalendarIcsSelect", "openFilePicker('tools-calendar-file')", "tools-import-calendar"],
];
const MENU = "commandbar-more-menu";

function renderMore() {
  const items = MORE.filter(([, handler]) => OrvaneActions.roots.has(handler) && OrvaneActions.roots.has(handler === "handleCalendarIcsSelect" ? "openFilePicker" : handler))
    .map(([id, , call, label]) => `<button type="button" role="menuitem" class="menu-item" id="${id}" ` +
      `data-on-click="this.closest('[popover]').hidePopover(); ${call}">${esc(t(label))}</button>`).join("");
  if (!items) return "";
  const more = plain(t("control-more"));
  return `<button type="button" class="button subtle" id="tools-more" popovertarget="${MENU}" aria-haspopup="menu" title="${esc(more)}" aria-label="${esc(more)}">` +
    `${OrvaneViews.icon("more")}</button><div class="menu-popover" id="${MENU}" popover role="menu" aria-label="${esc(more)}">${items}</div>` +
    (OrvaneActions.roots.has("handleCalendarIcsSelect") ? `<input type="file" id="tools-calendar-file" accept=".ics" hidden data-on-change="handleCalendarIcsSelect(event)">` : "");
}

function renderTools() {
  const buttons = TOOLS.filter(([, handler]) => OrvaneActions.roots.has(handler)).map(([id, handler, label]) =>
    `<button type="button" class="button subtle" id="${id}" data-on-click="${handler}()">${esc(t(label))}</button>`).join("") + renderMore();
  if (!buttons) return "";
  return `<div class="tools-bar" role="toolbar" aria-label="${esc(plain(t("tools-label")))}">${buttons}</div>`;
}

OrvaneScreens.fill("top-bar-tools", renderTools);

export const OrvaneToolsBar = Object.freeze({ render: renderTools });
