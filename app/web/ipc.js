// The page's way to the program: invoke(command, args) answers a promise
// that the command's reply resolves or its error text rejects, and
// listen(event, handler) hears the program's events. The host injects this
// script into every page before the page's own scripts run.
(function () {
  "use strict";
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.orvane;

  function invoke(command, args) {
    if (!channel) return Promise.reject("the program's command channel is not available");
    const message = { cmd: String(command), args: JSON.stringify(args === undefined ? {} : args) };
    return channel.postMessage(message).then(
      (reply) => (typeof reply === "string" ? JSON.parse(reply) : fetchParked(reply.parked)),
      (error) => {
        // WebKit wraps the rejection text in an Error; the page wants the text.
        throw error instanceof Error ? error.message : error;
      },
    );
  }

  // A large reply is not carried by the channel: the program keeps it for
  // one fetch, read straight into its value without a string between.
  function fetchParked(url) {
    return fetch(String(url), { cache: "no-store" }).then(
      (r) => (r.ok ? r.json() : r.text().then((text) => Promise.reject(text))),
      () => Promise.reject("the program's reply could not be read"),
    );
  }

  function listen(event, handler) {
    const name = String(event);
    return invoke("plugin:event|listen", { event: name }).then(() => {
      const relay = (e) => handler({ event: name, payload: e.detail });
      window.addEventListener("orvane:" + name, relay);
      return () => {
        window.removeEventListener("orvane:" + name, relay);
        return invoke("plugin:event|unlisten", { event: name }).catch(() => undefined);
      };
    });
  }

  Object.defineProperty(window, "__ORVANE_IPC__", {
    value: Object.freeze({ invoke, listen }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
