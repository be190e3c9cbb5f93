// Dragging lists in the sidebar onto a group, or out of every group onto the
// rest of the Lists section. A press arms the drag, 4 px of movement starts
// it; a folded group that the pointer rests on unfolds. Listeners of the
// document, since the sidebar is redrawn under the pointer. Page thread only.
import { OrvaneApp } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneListGroups } from "./list-groups.js";
import { plain, t } from "./i18n.js";
import { swallowDragClick } from "./drag-click.js";
import { OrvaneNavLayout } from "./nav-layout.js";

const { R, Prefs, state, change } = OrvaneApp;
const DRAG_PX = 4;
const UNFOLD_MS = 600;
const GHOST_DX = 12;
const GHOST_DY = 8;

let drag = null;

const listById = (id) => state.lists.find((l) => l.backendId === id) || null;
const groupable = (list) => Boolean(list && list.backendId && list.backendId !== R.INBOX_ID && OrvaneNavLayout.paneOpen(state));
const isLocal = (id) => String(id || "").startsWith("local:");

// What a drop here would do: a group's id, null for out of groups, or
// undefined when nothing would move.
function dropTarget(x, y) {
  const under = document.elementFromPoint(x, y);
  if (!under || !under.closest) return { group: undefined, el: null };
  const block = under.closest("#nav-lists [data-nav-row=group]");
  let group;
  let el = null;
  if (block) {
    group = isLocal(block.dataset.groupId) ? undefined : block.dataset.groupId;
    el = block;
  } else if (under.closest("#nav-pane .nav-section, #nav-lists")) {
    group = null;
    el = document.getElementById("nav-lists");
  }
  if (group === undefined) return { group: undefined, el: null, block };
  const moves = drag.ids.some((id) => { const l = listById(id); return l && (l.groupId || null) !== group; });
  return moves ? { group, el, block } : { group: undefined, el: null, block };
}

function ghost() {
  let g = document.getElementById("nav-drag-ghost");
  if (!g) {
    g = document.createElement("div");
    g.id = "nav-drag-ghost";
    g.className = "nav-drag-ghost";
    g.setAttribute("aria-hidden", "true");
    document.body.appendChild(g);
  }
  return g;
}

// The sidebar is drawn again at any change, so the marks are set again on every move.
function mark(target) {
  for (const el of document.querySelectorAll("#nav-pane .is-drop-target")) if (el !== target.el) el.classList.remove("is-drop-target");
  if (target.el) target.el.classList.add("is-drop-target");
  for (const id of drag.ids) {
    const row = document.getElementById("nav-list-" + id);
    if (row) row.classList.add("is-dragged");
  }
}

function unmark() {
  for (const el of document.querySelectorAll("#nav-pane .is-drop-target, #nav-pane .is-dragged")) el.classList.remove("is-drop-target", "is-dragged");
}

function restOn(block) {
  const id = block && block.dataset.groupId;
  if (drag.resting && drag.resting.id === id) return;
  if (drag.resting) clearTimeout(drag.resting.timer);
  drag.resting = null;
  const key = "group:" + id;
  if (!id || (state.navGroups || {})[key] !== false) return;
  drag.resting = {
    id,
    timer: setTimeout(() => {
      const groups = Object.assign({}, state.navGroups || {}, { [key]: true });
      change((s) => { s.navGroups = groups; });
      Prefs.write("orvane-nav-groups", groups);
      OrvaneRender.redraw();
    }, UNFOLD_MS),
  };
}

function endNavDrag(drop, event) {
  const d = drag;
  drag = null;
  document.removeEventListener("mousemove", onMove, true);
  document.removeEventListener("mouseup", onUp, true);
  if (!d || !d.started) return;
  if (d.resting) clearTimeout(d.resting.timer);
  const g = document.getElementById("nav-drag-ghost");
  if (g) g.remove();
  unmark();
  swallowDragClick();
  if (!drop) return;
  drag = d;
  const target = dropTarget(event.clientX, event.clientY);
  drag = null;
  if (target.group !== undefined) OrvaneListGroups.moveListsToGroup(d.ids, target.group);
}

function onMove(event) {
  if (!drag) return;
  if (!drag.started) {
    if (Math.hypot(event.clientX - drag.x, event.clientY - drag.y) < DRAG_PX) return;
    drag.started = true;
    OrvaneListGroups.closeNavMenu(false);
    const one = listById(drag.ids[0]);
    ghost().textContent = drag.ids.length > 1 ? plain(t("nav-drag-count", { count: drag.ids.length })) : (one ? plain(OrvaneApp.views.listLabel(one)) : "");
  }
  event.preventDefault();
  const g = ghost();
  g.style.left = `${event.clientX + GHOST_DX}px`;
  g.style.top = `${event.clientY + GHOST_DY}px`;
  const target = dropTarget(event.clientX, event.clientY);
  mark(target);
  restOn(target.block);
}
function onUp(event) { endNavDrag(true, event); }

document.addEventListener("mousedown", (event) => {
  if (event.button !== 0 || drag || event.ctrlKey || event.metaKey || event.shiftKey) return;
  if (OrvaneApp.bridge.uiLocked || !OrvaneNavLayout.paneOpen(state)) return;
  const row = event.target.closest && event.target.closest("#nav-lists [data-nav-row=list]");
  const list = row && listById(row.dataset.listId);
  if (!groupable(list)) return;
  const pick = state.listSelection || [];
  drag = { ids: pick.includes(list.backendId) ? pick.slice() : [list.backendId], x: event.clientX, y: event.clientY, started: false, resting: null };
  document.addEventListener("mousemove", onMove, true);
  document.addEventListener("mouseup", onUp, true);
});
document.addEventListener("keydown", (event) => {
  if (drag && event.key === "Escape") { event.preventDefault(); event.stopImmediatePropagation(); endNavDrag(false, event); }
}, true);
document.addEventListener("dragstart", (event) => {
  if (event.target.closest && event.target.closest("#nav-lists")) event.preventDefault();
});
window.addEventListener("blur", () => { if (drag) endNavDrag(false, null); });

export const OrvaneListDrag = Object.freeze({ endNavDrag: () => endNavDrag(false, null), dragging: () => Boolean(drag && drag.started) });
