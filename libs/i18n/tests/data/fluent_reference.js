// Formats a batch of messages with @fluent/bundle, the reference Fluent
// engine, so the tests can compare our output with it.
//   node fluent_reference.js <node_modules folder> <request.json>
// request: {"resources": {"<lang>": ["<ftl>", ...]},
//           "cases": [{"lang", "id", "args": {...}, "isolate": bool}]}
// prints a JSON array with one text (or null for a missing message) per case.
"use strict";
const fs = require("fs");
const path = require("path");
const { FluentBundle, FluentResource } = require(path.join(process.argv[2], "@fluent/bundle"));

const request = JSON.parse(fs.readFileSync(process.argv[3], "utf8"));
const bundles = new Map();
function bundleFor(lang, isolate) {
  const key = `${lang}|${isolate}`;
  if (!bundles.has(key)) {
    const bundle = new FluentBundle(lang, { useIsolating: isolate });
    for (const source of request.resources[lang]) {
      bundle.addResource(new FluentResource(source), { allowOverrides: true });
    }
    bundles.set(key, bundle);
  }
  return bundles.get(key);
}

const out = request.cases.map((c) => {
  const bundle = bundleFor(c.lang, c.isolate);
  const message = bundle.getMessage(c.id);
  if (!message || !message.value) return null;
  return bundle.formatPattern(message.value, c.args, []);
});
process.stdout.write(JSON.stringify(out));
