// The account screen and panel on the whole page under a fake program: the
// form's checks, where each answer of the account commands leads, the error
// texts, one request per action, and signing out reloading the page.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const vm = require("node:vm");
const { openedPage, plain } = require("./harness.js");

const unmark = (html) => String(html).replace(/[\u2068\u2069]/g, "");

async function page(handlers) {
  const o = await openedPage({ handlers });
  const S = o.p.window.OrvaneAccountScreen;
  const c = S.controller;
  const sees = (re, what) => assert.ok(re.test(unmark(o.app.innerHTML)), what || String(re));
  const type = async (fields) => { for (const [k, v] of Object.entries(fields)) c.input(k, v); await o.clock.advance(0); };
  const press = async (name, arg) => { const r = c.run(name, arg); await o.clock.advance(50); return r; };
  return Object.assign(o, { sees, S, c, type, press, view: () => o.state.account, html: () => unmark(o.app.innerHTML) });
}

test("an address, a code and each step's fields are checked as typed", async () => {
  const { S } = await page({});
  const emails = [
    ["ada@example.org", true], ["a@b.co", true], ["ada@example", false], ["ada@.org", false], ["ada@example.", false],
    ["@example.org", false], ["ada@@example.org", false], ["a@b@c.org", false], ["ada @example.org", false], ["", false],
    ["ada@e.x.org", true],
  ];
  for (const [text, ok] of emails) assert.equal(S.looksLikeEmail(text), ok, text);
  const codes = [["123 456", "123456"], ["12-34-56-78", "12345678"], ["abc", ""], ["1234567890123", "1234567890"]];
  for (const [typed, kept] of codes) assert.equal(S.codeDigits(typed), kept, typed);
  const good = { email: "ada@example.org", password: "x", fullName: "Ada", newPassword: "12345678", agree: true, news: false, code: "123456", confirm: "ada@example.org" };
  const steps = [
    ["signIn", {}, true], ["signIn", { email: "ada@example" }, false], ["signIn", { password: "" }, false],
    ["signUp", {}, true], ["signUp", { agree: false }, false], ["signUp", { newPassword: "1234567" }, false], ["signUp", { fullName: " " }, true],
    ["forgot", { password: "" }, true], ["code", { code: "12345" }, false], ["code", { code: "1234567890" }, true],
    ["newPassword", { newPassword: "short" }, false], ["deleteAccount", {}, true], ["deleteAccount", { confirm: "ada" }, false],
    ["deleteAccount", { password: "" }, false], ["deleteAccount", { password: "", code: "123456" }, true, true],
  ];
  for (const [step, change, ready, deleteCode] of steps) {
    const view = { step, busy: false, deleteCode: Boolean(deleteCode), values: Object.assign({}, good, change) };
    assert.equal(S.stepReady(view), ready, `${step} ${JSON.stringify(change)}`);
    assert.equal(S.stepReady(Object.assign({}, view, { busy: true })), false, "nothing while an action runs");
  }
});

test("each answer of the account commands leads to its step and notice", async () => {
  const cases = [
    { name: "unconfirmed sign-in", step: "signIn", fields: { email: "ada@example.org", password: "pw" }, handlers: { account_sign_in: () => ({ next: "code", kind: "signup" }) },
      cmd: "account_sign_in", args: { email: "ada@example.org", password: "pw" }, to: "code", kind: "signup", notice: /Confirm your email first: we sent a code to ada@example\.org\./ },
    { name: "too many wrong passwords for the address", step: "signIn", fields: { email: "ada@example.org", password: "pw" }, handlers: { account_sign_in: () => ({ next: "code", kind: "email" }) },
      cmd: "account_sign_in", args: { email: "ada@example.org", password: "pw" }, to: "code", kind: "email", notice: /signing in now takes a code as well: we sent one to ada@example\.org\./ },
    { name: "address already has an account", step: "signUp", fields: { fullName: "Ada", email: "ada@example.org", newPassword: "long enough", agree: true },
      handlers: { account_sign_up: () => ({ next: "exists" }) }, cmd: "account_sign_up", args: { email: "ada@example.org", password: "long enough", fullName: "Ada", marketing: false },
      to: "signIn", notice: /There’s already an account for that email/ },
    { name: "new account, code mailed", step: "signUp", fields: { fullName: "Ada", email: "ada@example.org", newPassword: "long enough", agree: true, news: true },
      handlers: { account_sign_up: () => ({ next: "code" }) }, cmd: "account_sign_up", args: { email: "ada@example.org", password: "long enough", fullName: "Ada", marketing: true },
      to: "code", kind: "signup", notice: /Check your email: we sent a code to ada@example\.org/ },
    { name: "password reset", step: "forgot", fields: { email: "ada@example.org" }, handlers: { account_send_code: () => null },
      cmd: "account_send_code", args: { email: "ada@example.org", kind: "recovery" }, to: "code", kind: "recovery", notice: /A code is on its way to ada@example\.org/ },
  ];
  for (const c of cases) {
    const o = await page(c.handlers);
    o.S.controller.api.openSignIn();
    o.c.run("go", c.step);
    await o.type(c.fields);
    await o.press("submit");
    assert.deepEqual(plain(o.sent(c.cmd).map((x) => x.args)), [c.args], c.name);
    assert.equal(o.view().step, c.to, c.name);
    if (c.kind) assert.equal(o.view().kind, c.kind, c.name);
    assert.match(o.html(), c.notice, c.name);
    o.sees(/class="smoke account-screen"/, c.name);
  }
});

