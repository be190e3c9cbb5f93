// The list dialog: making a list, renaming it, giving it a colour or an
// emoji, deleting it with its tasks moved to the Inbox, and naming a new
// list group. Its look (palette, emoji set, markers) is in list-look.js.
// Page thread only.
import { OrvaneApp, ask } from "./app.js";
import { OrvaneContrast } from "./contrast.js";
import { OrvaneListLook } from "./list-look.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneTabs } from "./tabs.js";
import { OrvaneToast } from "./toast.js";
import { OrvaneViews } from "./views.js";
import { OrvaneActions } from "./actions.js";
import { afterDraw } from "./store.js";
import { plain, t } from "./i18n.js";

// The handlers this file gives the markup, registered at its end.
const on = {};

const { I18n, R, B, state, tasks, invokeBackend, saver, loader, views, change } = OrvaneApp;
const { esc, jsArg } = OrvaneViews;
const L = OrvaneListLook;
const render = () => OrvaneRender.redraw();
const showToast = (...a) => OrvaneToast.showToast(...a);
const saveTabs = (...a) => OrvaneTabs.saveTabs(...a);
const openTab = (...a) => OrvaneTabs.openTab(...a);
const closeTab = (...a) => OrvaneTabs.closeTab(...a);
const NAME_BOX = "list-modal-name-input";
const FOCUS_MS = 50;

function focusName(select) {
  setTimeout(() => {
    const box = document.getElementById(NAME_BOX) || document.getElementById("nav-group-dialog-name");
    if (!box) return;
    box.focus();
    if (select) box.select();
  }, FOCUS_MS);
}

// The pressed control's new copy takes the focus after the redraw.
function redrawKeeping(id) {
  afterDraw(() => {
    const again = document.getElementById(id);
    if (again) again.focus();
  });
  render();
}

on.openCreateListModal = function () {
  change((s) => { s.listModal = { mode: "create", listId: null, backendId: null, name: "", color: L.nextColor(s.lists.length), marker: "color", emoji: "", taken: false }; });
  render();
  focusName(false);
};

on.openEditListModal = function (listId, backendId) {
  const list = (backendId && state.lists.find((l) => l.backendId === backendId))
    || state.lists.find((l) => l.name === listId || (l.backendId && l.backendId === listId));
  if (!list) return;
  const emoji = L.listEmoji(list);
  change((s) => {
    s.listModal = {
      mode: "edit", listId: list.name, backendId: list.backendId, name: views.listLabel(list), color: L.paletteColor(list.color),
      marker: emoji ? "emoji" : "color", emoji, taken: false, guest: Boolean(list.guest), guestOwner: list.guestOwner || null,
    };
  });
  render();
  focusName(true);
};

on.updateListModalName = function (value) {
  const m = state.listModal;
  if (!m) return;
  const wasTaken = m.taken;
  change(() => { m.name = String(value); m.taken = false; });
  if (wasTaken) {
    const bar = document.getElementById("list-modal-feedback");
    if (bar) bar.innerHTML = "";
  }
};
on.setListModalColor = function (color) {
  const m = state.listModal;
  const entry = L.LIST_PALETTE.find((p) => p.color === color);
  if (!m || !entry) return;
  change(() => { m.color = entry.color; });
  redrawKeeping("list-color-" + entry.id);
};
on.setListModalMarker = function (marker) {
  const m = state.listModal;
  if (!m || (marker !== "color" && marker !== "emoji")) return;
  change(() => { m.marker = marker; });
  redrawKeeping("list-marker-" + marker);
};
on.setListModalEmoji = function (emoji) {
  const m = state.listModal;
  const found = L.LIST_EMOJI.flatMap((g) => g.items).find((e) => e.emoji === emoji);
  if (!m || !found) return;
  change(() => { m.emoji = found.emoji; m.marker = "emoji"; });
  redrawKeeping("list-emoji-" + found.code);
};
on.closeListModal = () => change((s) => { s.listModal = null; });
on.createListGroup = () => ask("openGroupModal", [], null);

// The taken bar shows in place, so the name box keeps its typing.
function showTaken(m) {
  change(() => { m.taken = true; });
  const bar = document.getElementById(m.mode === "group" ? "nav-group-dialog-feedback" : "list-modal-feedback");
  if (bar) bar.innerHTML = takenBar(m);
  else render();
}

