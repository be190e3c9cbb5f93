// The task pane beside the page: the selected task's title, notes, horizon,
// list and steps. What its fields do is in task-edits.js. Page thread only.
(function () {
  "use strict";
  const { state, R } = window.OrvaneApp;
  const { esc, jsArg, plain } = window.OrvaneViews;
  const t = (id, args) => window.I18n.t(id, args);

  function renderTaskPane(views) {
    const task = state.tasks.find((x) => x.id === state.selectedTaskId);
    if (!task) return "";
    const id = jsArg(task.id);
    const horizons = R.HORIZONS.map((h) => `<option value="${h}"${task.horizon === h ? " selected" : ""}>${esc(plain(t("horizon-" + h)))}</option>`).join("");
    const lists = state.lists.map((l) => `<option value="${esc(l.name)}"${task.list === l.name ? " selected" : ""}>${esc(views.listLabel(l))}</option>`).join("");
    const steps = (task.subtasks || []).map((s) =>
      `<li class="step"><input type="checkbox" ${s.completed ? "checked " : ""}aria-label="${esc(plain(t("task-step-complete-label", { title: s.title })))}" data-on-change="toggleSubtask(${id}, ${jsArg(s.id)})">` +
      `<input type="text" class="text-box" value="${esc(s.title)}" data-on-change="updateStepTitle(${id}, ${jsArg(s.id)}, this.value)">` +
      `<button type="button" class="icon-button" aria-label="${esc(plain(t("task-step-delete")))}" data-on-click="deleteSubtask(${id}, ${jsArg(s.id)})">×</button></li>`).join("");
    const locked = task.is_locked;
    return `<aside id="task-pane" class="task-pane" aria-labelledby="task-pane-title"><h2 id="task-pane-title" class="sr-only">${esc(t("task-pane-title"))}</h2>` +
      `<label for="task-title-input">${esc(t("task-field-title"))}</label>` +
      `<input type="text" id="task-title-input" class="text-box" dir="auto" value="${esc(views.shownTitle(task))}"${locked ? " readonly" : ""} ` +
      `data-on-input="updateTaskTitle(${id}, this.value)" data-on-keydown="handleTaskTitleKey(event, ${id})">` +
      `<label for="task-notes-input">${esc(t("task-field-notes"))}</label>` +
      `<textarea id="task-notes-input" class="text-area" dir="auto" rows="4"${locked ? " readonly" : ""} data-on-input="updateTaskNotes(${id}, this.value)">${esc(locked ? "" : task.notes)}</textarea>` +
      `<label for="task-horizon-input">${esc(t("task-field-horizon"))}</label>` +
      `<select id="task-horizon-input" data-on-change="updateTaskHorizon(${id}, this.value)">${horizons}</select>` +
      `<label for="task-list-input">${esc(t("task-field-list"))}</label>` +
      `<select id="task-list-input" data-on-change="updateTaskList(${id}, this.value)">${lists}</select>` +
      (locked ? "" : `<h3>${esc(t("task-field-steps"))}</h3><ul class="steps">${steps}</ul>` +
        `<form data-on-submit="handleAddSubtask(event, ${id})"><input type="text" id="task-new-step" class="text-box" aria-label="${esc(plain(t("task-step-add")))}" placeholder="${esc(plain(t("task-step-add")))}" ` +
        `value="${esc(state.stepDrafts[task.id] || "")}" data-on-input="typeNewStep(${id}, this.value)"></form>`) +
      `<button type="button" class="button danger" id="task-delete" data-on-click="deleteTask(${id})">${esc(t("task-delete"))}</button></aside>`;
  }

  window.OrvaneScreens.addPane((views) => renderTaskPane(views));

  window.OrvaneTaskPane = Object.freeze({ render: renderTaskPane });
})();
