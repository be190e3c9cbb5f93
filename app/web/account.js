// The account screen (a full-window form over the app, step by step: sign
// in, create the account, reset the password, the mailed code, a new
// password, keeping an invite for after signing in, updated terms, deleting
// the account) and the Account panel of Settings. The
// program makes every network call; this file draws and calls the account
// commands. The form's checks are pure and exported for the tests.
import { OrvaneActions } from "./actions.js";
import { OrvaneApp, ask, provide } from "./app.js";
import { OrvaneRender } from "./render.js";
import { OrvaneScreens } from "./screens.js";
import { OrvaneShareRules } from "./share-rules.js";
import { OrvaneViews } from "./views.js";

const MIN_PASSWORD = 8;
const CODE_MAX = 10;
const NAME_MAX = 200;
const KNOWN = "orvane-account-known";

// The decorative panel's sample Today card: four scenes of one loop, each a
// few rows drawn as bars (no words but the heading, so every language shows
// the same card). A row is [bar width in %, ticked, new this scene].
const SCENE_MS = 3000;
const SCENES = [
  [[72, false, false], [54, false, false], [63, false, false]],
  [[72, true, false], [54, false, false], [63, false, false]],
  [[72, true, false], [54, true, false], [63, false, false]],
  [[46, false, true], [72, true, false], [54, true, false], [63, false, false]],
];
// The loop's start, the same for every drawing: the page is drawn anew on each
// change, and each drawing starts the scenes where the loop has got to, so
// the card keeps its place while the form changes step.
const loopStart = performance.now();

function sampleTodayCard(heading) {
  const loop = SCENE_MS * SCENES.length;
  const into = Math.round(performance.now() - loopStart) % loop;
  const scenes = SCENES.map((rows, i) => {
    const body = rows.map(([width, ticked, fresh]) =>
      `<li class="account-sample-row${ticked ? " is-ticked" : ""}${fresh ? " is-new" : ""}"><span class="account-sample-check"></span>` +
      `<span class="account-sample-bar" style="inline-size: ${width}%"></span></li>`).join("");
    return `<ul class="account-sample-scene" data-scene="${i}" style="animation-delay: ${i * SCENE_MS - into}ms">${body}</ul>`;
  }).join("");
  return `<div class="account-sample" style="--account-loop: ${loop}ms"><div class="account-sample-title">${heading}</div>` +
    `<div class="account-sample-scenes">${scenes}</div></div>`;
}

// Exactly one at sign with something before it, no white space, and a dot
// after the character that follows the at sign, before the last character.
function looksLikeEmail(text) {
  const s = typeof text === "string" ? text : "";
  if (!s || /\s/.test(s)) return false;
  const at = s.indexOf("@");
  if (at < 1 || s.indexOf("@", at + 1) !== -1) return false;
  const dot = s.indexOf(".", at + 2);
  return dot !== -1 && dot < s.length - 1;
}

// A code keeps its digits only, as many as a code may have.
function codeDigits(text) { return String(text === null || text === undefined ? "" : text).replace(/\D+/g, "").slice(0, CODE_MAX); }

// The fields of each step; the delete step asks for the password or the mailed code.
function stepFields(view) {
  switch (view.step) {
    case "signIn": return ["email", "password"];
    case "signUp": return ["fullName", "email", "newPassword", "agree", "news"];
    case "forgot": return ["email"];
    case "code": return ["code"];
    case "newPassword": return ["newPassword"];
    case "invite": return ["inviteLink"];
    case "terms": return ["termsAgree"];
    case "deleteAccount": return ["confirm", view.deleteCode ? "code" : "password"];
    default: return [];
  }
}

function fieldComplete(name, values) {
  const v = values[name];
  switch (name) {
    case "email": case "confirm": return looksLikeEmail(v);
    case "newPassword": return typeof v === "string" && v.length >= MIN_PASSWORD;
    case "code": return /^\d{6,10}$/.test(typeof v === "string" ? v : "");
    case "agree": case "termsAgree": return v === true;
    // The account takes no name as well as one: a new user is not held up by it.
    case "news": case "fullName": return true;
    default: return typeof v === "string" && v.trim() !== "";
  }
}