test("a verified code signs in: the screen closes, the computer remembers the account and takes its name; a reset code asks for a new password", async () => {
  let signed = false;
  const o = await page({ account_send_code: () => null, account_verify_code: (a) => ({ next: a.kind === "recovery" ? "new_password" : "signed_in" }),
    account_set_password: () => { signed = true; return null; }, account_first_name: () => (signed ? "Ada" : null) });
  await o.clock.advance(50);
  assert.equal(o.state.settings.user_display_name, "You", "signed out, the page's load finds no name");
  o.c.api.openSignIn();
  o.c.run("go", "forgot");
  await o.type({ email: "ada@example.org" });
  await o.press("submit");
  // The server mails six digits: so many the field shows.
  o.sees(/id="account-f-code"[^>]*placeholder="123456"/);
  await o.type({ code: "12 34-56 78" });
  assert.equal(o.view().values.code, "12345678", "only the digits are kept");
  o.sees(/id="account-main"[^>]*>Continue</);
  await o.press("submit");
  assert.equal(o.view().step, "newPassword");
  assert.equal(o.view().values.code, "", "the code does not outlive its step");
  await o.type({ newPassword: "a new one!" });
  await o.press("submit");
  assert.deepEqual(plain(o.sent("account_set_password")[0].args), { password: "a new one!" });
  assert.equal(o.view().open, false);
  assert.equal(o.view().signedIn, true);
  assert.equal(o.p.storage.get("orvane-account-known"), "1");
  assert.ok(!/account-screen/.test(o.html()), "account-screen/");
  await o.clock.advance(50);
  assert.equal(o.state.settings.user_display_name, "Ada", "the name shares and invites carry");
});

test("failures stay on the step as text, typed values kept, and a double press sends one request", async () => {
  const errors = [
    ['{"code":"SIGN_IN_WRONG_PASSWORD"}', "That email and password don't match. Check them, or sign in with a code instead."],
    ['{"code":"ACCOUNT_UNREACHABLE","args":{"status":503}}', "Orvane couldn't reach your account (503). Check your connection and try again."],
    ["Error: the service said no", "the service said no"],
  ];
  for (const [err, text] of errors) {
    let answer;
    const o = await page({ account_sign_in: () => new Promise((resolve, reject) => { answer = () => reject(err); }) });
    o.c.api.openSignIn();
    o.c.run("go", "signIn");
    await o.type({ email: "ada@example.org", password: "secret pw" });
    o.c.run("submit");
    o.c.run("submit");
    await o.clock.advance(30);
    o.sees(/aria-busy="true"[^>]*><span class="spinner" aria-hidden="true"><\/span>Signing in…</);
    assert.equal(o.sent("account_sign_in").length, 1, "one request");
    answer();
    await o.clock.advance(50);
    assert.equal(o.view().step, "signIn");
    assert.equal(o.view().error, text);
    o.sees(/role="alert" id="account-error">/);
    assert.equal(o.view().values.password, "secret pw", "the password survives a redraw of the same step");
    o.sees(/id="account-f-email" value="ada@example\.org"/);
  }
});