on.saveListModal = function () {
  const m = state.listModal;
  if (!m) return;
  const name = m.name.trim();
  if (!name) return;
  if (m.mode === "group") { ask("saveGroupModal", m); return; }
  const color = L.LIST_PALETTE.some((p) => p.color === m.color) ? m.color : L.LIST_PALETTE[0].color;
  const emoji = m.marker === "emoji" ? m.emoji || "" : "";
  const key = R.listNameKey(name);
  if (m.mode === "create") {
    if (state.lists.some((l) => R.listNameKey(l.name) === key)) { showTaken(m); return; }
    const list = { id: name, name, color, emoji: emoji || null, is_shared: false, backendId: null, orderKey: null, createdAt: new Date().toISOString(), groupId: null };
    change((s) => {
      s.lists.push(list);
      s.listModal = null;
      openTab("list:" + name);
    });
    render();
    const args = { name, colorHex: color, iconSlug: emoji };
    invokeBackend("save_list", args).then((answer) => {
      if (answer && answer.id) change(() => { list.backendId = String(answer.id); });
      saveTabs();
      render();
    }, (err) => {
      if (B.isUiLocked(err)) { saver.keepEditForUnlock("save_list", args); return; }
      change((s) => {
        s.lists = s.lists.filter((l) => l !== list);
        if (!s.lists.some((l) => l.name === name)) {
          const onScreen = s.currentList === name;
          closeTab("list:" + name, true);
          if (onScreen) openTab("horizon:today");
        }
        if (B.isCode(err, "NAME_TAKEN")) s.listModal = Object.assign({}, m, { taken: true });
      });
      if (B.isCode(err, "LIST_NAME_TOO_LONG")) showToast(I18n.errorText(err));
      else if (!B.isCode(err, "NAME_TAKEN")) showToast(t("list-create-failed", { name }));
      render();
      loader.syncFromBackend();
    });
    return;
  }
  const list = state.lists.find((l) => (m.backendId && l.backendId === m.backendId) || l.name === m.listId);
  if (!list) { change((s) => { s.listModal = null; }); render(); return; }
  const keepName = m.guest || name === views.listLabel(list) ? list.name : name;
  if (R.listNameKey(keepName) !== R.listNameKey(list.name) && state.lists.some((l) => l !== list && R.listNameKey(l.name) === R.listNameKey(keepName))) {
    showTaken(m);
    return;
  }
  const before = { name: list.name, color: list.color, emoji: list.emoji };
  change((s) => {
    renameListOnPage(list, keepName);
    list.color = color;
    list.emoji = emoji || null;
    s.listModal = null;
  });
  render();
  if (!list.backendId) return;
  const args = { id: list.backendId, name: keepName, colorHex: color, iconSlug: emoji };
  invokeBackend("save_list", args).then(() => { if (state.duplicateLists.length) loader.syncFromBackend(); }, (err) => {
    if (B.isUiLocked(err)) { saver.keepEditForUnlock("save_list", args); return; }
    change((s) => {
      renameListOnPage(list, before.name);
      list.color = before.color;
      list.emoji = before.emoji;
      if (B.isCode(err, "NAME_TAKEN")) s.listModal = Object.assign({}, m, { taken: true });
    });
    if (B.isCode(err, "NAME_TAKEN")) { /* the dialog says so */ } else if (B.isCode(err, "LIST_NAME_TOO_LONG")) showToast(I18n.errorText(err));
    else if (B.isCode(err, "SHARE_ROLE")) showToast(t("list-save-share-role", { name: m.guestOwner || plain(t("share-someone")) }));
    else showToast(t("list-save-failed", { name: keepName }));
    render();
    loader.syncFromBackend();
  });
};

function renameListOnPage(list, name) {
  const old = list.name;
  if (old === name) return;
  change((s) => {
    list.name = name;
    list.id = name;
    tasks.editEach(s.tasks.filter((x) => x.list === old), (x) => { x.list = name; });
    if (s.currentList === old) s.currentList = name;
    s.openTabs = s.openTabs.map((k) => (k === "list:" + old ? "list:" + name : k));
  });
  saveTabs();
}

