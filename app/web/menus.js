// Pop-over menus (an element with the `popover` attribute and the class
// menu-popover, opened by the button that names it in `popovertarget`):
// each opens under its button, inside the window, with the focus on its
// first item. An item's markup hides its own menu before its action runs
// (this.closest("[popover]").hidePopover()). Page thread only.

function placeMenu(e) {
  const menu = e.target;
  if (!menu || !menu.classList || !menu.classList.contains("menu-popover") || e.newState !== "open") return;
  const button = document.querySelector(`[popovertarget="${CSS.escape(menu.id)}"]`);
  if (!button) return;
  const r = button.getBoundingClientRect();
  const width = menu.offsetWidth;
  const height = menu.offsetHeight;
  const rtl = getComputedStyle(button).direction === "rtl";
  const left = Math.max(4, Math.min(window.innerWidth - width - 4, rtl ? r.right - width : r.left));
  const below = r.bottom + 4;
  menu.style.left = `${left}px`;
  menu.style.top = `${below + height > window.innerHeight - 4 ? Math.max(4, r.top - height - 4) : below}px`;
  const first = menu.querySelector("[role=menuitem]");
  if (first) first.focus();
}
if (typeof document !== "undefined") document.addEventListener("toggle", placeMenu, true);

// Every open menu hidden, as the pane opens.
function hideMenus() {
  for (const m of document.querySelectorAll(".menu-popover")) if (m.matches(":popover-open")) m.hidePopover();
}

export const OrvaneMenus = Object.freeze({ hideMenus });
