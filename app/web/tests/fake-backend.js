// The page tests' fake program. `fakeBackend`: a command bridge whose
// answers the test gives by hand: every call waits until the test resolves
// or rejects it, so answers can come late, out of order or after a lock.
// `auto` answers some commands at once.
"use strict";

function fakeBackend(auto) {
  const calls = [];
  const answers = auto || {};
  function invoke(cmd, args) {
    return new Promise((resolve, reject) => {
      const call = { cmd, args: JSON.parse(JSON.stringify(args === undefined ? {} : args)), resolve, reject, settled: false };
      call.resolve = (v) => { call.settled = true; resolve(v); };
      call.reject = (e) => { call.settled = true; reject(e); };
      calls.push(call);
      if (Object.prototype.hasOwnProperty.call(answers, cmd)) {
        try {
          const v = answers[cmd](call.args, call);
          if (v !== undefined) call.resolve(v);
        } catch (e) {
          call.reject(e);
        }
      }
    });
  }
  const pending = (cmd) => calls.filter((c) => !c.settled && (!cmd || c.cmd === cmd));
  const sent = (cmd) => calls.filter((c) => c.cmd === cmd);
  return { invoke, calls, pending, sent };
}

// The program's channel as the host injects it into a page, answering from
// `handlers` (command -> function(args) giving the value or throwing the
// rejection); `calls` and `events` record what the page sent and listens to.
function programChannel(handlers, calls, events) {
  return {
    invoke: (cmd, args) => {
      calls.push({ cmd, args });
      const h = handlers[cmd];
      if (!h) return Promise.reject(`{"code":"NOT_AVAILABLE","args":{"command":"${cmd}"}}`);
      try { return Promise.resolve(h(args)); } catch (e) { return Promise.reject(e); }
    },
    listen: (event, handler) => {
      events.set(event, handler);
      return Promise.resolve(() => events.delete(event));
    },
  };
}

// Lets every promise continuation that is ready run.
async function flush(times) {
  for (let i = 0; i < (times || 10); i++) await new Promise((r) => setImmediate(r));
}

module.exports = { fakeBackend, programChannel, flush };
