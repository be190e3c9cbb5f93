// List groups in the sidebar: picking lists with Ctrl and Shift, the
// right-click menu of a list, a group or the Lists section, and the four
// group changes (create, rename, ungroup, move lists), each shown at once,
// then sent, and put back when the program refuses. Names come from other
// people through sharing, so the menu reads them from data attributes and
// writes them as text. Page thread only.
import { OrvaneApp, provide } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneActions } from "./actions.js";
import { OrvaneShared } from "./shared.js";
import { OrvaneIcons } from "./icons.js";
import { I18n, plain, t } from "./i18n.js";
import { OrvaneNavLayout } from "./nav-layout.js";

const on = {};
const { R, B, Prefs, state, change, invokeBackend, saver, loader, views } = OrvaneApp;
const render = () => OrvaneRender.redraw();
const announce = (text) => OrvaneRender.announce(text);
const esc = OrvaneShared.escapeHtml;
const isLocal = (id) => String(id || "").startsWith("local:");
const MENU_EDGE = 4;
const KEY_INDENT = 24;

const groupable = (list) => Boolean(list && list.backendId && list.backendId !== R.INBOX_ID && OrvaneNavLayout.paneOpen(state));
const listById = (id) => state.lists.find((l) => l.backendId === id) || null;
const groupById = (id) => (state.listGroups || []).find((g) => g.id === id) || null;
const sharedGroup = (g) => Boolean(g && (g.is_shared || g.sharedBy));

// --- picking --------------------------------------------------------------------

// The lists as the sidebar shows them, folded groups left out.
function visibleListOrder() {
  return Array.from(document.querySelectorAll("#nav-lists [data-nav-row=list]")).map((el) => el.dataset.listId).filter(Boolean);
}

function announcePick() {
  const n = (state.listSelection || []).length;
  announce(n ? plain(t("nav-lists-selected", { count: n })) : plain(t("nav-lists-selection-cleared")));
}

function clearListSelection(quiet) {
  if (!(state.listSelection || []).length) return;
  change((s) => { s.listSelection = []; s.listSelectionAnchor = null; });
  if (!quiet) announcePick();
}

function togglePick(id) {
  const open = state.currentList ? state.lists.find((l) => l.name === state.currentList) : null;
  change((s) => {
    const pick = (s.listSelection || []).slice();
    if (!pick.length && groupable(open) && open.backendId !== id && visibleListOrder().includes(open.backendId)) pick.push(open.backendId);
    const at = pick.indexOf(id);
    if (at >= 0) pick.splice(at, 1); else pick.push(id);
    s.listSelection = pick;
    s.listSelectionAnchor = id;
  });
  announcePick();
}

function pickRange(id) {
  const order = visibleListOrder();
  const open = state.currentList ? state.lists.find((l) => l.name === state.currentList) : null;
  let anchor = order.includes(state.listSelectionAnchor) ? state.listSelectionAnchor
    : open && order.includes(open.backendId) ? open.backendId : id;
  const a = order.indexOf(anchor);
  const b = order.indexOf(id);
  if (b < 0) return;
  const range = order.slice(Math.min(a, b), Math.max(a, b) + 1).filter((x) => groupable(listById(x)));
  change((s) => { s.listSelection = range; s.listSelectionAnchor = anchor; });
  announcePick();
}

const isMac = () => Boolean(OrvaneShared.platform && OrvaneShared.platform.isMac);

on.navListClick = function (event, name, id) {
  const list = listById(id) || state.lists.find((l) => l.name === name);
  const toggle = isMac() ? event.metaKey : event.ctrlKey;
  if (list && groupable(list) && (toggle || event.shiftKey)) {
    event.preventDefault();
    if (event.shiftKey) pickRange(list.backendId); else togglePick(list.backendId);
    render();
    return;
  }
  clearListSelection(true);
  window.selectList(list ? list.name : name);
};

// --- the four changes ---------------------------------------------------------------

function afterSend(promise, undo, again) {
  return promise.then(() => loader.syncFromBackend(), (err) => {
    if (B.isUiLocked(err)) { again(); return; }
    undo();
    render();
    if (B.isCode(err, "NAME_TAKEN")) return "taken";
    OrvaneToast.showToast(plain(B.isCode(err, "GROUP_NAME_TOO_LONG") ? I18n.errorText(err) : t("nav-group-save-failed")));
    loader.syncFromBackend();
    return "failed";
  });
}

