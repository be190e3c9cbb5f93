// The list dialog: its drawing and what it does (creating, renaming,
// recolouring and deleting lists, making list groups). Page thread only.
(function () {
  "use strict";
  const { I18n, R, B, t, state, invokeBackend, saver, loader, views } = window.OrvaneApp;
  const render = (...a) => window.OrvaneRender.render(...a);
  const showToast = (...a) => window.OrvaneToast.showToast(...a);
  const saveTabs = (...a) => window.OrvaneTabs.saveTabs(...a);
  const openTab = (...a) => window.OrvaneTabs.openTab(...a);
  const closeTab = (...a) => window.OrvaneTabs.closeTab(...a);

  window.openCreateListModal = function () {
    state.listModal = { mode: "create", id: null, backendId: null, name: "", color: views.PALETTE[state.lists.length % 6], taken: false };
    render();
  };
  window.openEditListModal = function (id) {
    const list = state.lists.find((l) => l.name === id || l.backendId === id);
    if (!list) return;
    state.listModal = { mode: "edit", id: list.name, backendId: list.backendId, name: views.listLabel(list), color: list.color, taken: false };
    render();
    const box = document.getElementById("list-name-input");
    if (box) box.select();
  };
  window.updateListModalName = function (value) {
    if (!state.listModal) return;
    state.listModal.name = String(value);
    state.listModal.taken = false;
  };
  window.setListModalColor = function (colour) {
    if (!state.listModal) return;
    state.listModal.color = colour;
    render();
  };
  window.closeListModal = function () { state.listModal = null; render(); };
  window.createListGroup = function () {
    state.listModal = { mode: "group", id: null, name: "", taken: false };
    render();
  };

  window.saveListModal = function () {
    const m = state.listModal;
    if (!m) return;
    const name = m.name.trim();
    if (!name) return;
    if (m.mode === "group") {
      state.listModal = null;
      render();
      invokeBackend("create_list_group", { name, listIds: [] }).then(() => loader.syncFromBackend(),
        (err) => { if (!B.isLockedError(err)) showToast(I18n.errorText(err)); });
      return;
    }
    const key = R.listNameKey(name);
    if (m.mode === "create") {
      if (state.lists.some((l) => R.listNameKey(l.name) === key)) { m.taken = true; render(); return; }
      const list = { id: name, name, color: m.color, emoji: null, is_shared: false, backendId: null, orderKey: null, createdAt: new Date().toISOString(), groupId: null };
      state.lists.push(list);
      state.listModal = null;
      openTab("list:" + name);
      render();
      const args = { name, colorHex: m.color, iconSlug: "" };
      invokeBackend("save_list", args).then((answer) => {
        if (answer && answer.id) list.backendId = String(answer.id);
        saveTabs();
      }, (err) => {
        if (B.isUiLocked(err)) { saver.keepEditForUnlock("save_list", args); return; }
        state.lists = state.lists.filter((l) => l !== list);
        if (state.currentList === name) { closeTab("list:" + name, true); }
        if (B.isCode(err, "NAME_TAKEN")) state.listModal = Object.assign({}, m, { taken: true });
        else showToast(t("list-create-failed", { name }));
        render();
        loader.syncFromBackend();
      });
      return;
    }
    const list = state.lists.find((l) => (m.backendId && l.backendId === m.backendId) || l.name === m.id);
    if (!list) { state.listModal = null; render(); return; }
    const keepName = name === views.listLabel(list) ? list.name : name;
    if (R.listNameKey(keepName) !== R.listNameKey(list.name) && state.lists.some((l) => l !== list && R.listNameKey(l.name) === R.listNameKey(keepName))) {
      m.taken = true;
      render();
      return;
    }
    const oldName = list.name;
    renameListOnPage(list, keepName);
    list.color = m.color;
    state.listModal = null;
    render();
    if (!list.backendId) return;
    const args = { id: list.backendId, name: keepName, colorHex: m.color, iconSlug: list.emoji || "" };
    invokeBackend("save_list", args).then(() => { if (state.duplicateLists.length) loader.syncFromBackend(); }, (err) => {
      if (B.isUiLocked(err)) { saver.keepEditForUnlock("save_list", args); return; }
      renameListOnPage(list, oldName);
      if (B.isCode(err, "NAME_TAKEN")) state.listModal = Object.assign({}, m, { taken: true });
      else showToast(t("list-save-failed", { name: keepName }));
      render();
      loader.syncFromBackend();
    });
  };

  function renameListOnPage(list, name) {
    const old = list.name;
    if (old === name) return;
    list.name = name;
    list.id = name;
    state.tasks.forEach((x) => { if (x.list === old) x.list = name; });
    if (state.currentList === old) state.currentList = name;
    state.openTabs = state.openTabs.map((k) => (k === "list:" + old ? "list:" + name : k));
    saveTabs();
  }

  window.deleteCurrentListModal = function (id) {
    const list = state.lists.find((l) => l.name === id);
    if (!list) return;
    if (list.backendId === R.INBOX_ID) { showToast(t("list-inbox-not-deletable", { name: views.listLabel(list) })); return; }
    const inbox = state.lists.find((l) => l.backendId === R.INBOX_ID);
    const moved = state.tasks.filter((x) => x.list === list.name);
    moved.forEach((x) => { x.list = inbox ? inbox.name : "Inbox"; x.list_id = R.INBOX_ID; });
    const saves = Promise.all(moved.map((x) => saver.saveTaskBackend(x)));
    state.lists = state.lists.filter((l) => l !== list);
    closeTab("list:" + list.name, true);
    if (state.currentList === list.name) { state.currentList = null; state.currentHorizon = "today"; }
    state.listModal = null;
    render();
    if (!list.backendId) return;
    saves.then(() => invokeBackend("delete_list", { id: list.backendId })).catch((err) => {
      if (B.isUiLocked(err)) { saver.keepEditForUnlock("delete_list", { id: list.backendId }); return; }
      state.lists.push(list);
      showToast(t("list-delete-failed", { name: list.name, inbox: inbox ? views.listLabel(inbox) : "Inbox" }));
      render();
      loader.syncFromBackend();
    });
  };

  const { esc, jsArg, plain, PALETTE } = window.OrvaneViews;
  function renderListModal() {
    const m = state.listModal;
    if (!m) return "";
    const swatches = PALETTE.map((c, i) => `<button type="button" class="swatch${m.color === c ? " is-selected" : ""}" id="list-color-${i}" style="background:${c}" ` +
      `aria-pressed="${m.color === c}" aria-label="${esc(c)}" data-on-click="setListModalColor('${c}')"></button>`).join("");
    const isGroup = m.mode === "group";
    const title = isGroup ? t("list-group-dialog-title") : m.mode === "create" ? t("list-dialog-create-title") : t("list-dialog-edit-title");
    return `<div class="smoke" data-dialog-layer="1"><form class="dialog" role="dialog" aria-modal="true" aria-labelledby="list-dialog-title" id="list-dialog" data-on-submit="event.preventDefault(); saveListModal()">` +
      `<h2 id="list-dialog-title">${esc(title)}</h2>` +
      `<label for="list-name-input">${esc(t(isGroup ? "list-group-dialog-name" : "list-dialog-name"))}</label>` +
      `<input type="text" id="list-name-input" class="text-box" dir="auto" autocomplete="off" value="${esc(m.name)}" autofocus data-on-input="updateListModalName(this.value)">` +
      (m.taken ? `<p class="info-bar tone-error" role="alert">${esc(t("list-dialog-name-taken"))}</p>` : "") +
      (isGroup ? "" : `<div class="swatches" role="group" aria-label="${esc(plain(t("list-dialog-colour")))}">${swatches}</div>`) +
      `<div class="dialog-footer"><button type="submit" class="button accent" id="list-dialog-save">${esc(t(m.mode === "edit" ? "common-save" : "common-create"))}</button>` +
      `<button type="button" class="button" data-on-click="closeListModal()">${esc(t("common-cancel"))}</button>` +
      (m.mode === "edit" ? `<button type="button" class="button danger" id="list-dialog-delete" data-on-click="deleteCurrentListModal(${jsArg(m.id)})">${esc(t("list-dialog-delete"))}</button>` : "") +
      `</div></form></div>`;
  }
  window.OrvaneScreens.addDialog(() => renderListModal());

  window.OrvaneListDialog = Object.freeze({ render: renderListModal });
})();