// The step's main button: every required field complete and nothing running.
function stepReady(view) {
  return !view.busy && stepFields(view).every((name) => fieldComplete(name, view.values));
}

const MAIN = {
  signIn: ["account-sign-in", "account-signing-in"],
  signUp: ["account-create", "account-creating"],
  forgot: ["account-send-code", "account-sending"],
  code: ["account-verify", "account-checking"],
  newPassword: ["account-save-sign-in", "account-saving"],
  invite: ["account-continue", "account-sending"],
  terms: ["account-continue", "account-saving"],
  deleteAccount: ["account-delete", "account-deleting"],
};
const TITLES = {
  signIn: ["account-sign-in-title", "account-sign-in-intro"], signUp: ["account-sign-up-title", "account-sign-up-intro"],
  forgot: ["account-forgot-title", "account-forgot-intro"], code: ["account-code-title", null],
  newPassword: ["account-new-password-title", null], invite: ["join-have-invite", "account-invite-intro"],
  terms: ["account-terms-title", "account-terms-intro"], deleteAccount: ["account-delete-title", "account-delete-intro"],
};
function mainLabel(view) {
  if (view.step === "code" && view.kind === "recovery") return view.busy ? "account-checking" : "account-continue";
  const [idle, busy] = MAIN[view.step] || ["account-continue", "account-checking"];
  return view.busy ? busy : idle;
}