function createListGroup(name, listIds) {
  const lists = (listIds || []).map(listById).filter(groupable);
  const keys = lists.map((l) => l.orderKey).filter(Boolean).sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));
  const group = { id: "local:" + R.randomUuid(), name, orderKey: keys[0] || null, createdAt: new Date().toISOString() };
  const before = new Map(lists.map((l) => [l.backendId, l.groupId]));
  change((s) => {
    s.listGroups = (s.listGroups || []).concat([group]);
    for (const l of lists) l.groupId = group.id;
    s.listSelection = [];
    s.listSelectionAnchor = null;
  });
  render();
  const args = { name, listIds: lists.map((l) => l.backendId) };
  return afterSend(invokeBackend("create_list_group", args, { quiet: true }), () => change((s) => {
    s.listGroups = s.listGroups.filter((g) => g !== group);
    for (const [id, was] of before) { const l = listById(id); if (l && l.groupId === group.id) l.groupId = was; }
  }), () => saver.keepEditForUnlock("create_list_group", args));
}

function renameListGroup(group, name) {
  const was = group.name;
  change(() => { group.name = name; });
  render();
  const args = { id: group.id, name };
  return afterSend(invokeBackend("rename_list_group", args, { quiet: true }), () => change(() => { group.name = was; }),
    () => saver.keepEditForUnlock("rename_list_group", args));
}

function ungroupListGroup(id) {
  const group = groupById(id);
  if (!group || isLocal(id)) return Promise.resolve();
  const members = state.lists.filter((l) => l.groupId === id);
  const memberIds = members.map((l) => l.backendId);
  const folded = Object.assign({}, state.navGroups || {});
  delete folded["group:" + id];
  change((s) => {
    s.listGroups = s.listGroups.filter((g) => g !== group);
    for (const l of members) l.groupId = null;
    s.navGroups = folded;
  }, () => {
    const first = members.map((l) => document.getElementById("nav-list-" + l.backendId)).find(Boolean) || document.getElementById("nav-lists-toggle");
    if (first) first.focus();
  });
  Prefs.write("orvane-nav-groups", folded);
  render();
  // Undo makes the group again with the lists that are still ungrouped.
  OrvaneToast.showToast(t("nav-group-ungrouped", { name: group.name }), t("toast-undo"), () => {
    const back = memberIds.filter((x) => { const l = listById(x); return l && !l.groupId; });
    createListGroup(group.name, back);
  });
  return afterSend(invokeBackend("delete_list_group", { id }, { quiet: true }), () => change((s) => {
    s.listGroups = s.listGroups.concat([group]);
    for (const x of memberIds) { const l = listById(x); if (l && !l.groupId) l.groupId = id; }
  }), () => saver.keepEditForUnlock("delete_list_group", { id }));
}

function moveListsToGroup(listIds, groupId) {
  const target = groupId === null ? null : groupById(groupId);
  if (groupId !== null && (!target || isLocal(groupId))) return Promise.resolve();
  const lists = (listIds || []).map(listById).filter((l) => groupable(l) && (l.groupId || null) !== groupId);
  if (!lists.length) return Promise.resolve();
  const before = new Map(lists.map((l) => [l.backendId, l.groupId || null]));
  change((s) => { for (const l of lists) l.groupId = groupId; s.listSelection = []; s.listSelectionAnchor = null; });
  announce(target ? plain(t("nav-lists-moved-in", { count: lists.length, group: target.name })) : plain(t("nav-lists-moved-out", { count: lists.length })));
  render();
  const args = { listIds: lists.map((l) => l.backendId), groupId };
  return afterSend(invokeBackend("set_list_group", args, { quiet: true }), () => change(() => {
    for (const [id, was] of before) { const l = listById(id); if (l && (l.groupId || null) === groupId) l.groupId = was; }
  }), () => saver.keepEditForUnlock("set_list_group", args));
}

// --- the group dialog -------------------------------------------------------------

function defaultGroupName() {
  const taken = new Set((state.listGroups || []).map((g) => R.listNameKey(g.name)));
  for (let n = 1; ; n += 1) {
    const name = plain(t("nav-group-default-name", { n }));
    if (!taken.has(R.listNameKey(name))) return name;
  }
}

function openGroupModal(listIds, groupId) {
  const group = groupId ? groupById(groupId) : null;
  change((s) => {
    s.listModal = { mode: "group", listId: null, groupId: group ? group.id : null, listIds: (listIds || []).slice(),
      name: group ? group.name : defaultGroupName(), taken: false };
  }, () => {
    const box = document.getElementById("nav-group-dialog-name");
    if (box) { box.focus(); box.select(); }
  });
  render();
}

function saveGroupModal(m) {
  const name = String(m.name || "").trim();
  if (!name) return;
  const group = m.groupId ? groupById(m.groupId) : null;
  const close = () => { change((s) => { s.listModal = null; }); render(); };
  if (m.groupId && (!group || group.name === name)) { close(); return; }
  const key = R.listNameKey(name);
  if ((state.listGroups || []).some((g) => g !== group && R.listNameKey(g.name) === key)) {
    change(() => { m.taken = true; });
    render();
    return;
  }
  close();
  const sent = group ? renameListGroup(group, name) : createListGroup(name, m.listIds || []);
  sent.then((outcome) => {
    if (outcome !== "taken") return;
    change((s) => { s.listModal = Object.assign({}, m, { name, taken: true }); });
    render();
  });
}