on.deleteCurrentListModal = function (id) {
  const list = state.lists.find((l) => l.name === id);
  if (!list) return;
  if (list.backendId === R.INBOX_ID) { showToast(t("list-inbox-not-deletable", { name: views.listLabel(list) })); return; }
  const inbox = state.lists.find((l) => l.backendId === R.INBOX_ID);
  const moved = state.tasks.filter((x) => x.list === list.name);
  change(() => tasks.editEach(moved, (x) => { x.list = inbox ? inbox.name : "Inbox"; x.list_id = R.INBOX_ID; }));
  const saves = Promise.all(moved.map((x) => saver.saveTaskBackend(x)));
  // Asked before the tab closes: closing it shows its neighbour.
  const onScreen = state.currentList === list.name;
  change((s) => {
    s.lists = s.lists.filter((l) => l !== list);
    closeTab("list:" + list.name, true);
    if (onScreen) openTab("horizon:today");
    s.listModal = null;
  });
  render();
  if (!list.backendId) return;
  saves.then(() => invokeBackend("delete_list", { id: list.backendId })).catch((err) => {
    if (B.isUiLocked(err)) { saver.keepEditForUnlock("delete_list", { id: list.backendId }); return; }
    change((s) => { s.lists.push(list); });
    showToast(t("list-delete-failed", { name: list.name, inbox: inbox ? views.listLabel(inbox) : plain(t("list-inbox-name")) }));
    render();
    loader.syncFromBackend();
  });
};

// --- drawing ---------------------------------------------------------------------------

function takenBar(m) {
  if (!m.taken) return "";
  const id = m.mode === "group" ? "nav-group-dialog-name-taken" : "list-dialog-name-taken";
  return `<p class="info-bar tone-error" role="alert">${esc(t(id))}</p>`;
}

function radio(o) {
  return `<button type="button" role="radio" class="${o.className}${o.checked ? " is-selected" : ""}" id="${o.id}" aria-checked="${o.checked}" ` +
    `tabindex="${o.checked || o.first ? "0" : "-1"}" title="${esc(o.label)}" aria-label="${esc(o.label)}"${o.style ? ` style="${o.style}"` : ""} ` +
    `data-on-click="${o.onclick}">${o.inner || ""}</button>`;
}

function swatches(m) {
  const chosen = L.LIST_PALETTE.some((p) => p.color === m.color) ? m.color : null;
  return `<div class="swatches" role="radiogroup" aria-label="${esc(plain(t("list-dialog-marker-color")))}">` +
    L.LIST_PALETTE.map((p, i) => radio({
      className: "swatch", id: "list-color-" + p.id, checked: p.color === chosen, first: !chosen && i === 0,
      label: plain(t("list-color-name", { id: p.id })), style: `background:${p.color};color:${OrvaneContrast.inkOn(p.color)}`,
      inner: p.color === chosen ? "✓" : "", onclick: `setListModalColor('${p.color}')`,
    })).join("") + `</div>`;
}

function emojiPicker(m) {
  const groups = L.LIST_EMOJI.map((g, gi) => `<div class="emoji-group" role="group" aria-labelledby="list-emoji-group-${g.id}">` +
    `<h3 class="emoji-group-title" id="list-emoji-group-${g.id}">${esc(t("list-emoji-group", { group: g.id }))}</h3>` +
    g.items.map((e, i) => radio({
      className: "emoji-choice", id: "list-emoji-" + e.code, checked: m.emoji === e.emoji, first: !m.emoji && gi === 0 && i === 0,
      label: plain(t("list-emoji-name", { id: e.id })), inner: `<span aria-hidden="true">${esc(e.emoji)}</span>`,
      onclick: `setListModalEmoji(${jsArg(e.emoji)})`,
    })).join("") + `</div>`).join("");
  return `<div class="emoji-picker" role="radiogroup" aria-label="${esc(plain(t("list-dialog-emoji")))}">${groups}</div>` +
    (m.emoji ? "" : `<p class="caption" id="list-dialog-emoji-hint">${esc(t("list-dialog-emoji-hint"))}</p>`);
}