test("deleting the account: by password or by a mailed code, then signed out on Sign in", async () => {
  const o = await page({ account_send_code: () => null, account_delete: () => null });
  o.c.api.openDelete();
  await o.clock.advance(50);
  o.sees(/Delete your account/);
  o.sees(/class="button danger" id="account-main" disabled/);
  await o.type({ confirm: "ada@example.org" });
  await o.press("deleteProof", "code");
  assert.deepEqual(plain(o.sent("account_send_code")[0].args), { email: "ada@example.org", kind: "email" });
  o.sees(/A code is on its way to your email\./);
  await o.type({ code: "654321" });
  await o.press("submit");
  assert.deepEqual(plain(o.sent("account_delete")[0].args), { confirm: "ada@example.org", password: null, code: "654321" });
  assert.equal(o.view().step, "signIn");
  o.sees(/Your account was deleted\./);
  assert.equal(o.view().signedIn, false);
  assert.equal(o.view().values.confirm, "");
});

test("the Account panel shows the address as text and signing out reloads the page", async () => {
  let reloaded = 0;
  const o = await page({
    account_state: () => ({ signedIn: true, email: "<b>ada</b>@example.org" }),
    update_status: () => ({ current: "1.4.2", enabled: false }),
    account_sign_out: () => null,
  });
  o.p.window.location = { reload: () => { reloaded += 1; } };
  o.c.api.openPanel();
  await o.clock.advance(50);
  const html = o.html();
  assert.match(html, /id="account-panel-email">&lt;b&gt;ada&lt;\/b&gt;@example\.org</);
  assert.match(html, /Version 1\.4\.2/);
  assert.match(html, /Updates come with your system’s installer\./);
  assert.equal(o.c.api.email, "<b>ada</b>@example.org");
  await o.press("panelSignOut");
  assert.equal(o.sent("account_sign_out").length, 1);
  assert.equal(reloaded, 1);
  const out = await page({ account_state: () => ({ signedIn: false, email: "" }), update_status: () => { throw "nope"; } });
  out.c.api.openPanel();
  await out.clock.advance(50);
  assert.match(out.html(), /An account is optional/);
  assert.doesNotMatch(out.html(), /account-panel-version|account-panel-sign-out/);
  await out.press("panelSignIn");
  assert.equal(out.state.accountPanel, null);
  assert.equal(out.view().open, true);
  assert.equal(out.view().step, "signUp", "a computer that never had an account starts on Create account");
});

test("an invite kept on the account screen opens once signed in; updated terms are accepted before the screen closes", async () => {
  const ID = "0c2d4e6f-1111-4222-8333-444455556666";
  const SECRET = "abcDEF0123456789_-xyzQ";
  const kept = [];
  const o = await page({
    share_pending_set: (a) => { kept.push(a); return null; },
    share_pending_get: () => (kept.length ? { invite_id: kept[0].inviteId, secret: kept[0].secret } : null),
    share_invites_for_me: () => [], share_peek: () => ({ ok: true, inviter_name: "Grace", role: "collaborator" }),
    account_sign_in: () => ({ next: "terms", termsVersion: "2027-01-01", privacyVersion: "2027-01-01" }),
    account_accept_terms: () => null, account_sign_out: () => null,
  });
  o.p.window.OrvaneAccount.openSignIn();
  await o.clock.advance(50);
  await o.press("invite", "signIn");
  assert.equal(o.view().step, "invite");
  await o.type({ inviteLink: "not one" });
  await o.press("submit");
  o.sees(/id="account-error">That isn’t an invite link\./);
  assert.equal(kept.length, 0);
  await o.type({ inviteLink: `Here: https://orvane.app/orvane/join/${ID.toUpperCase()}#${SECRET}` });
  await o.press("submit");
  assert.deepEqual(plain(kept), [{ inviteId: ID, secret: SECRET }]);
  assert.equal(o.view().step, "signIn");
  o.sees(/Invite kept\. Sign in or create your account to join\./);
  await o.type({ email: "ada@example.org", password: "pw" });
  await o.press("submit");
  assert.equal(o.view().step, "terms", "the service asked for the updated terms");
  assert.equal(o.S.stepReady(o.view()), false, "the box must be ticked");
  assert.equal(o.state.join, undefined, "no invite opens before the terms");
  await o.type({ termsAgree: true });
  await o.press("submit");
  assert.deepEqual(plain(o.sent("account_accept_terms")[0].args), { termsVersion: "2027-01-01", privacyVersion: "2027-01-01", eulaVersion: null });
  assert.equal(o.view().open, false);
  await o.clock.advance(100);
  assert.equal(o.state.join.inviteId, ID, "the kept invite opens its join screen");
  assert.match(o.html(), /Grace invited you to a list\./);
});