provide("openGroupModal", openGroupModal);
provide("saveGroupModal", saveGroupModal);

// --- the menu -------------------------------------------------------------------------

let menu = null;

function closeNavMenu(giveFocus) {
  if (!menu) return;
  const { el, row } = menu;
  menu = null;
  el.remove();
  if (giveFocus && row && row.isConnected) row.focus();
}

function itemsFor(target) {
  if (target.kind === "section") return [["new-list", plain(t("nav-new-list"))], ["new-group", plain(t("nav-menu-new-group"))]];
  if (target.kind === "group") return [["rename", plain(t("nav-menu-rename-group"))], ["ungroup", plain(t("nav-menu-ungroup"))]];
  const lists = target.ids.map(listById).filter(Boolean);
  const items = [["create", plain(t("nav-menu-create-group", { count: lists.length }))]];
  if (moveTargets(lists).length) items.push(["move", plain(t("nav-menu-move-to-group"))]);
  if (lists.some((l) => l.groupId)) items.push(["out", plain(t("nav-menu-remove-from-group"))]);
  if (lists.length === 1) items.push(["edit", plain(t("nav-menu-edit-list"))]);
  return items;
}

function moveTargets(lists) {
  const all = new Set(lists.map((l) => l.groupId || null));
  const same = all.size === 1 ? [...all][0] : undefined;
  return R.byOrderKey(state.listGroups || []).filter((g) => !isLocal(g.id) && !sharedGroup(g) && g.id !== same);
}

function menuLabel(target) {
  if (target.kind === "section") return plain(t("nav-menu-label", { name: plain(t("nav-lists")), count: 1 }));
  if (target.kind === "group") return plain(t("nav-menu-label", { name: (groupById(target.id) || {}).name || "", count: 1 }));
  if (target.ids.length === 1) return plain(t("nav-menu-label", { name: views.listLabel(listById(target.ids[0])), count: 1 }));
  return plain(t("nav-menu-label", { name: "", count: target.ids.length }));
}

function drawMenu(view) {
  const { el, target } = menu;
  menu.view = view;
  const items = view === "move"
    ? moveTargets(target.ids.map(listById).filter(Boolean)).map((g) => ["group:" + g.id, g.name]).concat([["new-group", plain(t("nav-menu-new-group"))]])
    : itemsFor(target);
  el.setAttribute("aria-label", view === "move" ? plain(t("nav-menu-move-to-group")) : menuLabel(target));
  el.innerHTML = items.map(([id, label]) => `<button type="button" role="menuitem" class="nav-menu-item" tabindex="-1" data-menu-item="${esc(id)}">` +
    `${id.startsWith("group:") ? `<span class="icon" aria-hidden="true">${OrvaneIcons.folder || ""}</span>` : ""}` +
    `${esc(label)}</button>`).join("");
  const first = el.querySelector("[data-menu-item]");
  if (first) first.focus();
}

function place(el, x, y) {
  const w = el.offsetWidth;
  const h = el.offsetHeight;
  const rtl = document.documentElement.getAttribute("dir") === "rtl";
  let left = rtl ? x - w : x;
  left = Math.max(MENU_EDGE, Math.min(window.innerWidth - w - MENU_EDGE, left));
  let top = y + h > window.innerHeight - MENU_EDGE ? Math.max(MENU_EDGE, y - h) : y;
  el.style.left = left + "px";
  el.style.top = top + "px";
}

function targetOfRow(el) {
  if (!el || !OrvaneNavLayout.paneOpen(state)) return null;
  const listRow = el.closest("#nav-lists [data-nav-row=list]");
  if (listRow) {
    const list = listById(listRow.dataset.listId);
    if (!groupable(list)) return { kind: "section", row: listRow };
    const pick = state.listSelection || [];
    return { kind: "lists", ids: pick.includes(list.backendId) ? pick.slice() : [list.backendId], row: listRow };
  }
  const groupRow = el.closest(".nav-group-row");
  if (groupRow) {
    const id = groupRow.closest("[data-group-id]").dataset.groupId;
    const group = groupById(id);
    if (!group || isLocal(id) || sharedGroup(group)) return null;
    return { kind: "group", id, row: groupRow };
  }
  const section = el.closest(".nav-section[data-nav-row=section]");
  return section ? { kind: "section", row: document.getElementById("nav-lists-toggle") } : null;
}

