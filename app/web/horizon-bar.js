// The bar of horizons under the page of a narrow window (the sheet shows it
// only in the minimal layout): Today, Upcoming, Later and Inbox, the one on
// screen marked as the current page. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneViews } from "./views.js";
import { plain, t } from "./i18n.js";

const { state } = OrvaneApp;
const { esc, icon, HORIZON_ICONS } = OrvaneViews;
const SHOWN = ["today", "upcoming", "later", "inbox"];

function renderHorizonBar() {
  const front = state.activeTab === "tasks" && !state.currentTask && !state.currentList && state.activeView !== "calendar" && !state.searchQuery;
  const buttons = SHOWN.map((h) => {
    const current = front && state.currentHorizon === h;
    return `<li><button type="button" class="horizon-bar-item" id="horizon-bar-${h}"${current ? ' aria-current="page"' : ""} ` +
      `data-on-click="selectHorizon('${h}')">${icon(HORIZON_ICONS[h])}<span class="horizon-bar-label">${esc(plain(t("horizon-" + h)))}</span></button></li>`;
  }).join("");
  return `<nav class="horizon-bar" id="horizon-bar" aria-label="${esc(plain(t("nav-label")))}"><ul>${buttons}</ul></nav>`;
}
OrvaneScreens.fill("horizon-bar", renderHorizonBar);

export const OrvaneHorizonBar = Object.freeze({ render: renderHorizonBar });
