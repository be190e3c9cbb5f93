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
      (text) => JSON.parse(text),
      (error) => {
        // WebKit wraps the rejection text in an Error; the page wants the text.
        throw error instanceof Error ? error.message : error;
      },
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