function openNavMenu(target, x, y) {
  if (OrvaneApp.bridge.uiLocked || state.listModal || document.querySelector("#app [role=dialog]")) return;
  if (menu && menu.row === target.row) return;
  closeNavMenu(false);
  const el = document.createElement("div");
  el.id = "nav-menu";
  el.className = "nav-menu";
  el.setAttribute("role", "menu");
  document.body.appendChild(el);
  menu = { el, target, row: target.row, view: "main" };
  drawMenu("main");
  place(el, x, y);
  el.addEventListener("click", (event) => {
    const item = event.target.closest("[data-menu-item]");
    if (item) runItem(item.dataset.menuItem);
  });
  el.addEventListener("keydown", menuKey);
}

function runItem(id) {
  if (!menu) return;
  const { target } = menu;
  if (id === "move") { drawMenu("move"); return; }
  closeNavMenu(true);
  if (id === "new-list") { window.openCreateListModal(); return; }
  if (id === "new-group" || id === "create") { openGroupModal(target.kind === "lists" ? target.ids : [], null); return; }
  if (id === "rename") { openGroupModal([], target.id); return; }
  if (id === "ungroup") { ungroupListGroup(target.id); return; }
  if (id === "out") { moveListsToGroup(target.ids, null); return; }
  if (id === "edit") { const l = listById(target.ids[0]); if (l) window.openEditListModal(l.name); return; }
  if (id.startsWith("group:")) moveListsToGroup(target.ids, id.slice(6));
}

function menuKey(event) {
  const items = Array.from(menu.el.querySelectorAll("[data-menu-item]"));
  const at = items.indexOf(document.activeElement);
  const rtl = document.documentElement.getAttribute("dir") === "rtl";
  const toStart = rtl ? "ArrowRight" : "ArrowLeft";
  const toEnd = rtl ? "ArrowLeft" : "ArrowRight";
  const go = (i) => { event.preventDefault(); if (items[i]) items[i].focus(); };
  if (event.key === "ArrowDown") go((at + 1) % items.length);
  else if (event.key === "ArrowUp") go((at - 1 + items.length) % items.length);
  else if (event.key === "Home") go(0);
  else if (event.key === "End") go(items.length - 1);
  else if (event.key === "Enter" || event.key === " ") { event.preventDefault(); if (items[at]) runItem(items[at].dataset.menuItem); }
  else if (menu.view === "move" && (event.key === "Escape" || event.key === toStart)) {
    event.preventDefault();
    drawMenu("main");
    const back = menu.el.querySelector('[data-menu-item="move"]');
    if (back) back.focus();
  } else if (event.key === toEnd && items[at] && items[at].dataset.menuItem === "move") { event.preventDefault(); drawMenu("move"); }
  else if (event.key === "Escape" || event.key === "Tab") { event.preventDefault(); closeNavMenu(true); }
}

document.addEventListener("contextmenu", (event) => {
  if (!event.target.closest || !event.target.closest("#nav-pane .nav-section, #nav-lists, #nav-shared")) return;
  const target = targetOfRow(event.target);
  if (!target) return;
  event.preventDefault();
  openNavMenu(target, event.clientX, event.clientY);
});
document.addEventListener("keydown", (event) => {
  if (menu || !(event.key === "ContextMenu" || (event.key === "F10" && event.shiftKey))) {
    if (!menu && (event.key === " ") && (event.ctrlKey || event.shiftKey)) spaceKey(event);
    return;
  }
  const row = document.activeElement;
  if (!row || !row.closest || !row.closest("#nav-pane")) return;
  const target = targetOfRow(row);
  if (!target) return;
  event.preventDefault();
  const r = row.getBoundingClientRect();
  const rtl = document.documentElement.getAttribute("dir") === "rtl";
  openNavMenu(target, rtl ? r.right - KEY_INDENT : r.left + KEY_INDENT, r.bottom);
});
function spaceKey(event) {
  const row = document.activeElement;
  const listRow = row && row.closest && row.closest("#nav-lists [data-nav-row=list]");
  if (!listRow || listRow !== row) return;
  const list = listById(listRow.dataset.listId);
  if (!groupable(list)) return;
  event.preventDefault();
  if (event.shiftKey) pickRange(list.backendId); else togglePick(list.backendId);
  render();
  OrvaneApp.afterDraw(() => { const again = document.getElementById(row.id); if (again) again.focus(); });
}
document.addEventListener("mousedown", (event) => { if (menu && !menu.el.contains(event.target)) closeNavMenu(false); }, true);
window.addEventListener("blur", () => closeNavMenu(false));
window.addEventListener("resize", () => closeNavMenu(false));

OrvaneActions.register(on);

export const OrvaneListGroups = Object.freeze({
  createListGroup, renameListGroup, ungroupListGroup, moveListsToGroup, openGroupModal, saveGroupModal,
  openNavMenu, closeNavMenu, clearListSelection, defaultGroupName,
});