test("the decorative panel's sample Today card loops through four scenes and keeps its place when the form is drawn again", async () => {
  const o = await page({});
  o.c.api.openSignIn();
  await o.clock.advance(50);
  const delays = () => [...o.html().matchAll(/data-scene="(\d)" style="animation-delay: (-?\d+)ms"/g)].map((m) => Number(m[2]));
  assert.match(o.html(), /<aside class="account-wall" aria-hidden="true">[\s\S]*class="account-sample-title">Today</);
  const first = delays();
  assert.equal(first.length, 4);
  assert.deepEqual(first.map((d, i) => d - first[0]), [0, 3000, 6000, 9000], "each scene a quarter of the loop after the last");
  assert.equal([...o.html().matchAll(/account-sample-row is-ticked/g)].length, 0 + 1 + 2 + 2, "the scenes tick their rows off one by one");
  await o.clock.advance(950);
  o.c.run("go", "forgot");
  await o.clock.advance(50);
  assert.deepEqual(delays(), first.map((d) => d - 1000), "the next step, drawn a second later, starts the scenes a second further on");
});

test("Sign out on the updated-terms step goes back to Sign in", async () => {
  const o = await page({ account_sign_in: () => ({ next: "terms" }), account_sign_out: () => null });
  o.p.window.OrvaneAccount.openSignIn();
  await o.clock.advance(50);
  await o.press("go", "signIn");
  await o.type({ email: "ada@example.org", password: "pw" });
  await o.press("submit");
  assert.equal(o.view().step, "terms");
  await o.press("termsSignOut");
  assert.equal(o.sent("account_sign_out").length, 1);
  assert.equal(o.view().step, "signIn");
  assert.equal(o.p.window.OrvaneAccount.signedIn, false);
});

test("a build without a backend says so up front: the panel, every way to the form, Settings and a join link offer nothing that needs an account", async () => {
  const NOT_SET_UP = /Accounts aren’t set up in this version of Orvane\./;
  const o = await page({ account_state: () => ({ signedIn: false, configured: false, email: null }), update_status: () => ({ current: "1.0.0", enabled: true }),
    share_pending_set: () => null, share_peek: () => { throw "signed_out"; } });
  for (const open of ["openPanel", "openSignIn", "openDelete"]) {
    o.c.api[open]();
    await o.clock.advance(50);
    o.sees(/id="account-panel-unconfigured"[^>]*>Accounts aren’t set up/, open);
    assert.doesNotMatch(o.html(), /id="account-panel-sign-in"|id="account-panel-sign-out"|id="account-form"/, open);
    assert.equal(o.view().open, false, open);
    await o.press("panelClose");
  }
  assert.equal(o.c.api.configured, false);
  o.p.window.openSettings();
  await o.clock.advance(100);
  const card = /id="settings-account-card">[\s\S]*?class="settings-card-control">[\s\S]*?<\/div>/.exec(o.html())[0];
  assert.match(card, NOT_SET_UP);
  assert.doesNotMatch(card, /<button/, "no Open, Sign out or Delete account");
  o.p.window.openSettingsSub("about");
  await o.clock.advance(100);
  assert.doesNotMatch(o.html(), /checkForUpdates\(\)/, "no update check, which would only ask to sign in");
  o.p.emit("open-link", "orvane-todo://join/0C2D4E6F-1111-4222-8333-444455556666#abcDEF0123456789_-xyzQ");
  await o.clock.advance(300);
  assert.match(o.html(), /id="join-error">Accounts aren’t set up in this version of Orvane\./);
  assert.doesNotMatch(o.html(), /Sign in to join this list/);
});

// The page's modules import the account; the window's name is only the tests' handle.
test("Settings' account card offers Sign out only while signed in, and Delete account opens its step", async () => {
  for (const signedIn of [false, true]) {
    const o = await page({ account_state: () => ({ signedIn, configured: true, email: signedIn ? "ada@example.org" : null }) });
    vm.runInContext("delete window.OrvaneAccount", o.p.window);
    o.p.window.openSettings();
    await o.clock.advance(100);
    const card = /id="settings-account-card">[\s\S]*?class="settings-card-control">[\s\S]*?<\/div>/.exec(o.html())[0];
    assert.equal(/id="settings-account-sign-out"/.test(card), signedIn, `signed in: ${signedIn}`);
    assert.match(card, /id="settings-account-open"[\s\S]*id="settings-account-delete"/);
    o.p.window.openAccountDelete();
    await o.clock.advance(50);
    assert.equal(o.view().open && o.view().step, "deleteAccount", `signed in: ${signedIn}`);
  }
});
