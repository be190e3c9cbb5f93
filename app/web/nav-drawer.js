// Opening and closing the navigation pane: folded and unfolded beside the
// page in a wide window (kept across starts), a drawer over the page in a
// narrower one (kept in memory only). The drawer closes when the window
// crosses a layout's width, on a click beside it and when one of its
// items opens something. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneListGroups } from "./list-groups.js";
import { OrvaneMenus } from "./menus.js";
import { OrvaneNavLayout as Nav } from "./nav-layout.js";
import { afterDraw } from "./store.js";

const { Prefs, state, change } = OrvaneApp;
const render = () => OrvaneRender.redraw();
const on = {};

// Where the focus was as the drawer opened, for Esc to give it back.
let drawerOpener = null;

function setNavPaneOpen(open) {
  if (open) { OrvaneListGroups.closeNavMenu(false); OrvaneMenus.hideMenus(); }
  if (open && Nav.layout() !== "expanded" && !state.navDrawerOpen) drawerOpener = OrvaneRender.focusSnapshot();
  if (Nav.layout() !== "expanded") {
    change((s) => { s.navDrawerOpen = Boolean(open); });
  } else {
    change((s) => { s.navPaneCollapsed = !open; });
    Prefs.write("orvane-nav-pane", open ? "open" : "collapsed");
  }
  render();
}

// The pane button that was pressed may be redrawn away, so the focus goes to the one that stays.
on.toggleNavDrawer = function () {
  const hadFocus = document.activeElement && document.activeElement.classList.contains("pane-button");
  const opening = !Nav.paneOpen(state);
  afterDraw(() => {
    const next = document.getElementById(opening ? "nav-pane-button" : "top-pane-button") || document.getElementById("nav-pane-button");
    if (hadFocus && next) next.focus();
  });
  setNavPaneOpen(opening);
};
on.closeNavDrawer = function () { if (Nav.overlaid(state)) setNavPaneOpen(false); };

// Esc on the drawer: the focus goes back to what opened it (else to the
// pane button), unless something outside the drawer holds it.
function closeDrawerToOpener() {
  if (!Nav.overlaid(state)) return;
  const opener = drawerOpener;
  drawerOpener = null;
  afterDraw(() => {
    const pane = document.getElementById("nav-pane");
    const el = document.activeElement;
    if (el && el !== document.body && el.isConnected && !(pane && pane.contains(el))) return;
    if (el && el.blur) el.blur();
    if (OrvaneRender.restoreFocus(opener) && document.activeElement !== document.body) return;
    const button = document.getElementById("top-pane-button");
    if (button) button.focus({ preventScroll: true });
  });
  setNavPaneOpen(false);
}

// A group folds and unfolds; on the closed pane it opens the pane with the group unfolded.
on.toggleNavGroup = function (key) {
  const groups = Object.assign({}, state.navGroups || {});
  const opening = !Nav.paneOpen(state);
  groups[key] = opening ? true : groups[key] === false;
  change((s) => { s.navGroups = groups; });
  Prefs.write("orvane-nav-groups", groups);
  if (opening) setNavPaneOpen(true); else render();
};

Nav.onChange(() => {
  if (state.navDrawerOpen) change((s) => { s.navDrawerOpen = false; });
  render();
});

// What the drawer's items open takes its place; folding a group, the
// Lists section or the pane itself keeps it out.
const KEEPS_DRAWER = ".pane-button, .nav-group-row, .nav-section-title";
document.addEventListener("click", (event) => {
  if (!Nav.overlaid(state) || !event.target.closest) return;
  const pane = document.getElementById("nav-pane");
  if (pane && pane.contains(event.target)) {
    const item = event.target.closest("button");
    if (item && !item.matches(KEEPS_DRAWER)) change((s) => { s.navDrawerOpen = false; });
    return;
  }
  // A click beside the drawer only closes it.
  if (event.target.closest("#app")) {
    event.preventDefault();
    event.stopPropagation();
    on.closeNavDrawer();
  }
}, true);

OrvaneActions.register(on);
export const OrvaneNavDrawer = Object.freeze({ setNavPaneOpen, closeDrawerToOpener });
