// The main window's way into the welcome window: an item at the foot of
// the navigation pane, drawn only inside the desktop application, which
// opens the window in the page's theme. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneIcons } from "./icons.js";
import { OrvaneNavLayout } from "./nav-layout.js";
import { esc } from "./shared.js";
import { plain, t } from "./i18n.js";

const { I18n, hostInvoke } = OrvaneApp;
const before = OrvaneScreens.slot("nav-end");

function welcomeItem() {
  if (!hostInvoke) return "";
  const label = plain(t("nav-welcome"));
  return `<button type="button" class="nav-item" id="nav-welcome" ${OrvaneNavLayout.paneOpen(OrvaneApp.state) ? "" : `title="${esc(label)}" `}` +
    `data-on-click="openWelcome()"><span class="icon" aria-hidden="true">${OrvaneIcons.welcome || ""}</span><span class="nav-label">${esc(label)}</span></button>`;
}

OrvaneScreens.fill("nav-end", () => welcomeItem() + (before ? before() : ""));
OrvaneActions.register({
  openWelcome() {
    const isDark = document.documentElement.getAttribute("data-theme") === "dark";
    return hostInvoke("open_welcome", { isDark }).catch((err) => OrvaneToast.showToast(plain(I18n.errorText(err))));
  },
});
