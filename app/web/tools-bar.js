// The Tools command bar over the task views: Capture thoughts, the three
// rituals, and Backup and import. Page thread only.
import { OrvaneActions } from "./actions.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneViews } from "./views.js";
import { plain, t } from "./i18n.js";

const { esc } = OrvaneViews;
const TOOLS = [
  ["tools-capture", "openBrainDumpModal", "tools-capture-thoughts"],
  ["tools-morning", "openMorningRitual", "ritual-morning"],
  ["tools-evening", "openEveningRitual", "ritual-evening"],
  ["tools-weekly", "openWeeklyRitual", "ritual-weekly"],
  ["tools-import", "openImportModal", "tools-backup-import"],
];

function renderTools() {
  const buttons = TOOLS.filter(([, handler]) => OrvaneActions.roots.has(handler)).map(([id, handler, label]) =>
    `<button type="button" class="button subtle" id="${id}" data-on-click="${handler}()">${esc(t(label))}</button>`).join("");
  if (!buttons) return "";
  return `<div class="tools-bar" role="toolbar" aria-label="${esc(plain(t("tools-label")))}">${buttons}</div>`;
}
OrvaneScreens.fill("top-bar-tools", renderTools);

export const OrvaneToolsBar = Object.freeze({ render: renderTools });
