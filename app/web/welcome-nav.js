// The foot of the navigation pane above Settings, drawn only inside the
// desktop application: the way into the welcome window (opened in the
// page's theme) and Feedback, which opens the feedback form in the browser.
// Page thread only.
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
    `data-on-click="closeNavDrawer(); openWelcome()"><span class="icon" aria-hidden="true">${OrvaneIcons.welcome || ""}</span><span class="nav-label">${esc(label)}</span></button>`;
}

function feedbackItem() {
  if (!hostInvoke) return "";
  const label = plain(t("nav-feedback"));
  return `<button type="button" class="nav-item" id="nav-feedback" ${OrvaneNavLayout.paneOpen(OrvaneApp.state) ? "" : `title="${esc(label)}" `}` +
    `data-on-click="closeNavDrawer(); openFeedback()"><span class="icon" aria-hidden="true">${OrvaneIcons.feedback || ""}</span><span class="nav-label">${esc(label)}</span></button>`;
}

OrvaneScreens.fill("nav-end", () => welcomeItem() + feedbackItem() + (before ? before() : ""));
OrvaneActions.register({
  openWelcome() {
    const isDark = document.documentElement.getAttribute("data-theme") === "dark";
    return hostInvoke("open_welcome", { isDark }).catch((err) => OrvaneToast.showToast(plain(I18n.errorText(err))));
  },
  // The form opens with the version, build, system and language filled in.
  openFeedback() {
    return hostInvoke("open_feedback", {}).catch((err) => OrvaneToast.showToast(plain(I18n.errorText(err))));
  },
});
