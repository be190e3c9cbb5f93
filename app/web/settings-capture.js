// Settings for quick capture: the section of the home page, the subpage of
// what capture learned, and forgetting all or one of its habits.
const FORGET_ARMED_MS = 5000;

function create(c) {
  const { state, change, t, plain, Fmt, invoke, render, toast, isDesktop, m } = c;

  // The example of the locale's day-and-month order: a day above 12 shows
  // which number is the day.
  function datesExample() {
    const dayFirst = Fmt.dateOrder ? Fmt.dateOrder() !== "month_first" : true;
    const sample = dayFirst ? new Date(2026, 3, 3) : new Date(2026, 2, 4);
    return Fmt.date(sample, { day: "numeric", month: "numeric" });
  }

  function captureSection() {
    const s = state.settings;
    const order = ["auto", "month_first", "day_first"].includes(s.capture_date_order) ? s.capture_date_order : "auto";
    const learned = Array.isArray(state.learnedHabits) ? state.learnedHabits.length : 0;
    let out = m.sectionHeading("capture", t("settings-section-capture")) +
      m.card({ icon: "alarm", title: t("settings-capture-remind-title"), titleId: "settings-capture-remind-label", desc: t("settings-capture-remind-description"),
        control: m.toggle("settings-capture-remind", s.capture_remind_at_time !== false, "settings-capture-remind-label") }) +
      m.card({ icon: "calendar", title: t("settings-capture-dates"), titleId: "settings-capture-dates-label", desc: t("settings-capture-dates-description"),
        control: m.select("settings-capture-date-order", [["auto", plain(t("settings-capture-dates-system", { example: datesExample() }))],
          ["month_first", plain(t("settings-capture-dates-month-first"))], ["day_first", plain(t("settings-capture-dates-day-first"))]], order, "settings-capture-dates-label") }) +
      m.card({ icon: "sparkles", title: t("settings-capture-learning-title"), titleId: "settings-capture-learning-label", desc: t("settings-capture-learning-description"),
        control: m.toggle("settings-capture-learning", s.capture_learning !== false, "settings-capture-learning-label") });
    if (isDesktop()) {
      out += m.card({ icon: "trash", title: t("settings-capture-forget-title"), desc: t("settings-capture-forget-description"),
        control: m.button(plain(t(state.forgetLearningArmed ? "settings-capture-forget-armed" : "settings-capture-forget")), "forgetCaptureLearning()", { id: "settings-capture-forget" }) });
      out += m.card({ icon: "brain", title: t("settings-learned-title"), desc: learned ? t("settings-learned-count", { count: learned }) : t("settings-learned-empty"),
        control: m.button(plain(t("settings-open")), "openSettingsSub('learned')", { id: "settings-row-learned" }) });
    }
    return out;
  }

  function renderLearned() {
    const habits = Array.isArray(state.learnedHabits) ? state.learnedHabits : [];
    const rows = habits.map((h, i) => {
      const stepKind = h.field === "step_kind";
      const label = stepKind ? t("learned-step-kind", { kind: h.label }) : h.label;
      let line = t("settings-learned-habit", { word: h.feature, label });
      if (!stepKind) {
        const field = ["list", "emotional_weight", "estimate_minutes"].includes(h.field) ? t("settings-learned-field", { field: h.field }) : h.field;
        line = t("settings-learned-habit-field", { habit: line, field });
      }
      const kept = Math.round(Number(h.accepted) || 0);
      const dismissed = Math.round(Number(h.rejected) || 0);
      const note = Number(h.rejected) >= 0.5 ? t("settings-learned-kept-dismissed", { kept, dismissed }) : t("settings-learned-kept", { kept });
      return m.card({ icon: "brain", title: line, desc: note, control: m.button(plain(t("settings-learned-forget")), `forgetCaptureHabit(${i})`) });
    }).join("");
    return m.card({ icon: "sparkles", title: t("settings-learned-title"), desc: habits.length ? t("settings-learned-description") : t("settings-learned-empty") }) + rows;
  }

  function loadLearnedHabits() {
    if (!isDesktop()) return Promise.resolve();
    return invoke("list_capture_learning", {}, { quiet: true }).then((items) => {
      change((s) => { s.learnedHabits = Array.isArray(items) ? items : Array.isArray(items && items.items) ? items.items : []; });
    }, () => undefined);
  }

  // The first click arms the button; only a second one within the pause forgets.
  let armTimer = null;
  const handlers = {
    forgetCaptureLearning() {
      if (!state.forgetLearningArmed) {
        change((s) => { s.forgetLearningArmed = true; });
        armTimer = setTimeout(() => { armTimer = null; change((s) => { s.forgetLearningArmed = false; }); render(); }, FORGET_ARMED_MS);
        render();
        return Promise.resolve();
      }
      if (armTimer !== null) { clearTimeout(armTimer); armTimer = null; }
      change((s) => { s.forgetLearningArmed = false; });
      return invoke("forget_capture_learning", {}).then(() => {
        change((s) => { s.learnedHabits = []; });
        toast(t("settings-capture-forgot"));
      }, () => toast(t("settings-capture-forget-failed"))).then(() => render());
    },

    forgetCaptureHabit(index) {
      const h = (state.learnedHabits || [])[Number(index)];
      if (!h) return Promise.resolve();
      return invoke("forget_capture_habit", { feature: h.feature, field: h.field, value: h.value })
        .then(() => loadLearnedHabits(), () => toast(t("settings-learned-forget-failed")))
        .then(() => render());
    },
  };

  return { captureSection, renderLearned, loadLearnedHabits, handlers };
}

export const OrvaneSettingsCapture = Object.freeze({ create });
