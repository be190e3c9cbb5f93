// The calendar section of Settings: importing an .ics file of busy blocks
// and clearing them behind a dialog, as there is no undo.
function create(c) {
  const { state, change, t, plain, I18n, B, invoke, render, toast, m, focusById, rememberProbe, reloadData } = c;

  function calendarSection() {
    const count = Array.isArray(state.calendar_blocks) ? state.calendar_blocks.length : 0;
    const all = Number.isFinite(state.calendar_block_count) ? state.calendar_block_count : count;
    const loaded = all > count ? t("settings-calendar-loaded-all", { count, all }) : t("settings-calendar-loaded", { count });
    const controls = `<input type="file" id="settings-calendar-file" accept=".ics" hidden data-on-change="handleCalendarIcsSelect(event)">` +
      m.button(plain(t("settings-calendar-choose")), "openFilePicker('settings-calendar-file')", { id: "settings-calendar-choose" }) +
      (all > 0 ? m.button(plain(t("settings-calendar-clear")), "openCalendarClear()", { id: "settings-calendar-clear" }) : "");
    return m.sectionHeading("calendar", t("settings-section-calendar")) +
      m.card({ icon: "calendarEvent", title: t("settings-calendar-import"), desc: plain(t("settings-calendar-import-description")) + " " + plain(loaded), control: controls }) +
      m.unbuiltBar("calendar");
  }

  function renderCalendarClearDialog() {
    const d = state.calendarClear;
    if (!d) return "";
    const busy = Boolean(d.busy);
    return `<div class="modal-backdrop"><div class="modal" role="dialog" aria-modal="true" aria-labelledby="calendar-clear-title">` +
      `<h2 id="calendar-clear-title">${m.msg("calendar-clear-title")}</h2><p>${m.msg("calendar-clear-text", { count: state.calendar_block_count || 0 })}</p>` +
      `<div class="modal-actions">${m.button(plain(t(busy ? "calendar-clear-clearing" : "calendar-clear")), "confirmCalendarClear()", { cls: "danger", disabled: busy })}` +
      `${m.button(plain(t("common-cancel")), "closeCalendarClear()", { disabled: busy })}</div></div></div>`;
  }

  function decodeFile(bytes) {
    const shared = window.OrvaneImportFiles;
    if (shared && typeof shared.decode === "function") return shared.decode(bytes);
    return new TextDecoder("utf-8").decode(bytes);
  }

  const handlers = {
    handleCalendarIcsSelect(eventOrFile) {
      const input = eventOrFile && eventOrFile.target;
      const file = input && input.files ? input.files[0] : eventOrFile && typeof eventOrFile.arrayBuffer === "function" ? eventOrFile : null;
      // Emptied so that the same file can be chosen again.
      if (input) input.value = "";
      if (!file) return Promise.resolve();
      return file.arrayBuffer().then((buf) => invoke("import_calendar_ics", { rawIcs: decodeFile(new Uint8Array(buf)) })).then((count) => {
        change((s) => { delete s.settingsUnbuilt.calendar; });
        toast(t("tools-calendar-imported", { count: Number(count) || 0 }));
        return reloadData();
      }, (err) => {
        if (B.isLockedError(err)) return;
        rememberProbe("calendar", err);
        if (!B.isCode(err, "NOT_AVAILABLE")) toast(t("tools-calendar-not-loaded", { error: plain(I18n.errorText(err)) }));
        render();
      });
    },

    openFilePicker(id) {
      const el = document.getElementById(id);
      if (el && el.tagName === "INPUT" && el.type === "file") el.click();
    },

    openCalendarClear() { change((s) => { s.calendarClear = { busy: false }; }); render(); },
    closeCalendarClear() { if (state.calendarClear && state.calendarClear.busy) return; change((s) => { s.calendarClear = null; }); render(); },
    confirmCalendarClear() {
      if (!state.calendarClear || state.calendarClear.busy) return Promise.resolve();
      change((s) => { s.calendarClear = { busy: true }; });
      render();
      return invoke("clear_calendar_blocks", {}).then(() => {
        change((s) => {
          s.calendarClear = null;
          s.calendar_blocks = [];
          s.calendar_block_count = 0;
        }, () => focusById("settings-calendar-choose"));
        render();
        toast(t("calendar-cleared"));
        return reloadData();
      }, (err) => {
        change((s) => { s.calendarClear = null; });
        render();
        if (!B.isLockedError(err)) toast(t("calendar-clear-failed", { error: plain(I18n.errorText(err)) }));
      });
    },
  };

  return { calendarSection, renderCalendarClearDialog, handlers };
}

export const OrvaneSettingsCalendar = Object.freeze({ create });