function create(c) {
  const { state, change, t, plain, esc, invoke, I18n, prefs, render, reload } = c;
  const doc = () => window.document;

  function freshView(step) {
    return { open: false, step: step || "signIn", email: "", kind: "email", info: null, error: null, busy: false,
      values: { email: "", password: "", fullName: "", newPassword: "", agree: false, news: false, code: "", confirm: "", inviteLink: "", termsAgree: false },
      deleteFrom: null, accountFrom: null, inviteFrom: null, terms: null, deleteCode: false, signedIn: false };
  }
  // accountConfigured: null until account_state has answered, then whether this build has a backend.
  change((s) => { s.account = freshView(); s.accountPanel = null; s.accountConfigured = null; });
  const view = () => state.account;
  const unconfigured = () => state.accountConfigured === false;

  // What account_state answered, wherever it was asked.
  function heard(a) {
    if (!a || typeof a !== "object") return;
    change((s) => {
      if (typeof a.configured === "boolean") s.accountConfigured = a.configured;
      if (typeof a.signedIn === "boolean") s.account.signedIn = a.signedIn;
      if (typeof a.email === "string" || a.email === null) s.account.email = a.email || "";
    });
  }
  // Asked once, when nothing is known yet: a build without a backend stays so for the run,
  // and the later answers (the panel's, Settings') keep the rest up to date.
  let reading = null;
  function readState() {
    if (!reading) reading = invoke("account_state", {}, { quiet: true }).then((a) => { heard(a); render(); }, () => undefined);
    return reading;
  }

  function errorLine(err) { return plain(I18n.errorText(err)).replace(/^Error: /, ""); }

  // Another step: what was typed is carried, but passwords and the code stay behind.
  function go(step, extra) {
    change((s) => {
      const v = s.account;
      if (v.step !== step) Object.assign(v.values, { password: "", newPassword: "", code: "" });
      Object.assign(v, { step, error: null, info: null, busy: false }, extra || {});
    });
    render();
  }

  function close() { change((s) => { s.account.open = false; s.account.busy = false; }); render(); }

  // Signed in; the terms step first when the account service asks for updated terms.
  function signedIn(answer) {
    prefs.write(KNOWN, "1");
    if (answer && answer.next === "terms") {
      const terms = { termsVersion: answer.termsVersion || null, privacyVersion: answer.privacyVersion || null, eulaVersion: answer.eulaVersion || null };
      change((s) => { s.account.signedIn = true; s.account.email = email() || s.account.email; });
      go("terms", { terms });
      return;
    }
    finishSignIn();
  }
  function finishSignIn() {
    change((s) => {
      const v = s.account;
      Object.assign(v, { signedIn: true, open: false, busy: false, error: null, info: null, email: v.values.email.trim() || v.email });
      Object.assign(v.values, { password: "", newPassword: "", code: "" });
    });
    if (typeof window.loadSyncStatus === "function") window.loadSyncStatus(true);
    // An invite kept before signing in opens now.
    ask("accountSignedIn");
    // The name others see on shares and invites is the account's, once it is known.
    ask("adoptAccountName");
    render();
  }

  // One action at a time; a failure stays on the step with what was typed.
  function act(call, done) {
    if (view().busy) return Promise.resolve();
    change((s) => { s.account.busy = true; s.account.error = null; });
    render();
    return call().then((answer) => { change((s) => { s.account.busy = false; }); return done(answer); }, (err) => {
      change((s) => { s.account.busy = false; s.account.error = errorLine(err); });
      render();
    });
  }

  const email = () => view().values.email.trim();
  const actions = {
    signIn: () => act(() => invoke("account_sign_in", { email: email(), password: view().values.password }), (a) => {
      // A code of sign-in when too many wrong passwords were tried for the address, else of sign-up.
      if (a && a.next === "code" && a.kind === "email") go("code", { kind: "email", info: "account-password-needs-code", email: email() });
      else if (a && a.next === "code") go("code", { kind: "signup", info: "account-confirm-email-first", email: email() });
      else signedIn(a);
    }),
    signUp: () => act(() => invoke("account_sign_up", { email: email(), password: view().values.newPassword, fullName: view().values.fullName.trim(), marketing: view().values.news === true }), (a) => {
      if (a && a.next === "exists") go("signIn", { info: "account-exists" });
      else if (a && a.next === "signed_in") signedIn(a);
      else go("code", { kind: "signup", info: "account-sign-up-code-sent", email: email() });
    }),
    forgot: () => act(() => invoke("account_send_code", { email: email(), kind: "recovery" }),
      () => go("code", { kind: "recovery", info: "account-code-on-its-way", email: email() })),
    code: () => act(() => invoke("account_verify_code", { email: view().email || email(), code: view().values.code, kind: view().kind }), (a) => {
      if (a && a.next === "new_password") go("newPassword");
      else signedIn(a);
    }),
    newPassword: () => act(() => invoke("account_set_password", { password: view().values.newPassword }), (a) => signedIn(a)),
    invite: () => {
      const link = OrvaneShareRules.parseInviteLink(view().values.inviteLink);
      if (!link) { change((s) => { s.account.error = plain(t("join-not-a-link")); }); render(); return Promise.resolve(); }
      return act(() => invoke("share_pending_set", { inviteId: link.inviteId, secret: link.secret }),
        () => go(view().inviteFrom === "signUp" ? "signUp" : "signIn", { info: "account-invite-kept" }));
    },
    terms: () => act(() => invoke("account_accept_terms", view().terms || { termsVersion: null, privacyVersion: null, eulaVersion: null }), () => finishSignIn()),
    deleteAccount: () => {
      const v = view().values;
      const args = { confirm: v.confirm.trim(), password: view().deleteCode ? null : v.password, code: view().deleteCode ? v.code : null };
      return act(() => invoke("account_delete", args), () => {
        change((s) => { s.account.signedIn = false; s.account.values.email = ""; s.account.values.confirm = ""; s.account.email = ""; s.account.deleteCode = false; });
        go("signIn", { info: "account-deleted", deleteFrom: null });
      });
    },
  };

  // --- markup ---------------------------------------------------------------------------

  function field(name, labelId, type, extra) {
    const v = view();
    const id = "account-f-" + name;
    const on = `data-account-field="${name}"`;
    const input = `<input type="${type}" class="fluent-text" id="${id}" value="${esc(v.values[name] || "")}"${extra || ""}${v.busy ? " disabled" : ""} ${on}>`;
    const reveal = type === "password" ? `<button type="button" class="button subtle" aria-label="${esc(plain(t("control-password-show")))}" data-on-click="togglePasswordReveal('${id}', this)">${esc(t("control-password-show"))}</button>` : "";
    return `<div class="account-field"><label for="${id}">${esc(t(labelId))}</label><div class="account-input">${input}${reveal}</div></div>`;
  }
  function check(name, labelId) {
    const v = view();
    return `<label class="account-check"><input type="checkbox" id="account-f-${name}"${v.values[name] ? " checked" : ""}${v.busy ? " disabled" : ""} data-account-check="${name}"> <span>${esc(t(labelId))}</span></label>`;
  }
  function link(labelId, action, id) {
    return `<button type="button" class="button link" id="${id}"${view().busy ? " disabled" : ""} ${actAttr(action)}>${esc(t(labelId))}</button>`;
  }
  // A button's action, read by this file's own listener: "name" or "name:argument".
  function actAttr(action) { const [name, arg] = action.split(":"); return `data-account-act="${name}"${arg !== undefined ? ` data-account-arg="${arg}"` : ""}`; }
  function legalLinks() {
    const foreign = !/^en\b/.test(String(I18n.uiLocale || "en"));
    const one = (page, id) => {
      const name = plain(t(id));
      const label = foreign ? t("legal-in-english", { name }) : t(id);
      return `<button type="button" class="button link" id="account-legal-${page}" ${actAttr("openPage:" + page)}>${esc(label)}</button>`;
    };
    return `<div class="account-legal">${one("terms", "legal-terms-short")}${one("eula", "legal-eula-short")}${one("privacy", "legal-privacy-short")}</div>`;
  }

  function stepBody(v) {
    const emailReady = looksLikeEmail(v.values.email) && !v.busy;
    const emailBox = () => field("email", "account-email", "email", ` autocomplete="email" spellcheck="false"`);
    switch (v.step) {
      case "signIn":
        return emailBox() + field("password", "account-password", "password", ` autocomplete="current-password"`) +
          `<div class="account-links">${link("account-forgot", "go:forgot", "account-go-forgot")}` +
          `<button type="button" class="button subtle" id="account-email-code"${emailReady ? "" : " disabled"} ${actAttr("emailCode")}>${esc(t("account-email-code"))}</button></div>`;
      case "signUp":
        return field("fullName", "account-full-name", "text", ` autocomplete="name" maxlength="${NAME_MAX}"`) + emailBox() +
          field("newPassword", "account-password", "password", ` autocomplete="new-password" aria-describedby="account-password-hint"`) +
          `<p class="caption" id="account-password-hint">${esc(t("account-password-hint"))}</p>` +
          check("agree", "account-agree") + legalLinks() + check("news", "account-news");
      case "forgot":
        return emailBox() + `<div class="account-links">${link("account-back-to-sign-in", "go:signIn", "account-go-sign-in")}</div>`;
      case "code":
        return field("code", "account-code-label", "text", ` inputmode="numeric" autocomplete="one-time-code" maxlength="${CODE_MAX + 20}" placeholder="123456" dir="ltr"`) +
          `<div class="account-links">${link("account-resend", "resend", "account-resend")}${link("account-back", "go:signIn", "account-code-back")}</div>`;
      case "invite":
        return field("inviteLink", "join-paste-label", "text", ` autocomplete="off" spellcheck="false" dir="ltr"`) +
          `<div class="account-links">${link("account-back", "go:" + (v.inviteFrom === "signUp" ? "signUp" : "signIn"), "account-invite-back")}</div>`;
      case "terms":
        return legalLinks() + check("termsAgree", "account-terms-agree") +
          `<div class="account-links">${link("account-sign-out", "termsSignOut", "account-terms-sign-out")}</div>`;
      case "newPassword":
        return field("newPassword", "account-new-password", "password", ` autocomplete="new-password" aria-describedby="account-password-hint"`) +
          `<p class="caption" id="account-password-hint">${esc(t("account-password-hint"))}</p>`;
      case "deleteAccount":
        return `<ul class="account-delete-what"><li>${esc(t("account-delete-what-account"))}</li><li>${esc(t("account-delete-what-tasks"))}</li></ul>` +
          field("confirm", "account-delete-confirm-label", "email", ` autocomplete="off" spellcheck="false"`) +
          (v.deleteCode ? field("code", "account-code-label", "text", ` inputmode="numeric" autocomplete="one-time-code" placeholder="123456" dir="ltr"`)
            : field("password", "account-password", "password", ` autocomplete="current-password"`)) +
          `<div class="account-links">${v.deleteCode ? link("account-delete-use-password", "deleteProof:password", "account-delete-proof")
            : `<button type="button" class="button link" id="account-delete-proof"${looksLikeEmail(v.values.confirm) && !v.busy ? "" : " disabled"} ${actAttr("deleteProof:code")}>${esc(t("account-delete-use-code"))}</button>`}` +
          `${link("account-back", "back", "account-delete-back")}</div>`;
      default: return "";
    }
  }

  function footer(v) {
    const back = v.accountFrom === "app" ? link("account-back", "back", "account-close") : "";
    const invite = link("account-use-invite", "invite:" + v.step, "account-go-invite");
    if (v.step === "signIn") return `<p class="account-footer">${esc(t("account-new-to-orvane"))} ${link("account-create-link", "go:signUp", "account-go-sign-up")}</p><p class="account-footer">${invite}</p>${back}`;
    if (v.step === "signUp") return `<p class="account-footer">${esc(t("account-have-account"))} ${link("account-sign-in-link", "go:signIn", "account-go-sign-in")}</p><p class="account-footer">${invite}</p>${back}`;
    return "";
  }

  function renderScreen() {
    const v = view();
    if (!v || !v.open) return "";
    const [title, intro] = TITLES[v.step] || TITLES.signIn;
    const info = v.info ? `<div class="info-bar is-info" role="status" id="account-info">${esc(t(v.info, { email: v.email }))}</div>`
      : (v.step === "code" ? `<div class="info-bar is-info" role="status" id="account-info">${esc(t("account-code-sent", { email: v.email }))}</div>` : "");
    const error = v.error ? `<div class="info-bar is-error" role="alert" id="account-error">${esc(v.error)}</div>` : "";
    const ready = stepReady(v);
    const main = `<button type="submit" class="button ${v.step === "deleteAccount" ? "danger" : "accent"}" id="account-main"${ready ? "" : " disabled"}${v.busy ? ` aria-busy="true"` : ""}>` +
      `${v.busy ? `<span class="spinner" aria-hidden="true"></span>` : ""}${esc(t(mainLabel(v)))}</button>`;
    const wall = ["sync", "share", "private", "optional"].map((k) => `<li>${esc(t("account-wall-" + k))}</li>`).join("");
    return `<div class="smoke account-screen" data-dialog-layer="1"><div class="account-screen-box" role="dialog" aria-modal="true" aria-labelledby="account-screen-label">` +
      `<span id="account-screen-label" hidden>${esc(t("account-screen-label"))}</span>` +
      `<aside class="account-wall" aria-hidden="true"><div class="account-wordmark">Orvane</div>` +
      `${sampleTodayCard(esc(t("horizon-today")))}<ul>${wall}</ul></aside>` +
      `<form class="account-form" id="account-form" data-step="${v.step}" data-account-form="1">` +
      `<h1 id="account-title">${esc(t(title))}</h1>${intro ? `<p class="account-intro">${esc(t(intro))}</p>` : ""}` +
      info + error + stepBody(v) + `<div class="account-actions">${main}</div>${footer(v)}</form></div></div>`;
  }

  // --- the Account panel -------------------------------------------------------------------------

  function renderPanel() {
    const p = state.accountPanel;
    if (!p) return "";
    let body;
    if (p.loading) body = `<div class="account-panel-loading" role="status"><span class="spinner" aria-hidden="true"></span>${esc(t("account-checking-account"))}</div>`;
    else if (unconfigured()) body = `<div class="info-bar is-info" role="status" id="account-panel-unconfigured">${esc(t("error-account-not-configured"))}</div>`;
    else if (!p.signedIn) {
      body = `<div class="settings-card"><div class="settings-card-text">${esc(t("account-optional"))}</div>` +
        `<div class="settings-card-control"><button type="button" class="button accent" id="account-panel-sign-in"${p.busy ? " disabled" : ""} ${actAttr("panelSignIn")}>${esc(t("account-sign-in"))}</button></div></div>`;
    } else {
      const version = p.version ? `<div class="settings-card" id="account-panel-version"><div class="settings-card-text"><div class="settings-card-title">${esc(t("account-version", { version: p.version }))}</div>` +
        `<div class="settings-card-description">${esc(t(p.updates ? "account-updates-auto" : "account-updates-installer"))}</div></div>` +
        (p.updates && typeof window.checkForUpdates === "function" ? `<div class="settings-card-control"><button type="button" class="button" id="account-panel-updates" ${actAttr("panelUpdates")}>${esc(t("account-check-updates"))}</button></div>` : "") + `</div>` : "";
      body = `<div class="settings-card"><div class="settings-card-text"><div class="settings-card-title">${esc(t("account-signed-in-as-label"))}</div>` +
        `<div class="settings-card-description" id="account-panel-email">${esc(p.email || "")}</div></div></div>` + version +
        `<div class="settings-card"><div class="settings-card-text"><div class="settings-card-title">${esc(t("account-delete"))}</div><div class="settings-card-description">${esc(t("account-delete-more"))}</div></div>` +
        `<div class="settings-card-control"><button type="button" class="button danger" id="account-panel-delete"${p.busy ? " disabled" : ""} ${actAttr("panelDelete")}>${esc(t("account-delete"))}</button></div></div>` +
        legalLinks();
    }
    const error = p.error ? `<div class="info-bar is-error" role="alert" id="account-panel-error">${esc(p.error)}</div>` : "";
    const signOut = p.signedIn && !p.loading && !unconfigured() ? `<button type="button" class="button" id="account-panel-sign-out"${p.busy ? " disabled" : ""} ${actAttr("panelSignOut")}>${esc(t(p.busy === "signOut" ? "account-signing-out" : "account-sign-out"))}</button>` : "";
    return `<div class="smoke account-panel-smoke" data-dialog-layer="1" ${actAttr("panelBackdrop")}><div class="dialog dialog-large account-panel" role="dialog" aria-modal="true" aria-labelledby="account-panel-title" id="account-panel">` +
      `<h2 id="account-panel-title">${esc(t("account-panel-title"))}</h2>${error}${body}` +
      `<div class="dialog-actions">${signOut}<button type="button" class="button" id="account-panel-close"${p.busy ? " disabled" : ""} ${actAttr("panelClose")}>${esc(t("account-close"))}</button></div></div></div>`;
  }

  let panelReturn = null;
  function openPanel() {
    panelReturn = doc().activeElement;
    change((s) => { s.accountPanel = { loading: true, signedIn: false, email: "", version: null, updates: false, busy: null, error: null }; });
    render();
    return Promise.all([invoke("account_state", {}, { quiet: true }).then((a) => a, (err) => ({ failed: err })),
      invoke("update_status", {}, { quiet: true }).then((u) => u, () => null)]).then(([a, u]) => {
      if (!state.accountPanel) return;
      change((s) => {
        const p = s.accountPanel;
        p.loading = false;
        if (a && a.failed) p.error = errorLine(a.failed);
        p.signedIn = Boolean(a && a.signedIn === true);
        p.email = a && typeof a.email === "string" ? a.email : "";
        s.account.signedIn = p.signedIn;
        s.account.email = p.email;
        if (a && typeof a.configured === "boolean") s.accountConfigured = a.configured;
        p.version = u && typeof u.current === "string" ? u.current : null;
        p.updates = Boolean(u && u.enabled === true);
      });
      render();
    });
  }
  function closePanel() {
    if (!state.accountPanel) return;
    change((s) => { s.accountPanel = null; });
    render();
    const back = panelReturn;
    panelReturn = null;
    if (back && typeof back.focus === "function" && doc().contains && doc().contains(back)) back.focus({ preventScroll: true });
  }

  function openAt(step, from) {
    change((s) => {
      const v = s.account;
      Object.assign(v, { open: true, error: null, info: null, busy: false, accountFrom: null, deleteFrom: null, deleteCode: false });
      if (step === "deleteAccount") { v.deleteFrom = from; v.values.confirm = ""; } else v.accountFrom = from;
      if (v.step !== step) Object.assign(v.values, { password: "", newPassword: "", code: "" });
      v.step = step;
    }, () => { const first = doc().querySelector && doc().querySelector("#account-form input"); if (first) first.focus(); });
    render();
  }
  // Without a backend no form can work: the panel says why instead.
  const openSignIn = () => (unconfigured() ? openPanel() : openAt(prefs.read(KNOWN) === "1" ? "signIn" : "signUp", "app"));
  const openDelete = () => (unconfigured() ? openPanel() : openAt("deleteAccount", "app"));

  // Only the main button and the buttons that need an address follow typing, without a redraw.
  function refreshButtons() {
    const v = view();
    const set = (id, on) => { const el = doc().getElementById(id); if (el) el.disabled = !on; };
    set("account-main", stepReady(v));
    set("account-email-code", looksLikeEmail(v.values.email) && !v.busy);
    if (!v.deleteCode) set("account-delete-proof", looksLikeEmail(v.values.confirm) && !v.busy);
  }

  function input(name, value) {
    if (!Object.prototype.hasOwnProperty.call(view().values, name)) return;
    if (name === "agree" || name === "news" || name === "termsAgree") {
      change((s) => { s.account.values[name] = value === true; });
      refreshButtons();
      return;
    }
    let text = typeof value === "string" ? value : "";
    if (name === "code") {
      text = codeDigits(text);
      const el = doc().getElementById("account-f-code");
      if (el && el.value !== text) el.value = text;
    }
    if (name === "fullName") text = text.slice(0, NAME_MAX);
    change((s) => { s.account.values[name] = text; });
    refreshButtons();
  }

  const acts = {
    submit() {
      const v = view();
      if (!v.open || v.busy || !stepReady(v)) return Promise.resolve();
      return (actions[v.step] || (() => Promise.resolve()))();
    },
    go(step) { if (!view().busy && ["signIn", "signUp", "forgot"].includes(step)) go(step); },
    invite(from) { if (!view().busy) go("invite", { inviteFrom: from === "signUp" ? "signUp" : "signIn" }); },
    termsSignOut() {
      return act(() => invoke("account_sign_out", {}), () => {
        change((s) => { s.account.signedIn = false; s.account.email = ""; s.account.terms = null; });
        go("signIn");
      });
    },
    emailCode() {
      if (!email()) { change((s) => { s.account.error = plain(t("account-type-email-first")); }); render(); return Promise.resolve(); }
      return act(() => invoke("account_send_code", { email: email(), kind: "email" }),
        () => go("code", { kind: "email", info: "account-code-on-its-way", email: email() }));
    },
    resend() {
      const v = view();
      return act(() => invoke("account_send_code", { email: v.email || email(), kind: v.kind }), () => { change((s) => { s.account.info = "account-new-code"; }); render(); });
    },
    deleteProof(kind) {
      const v = view();
      if (v.busy) return Promise.resolve();
      if (kind !== "code") { change((s) => { s.account.deleteCode = false; s.account.values.code = ""; s.account.info = null; }); render(); return Promise.resolve(); }
      return act(() => invoke("account_send_code", { email: v.values.confirm.trim(), kind: "email" }), () => {
        change((s) => { s.account.deleteCode = true; s.account.values.password = ""; s.account.info = "account-delete-code-sent"; });
        render();
      });
    },
    back() {
      const v = view();
      if (v.busy) return;
      if (v.step === "deleteAccount" && v.deleteFrom !== "app") { go("signIn"); return; }
      close();
    },
    openPage(page) {
      if (!["terms", "eula", "privacy"].includes(page)) return Promise.resolve();
      return invoke("account_open_page", { page }, { quiet: true }).catch(() => undefined);
    },
    panelClose() { if (!(state.accountPanel && state.accountPanel.busy)) closePanel(); },
    panelBackdrop(_arg, target) { if (target && target.classList && target.classList.contains("account-panel-smoke")) acts.panelClose(); },
    panelSignIn() { closePanel(); openSignIn(); },
    panelDelete() { closePanel(); openDelete(); },
    panelUpdates() { closePanel(); if (typeof window.checkForUpdates === "function") window.checkForUpdates(); },
    panelSignOut() {
      const p = state.accountPanel;
      if (!p || p.busy) return Promise.resolve();
      change((s) => { s.accountPanel.busy = "signOut"; s.accountPanel.error = null; });
      render();
      // Nothing of the account stays in memory: the whole page starts again.
      return invoke("account_sign_out", {}).then(() => reload(), (err) => {
        change((s) => { if (s.accountPanel) { s.accountPanel.busy = null; s.accountPanel.error = errorLine(err); } });
        render();
      });
    },
  };
  function run(name, arg, target) { return Object.prototype.hasOwnProperty.call(acts, name) ? acts[name](arg, target) : undefined; }

  // The screen's own listeners: its markup names no page handler.
  function listen(root) {
    const closest = (el, sel) => (el && typeof el.closest === "function" ? el.closest(sel) : null);
    root.addEventListener("click", (e) => {
      const el = closest(e.target, "[data-account-act]");
      if (!el || el.disabled) return;
      run(el.getAttribute("data-account-act"), el.getAttribute("data-account-arg") || undefined, e.target);
    });
    const typed = (e) => {
      const el = e.target;
      if (!el || typeof el.getAttribute !== "function") return;
      const field = el.getAttribute("data-account-field");
      if (field) input(field, el.value);
      const box = el.getAttribute("data-account-check");
      if (box && e.type === "change") input(box, el.checked === true);
    };
    for (const type of ["input", "change", "focusout"]) root.addEventListener(type, typed);
    root.addEventListener("submit", (e) => {
      if (!e.target || typeof e.target.getAttribute !== "function" || !e.target.getAttribute("data-account-form")) return;
      e.preventDefault();
      run("submit");
    });
    // Escape closes the panel and goes no further.
    window.addEventListener("keydown", (e) => {
      if (e.key !== "Escape" || !state.accountPanel || view().open) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      acts.panelClose();
    }, true);
  }

  const api = {
    openPanel, openSignIn, openDelete, readState,
    dropPanel: () => { change((s) => { s.accountPanel = null; }); },
    // False only once account_state said this build has no backend.
    get configured() { return !unconfigured(); },
    get signedIn() { return Boolean(view().signedIn); },
    get email() { return view().signedIn ? view().email || "" : ""; },
  };
  return { api, heard, input, run, listen, renderScreen, renderPanel };
}

const A = OrvaneApp;
const account = create({
  state: A.state, change: A.change, t: A.t, plain: A.plain, esc: OrvaneViews.esc, invoke: A.invokeBackend, I18n: A.I18n, prefs: A.Prefs,
  render: () => OrvaneRender.redraw(), reload: () => window.location.reload(),
});
OrvaneScreens.addDialog(() => account.renderPanel() + account.renderScreen());
account.listen(window.document);
OrvaneActions.register({ "OrvaneAccount.openPanel": () => account.api.openPanel(), "OrvaneAccount.openDelete": () => account.api.openDelete() });
provide("accountStateRead", (answer) => account.heard(answer));
// The page's modules import it; the browser tests drive the screens through the window.
export const OrvaneAccount = account.api;
window.OrvaneAccount = OrvaneAccount;

export const OrvaneAccountScreen = Object.freeze({ looksLikeEmail, codeDigits, stepFields, stepReady, fieldComplete, mainLabel, MIN_PASSWORD, controller: account });