function renderGroupDialog(m) {
  const renaming = Boolean(m.groupId);
  return `<div class="smoke" data-dialog-layer="1"><form class="dialog" role="dialog" aria-modal="true" aria-labelledby="list-dialog-title" id="list-dialog" data-on-submit="event.preventDefault(); saveListModal()">` +
    `<h2 id="list-dialog-title">${esc(t(renaming ? "nav-group-dialog-rename-title" : "nav-group-dialog-new-title"))}</h2>` +
    `<label for="nav-group-dialog-name">${esc(t("list-group-dialog-name"))}</label>` +
    `<input type="text" id="nav-group-dialog-name" class="text-box" dir="auto" autocomplete="off" required value="${esc(m.name)}" autofocus data-on-input="updateListModalName(this.value)">` +
    `<div id="nav-group-dialog-feedback">${takenBar(m)}</div>` + (renaming ? ask("renderSharingSection", m) || "" : "") +
    `<div class="dialog-footer"><button type="submit" class="button accent" id="list-dialog-save">${esc(t(renaming ? "common-save" : "common-create"))}</button>` +
    `<button type="button" class="button" data-on-click="closeListModal()">${esc(t("common-cancel"))}</button></div></form></div>`;
}

function renderListModal() {
  const m = state.listModal;
  if (!m) return "";
  if (ask("sharingCoversListDialog")) return "";
  if (m.mode === "group") return renderGroupDialog(m);
  const editing = m.mode === "edit";
  const name = m.guest
    ? `<p class="list-owner-name" id="list-modal-name">${esc(m.name)}</p><p class="caption">${esc(t("list-dialog-owner-renames", { name: m.guestOwner || plain(t("share-someone")) }))}</p>`
    : `<label for="${NAME_BOX}">${esc(t("list-dialog-name"))}</label>` +
      `<input type="text" id="${NAME_BOX}" class="text-box" dir="auto" autocomplete="off" required value="${esc(m.name)}" ` +
      `placeholder="${esc(plain(t("list-dialog-name-placeholder")))}" autofocus data-on-input="updateListModalName(this.value)">`;
  const marker = (kind) => radio({
    className: "segment", id: "list-marker-" + kind, checked: m.marker === kind, label: plain(t("list-dialog-marker-" + kind)),
    inner: esc(t("list-dialog-marker-" + kind)), onclick: `setListModalMarker('${kind}')`,
  });
  const list = editing ? state.lists.find((l) => (m.backendId && l.backendId === m.backendId) || l.name === m.listId) : null;
  const deletable = editing && !m.guest && !(list && list.backendId === R.INBOX_ID);
  return `<div class="smoke" data-dialog-layer="1"><form class="dialog list-dialog" role="dialog" aria-modal="true" aria-labelledby="list-dialog-title" id="list-dialog" data-on-submit="event.preventDefault(); saveListModal()">` +
    `<h2 id="list-dialog-title">${esc(t(editing ? "list-dialog-edit-title" : "list-dialog-new-title"))}</h2>${name}` +
    `<div class="field"><span class="field-label" id="list-dialog-show-as">${esc(t("list-dialog-show-as"))}</span>` +
    `<div class="segmented" role="radiogroup" aria-labelledby="list-dialog-show-as">${marker("color")}${marker("emoji")}</div></div>` +
    (m.marker === "emoji" ? emojiPicker(m) : swatches(m)) +
    `<div id="list-modal-feedback">${takenBar(m)}</div>` + (ask("renderSharingSection", m) || "") +
    `<div class="dialog-footer"><button type="submit" class="button accent" id="list-dialog-save">${esc(t(editing ? "common-save" : "common-create"))}</button>` +
    (deletable ? `<button type="button" class="button danger" id="list-dialog-delete" data-on-click="deleteCurrentListModal(${jsArg(m.listId)})">${esc(t("list-dialog-delete"))}</button>` : "") +
    `<button type="button" class="button" data-on-click="closeListModal()">${esc(t("common-cancel"))}</button></div></form></div>`;
}
OrvaneScreens.addDialog(() => renderListModal());

export const OrvaneListDialog = Object.freeze({ render: renderListModal });

OrvaneActions.register(on);
