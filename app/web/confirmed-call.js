// A sensitive command run first as it is, then, when the program asks who
// it is, again with the passcode the user types. The passcode is only ever
// an argument of that one call.
import { OrvaneBridge } from "./bridge.js";
import { t } from "./i18n.js";

// call(extra) runs the command with `extra` merged into its arguments.
// Resolves { done: true, value } or { done: false } when the prompt closed.
export function confirmedCall(title, submitLabel, call) {
  return call({}).then((value) => ({ done: true, value }), (err) => {
    if (!OrvaneBridge.isCode(err, "PASSCODE_NEEDED") || typeof window.askPasscode !== "function") throw err;
    let value;
    // Shown as the prompt's heading, words and button: a name in them stays isolated.
    return window.askPasscode(String(title), t("passcode-confirm-text"), String(submitLabel),
      (passcode) => call({ passcode }).then((v) => { value = v; }))
      .then((done) => (done ? { done: true, value } : { done: false }));
  });
}
