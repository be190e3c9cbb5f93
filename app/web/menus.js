// Pop-over menus (an element with the `popover` attribute and the class
// menu-popover, opened by the button that names it in `popovertarget`):
// each opens under its button, inside the window, with the focus on its
// first item, and follows its button when the window changes size. An
// item's markup hides its own menu before its action runs
// (this.closest("[popover]").hidePopover()). Page thread only.

const buttonOf = (menu) => document.querySelector(`[popovertarget="${CSS.escape(menu.id)}"]`);

// Under its button, or over it where the window has no room below; false
// when the button is not on screen to place it by.
function place(menu) {
  const button = buttonOf(menu);
  if (!button || button.getClientRects().length === 0) return false;
  const r = button.getBoundingClientRect();
  const width = menu.offsetWidth;
  const height = menu.offsetHeight;
  const rtl = getComputedStyle(button).direction === "rtl";
  const left = Math.max(4, Math.min(window.innerWidth - width - 4, rtl ? r.right - width : r.left));
  const below = r.bottom + 4;
  menu.style.left = `${left}px`;
  menu.style.top = `${below + height > window.innerHeight - 4 ? Math.max(4, r.top - height - 4) : below}px`;
  return true;
}

function placeMenu(e) {
  const menu = e.target;
  if (!menu || !menu.classList || !menu.classList.contains("menu-popover") || e.newState !== "open") return;
  if (!place(menu)) return;
  const first = menu.querySelector("[role=menuitem]");
  if (first) first.focus();
}

function openMenus() {
  return Array.from(document.querySelectorAll(".menu-popover")).filter((m) => m.matches(":popover-open"));
}

// A new size moves the buttons, at once and again as the panes slide to
// the new layout: each open menu goes with its own, and one whose button
// the new layout hid is closed.
function followButtons() {
  for (const m of openMenus()) if (!place(m)) m.hidePopover();
}

if (typeof document !== "undefined") {
  document.addEventListener("toggle", placeMenu, true);
  window.addEventListener("resize", followButtons);
  document.addEventListener("transitionend", followButtons, true);
}

// Every open menu hidden, as the pane opens.
function hideMenus() {
  for (const m of openMenus()) m.hidePopover();
}

export const OrvaneMenus = Object.freeze({ hideMenus });
