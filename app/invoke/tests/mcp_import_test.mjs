// An MCP agent's imports and encrypted exports, end to end: a CSV waits for the user, lands as one
// import batch once approved, and undo_import takes back what nobody changed since, once, only for
// the connection that imported it and only within 24 hours (the clock moved by a restart). An
// encrypted export the agent made is sealed to the vault and opens again as an .orvane import.
// node mcp_import_test.mjs <orvane-invoke> <node_modules folder> (node:test runs it)
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { withFreshProgram, connectAgent, connectAs, invoke, programEnv } from "./mcp_session.mjs";

const base64 = (text) => Buffer.from(text, "utf8").toString("base64");
const unpadded = (text) => base64(text).replace(/=+$/, "");
const CSV = "Title,List\nBuy milk,Errands\nCall mum,\nPay rent,Errands\n";
const undone = "Undone. Tasks changed since the import stay, and so do lists and tags that still hold something.";
const tooLate = "This import can't be undone any more: it was already undone, or it is more than 24 hours old.";

// Files the import, approves it as the user, and gives the approval's result.
async function importApproved(app, call, args) {
  const filed = (await call("import_tasks", args)).error;
  assert.equal(filed.code, "PENDING_CONFIRMATION", JSON.stringify(filed));
  const approved = await app.ok("bridge_approve_confirmation", { id: filed.confirmation_id });
  assert.equal(approved.status, "done", JSON.stringify(approved));
  return { id: filed.confirmation_id, result: approved.result };
}

const titles = async (app) => (await app.ok("get_bootstrap_state", {})).tasks.map((t) => t.title).sort();

test("an approved CSV import lands, and undo_import takes back what nobody changed since", () =>
  withFreshProgram(async (app, env) => {
    await app.ok("bridge_set_enabled", { enabled: true });
    const { client, call } = await connectAgent(app, env, "importer", ["read", "write", "import"]);
    const filed = (await call("import_tasks", { format: "csv", data: base64(CSV) })).error;
    assert.equal(filed.code, "PENDING_CONFIRMATION");
    assert.deepEqual(await titles(app), []);
    const [card] = await app.ok("bridge_list_confirmations");
    assert.deepEqual([card.import.task_count, card.import.lists], [3, ["Errands", "Inbox"]]);

    const approved = await app.ok("bridge_approve_confirmation", { id: filed.confirmation_id });
    const { batch_id } = approved.result;
    assert.equal(approved.status, "done");
    assert.match(batch_id, /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    assert.deepEqual([approved.result.imported_count, approved.result.skipped_duplicates, approved.result.problems],
      [3, 0, []]);
    assert.deepEqual((await call("get_confirmation", { id: filed.confirmation_id })).result, approved.result);
    assert.deepEqual(await titles(app), ["Buy milk", "Call mum", "Pay rent"]);
    const entry = (await app.ok("bridge_list_activity", {})).entries.find((e) => e.action === "import_tasks");
    assert.equal(entry.batch_id, batch_id);

    // The same file again, duplicates skipped: nothing left to import.
    assert.equal((await call("import_tasks", { format: "csv", data: base64(CSV), skip_duplicates: true })).error
      .fields[0].message, "There is nothing to import: the file holds no tasks Orvane can read, or every one is already here.");

    const other = await connectAgent(app, env, "other", ["read", "import"]);
    const table = [
      ["another connection's import", other.call, { code: "NOT_FOUND", message: "No import by this connection has that batch_id." }],
      ["a batch nobody made", call, { code: "NOT_FOUND" }, "6f1c2d3e-4b5a-4c6d-8e7f-0123456789ab"],
      ["the importer's own", call, { batch_id, removed_tasks: 3, message: undone }],
      ["the same batch again", call, { code: "VALIDATION", field: "batch_id", text: tooLate }],
    ];
    for (const [what, who, want, id] of table) {
      const answer = await who("undo_import", { batch_id: id ?? batch_id });
      if (!want.code) {
        assert.deepEqual(answer, want, what);
        continue;
      }
      assert.equal(answer.error.code, want.code, what);
      if (want.message) assert.equal(answer.error.message, want.message, what);
      if (want.field) assert.deepEqual(answer.error.fields, [{ field: want.field, message: want.text }], what);
    }
    assert.deepEqual(await titles(app), []);

    // Undone by the user from the activity list instead: the agent can't undo it again.
    const { result } = await importApproved(app, call, { format: "csv", data: base64("Title\nWater plants\n") });
    const row = (await app.ok("bridge_list_activity", {})).entries
      .find((e) => e.action === "import_tasks" && e.batch_id === result.batch_id);
    const byUser = await app.ok("bridge_undo_activity", { ids: [row.id] });
    assert.deepEqual([byUser.items[0].status, byUser.items[0].restored], ["undone", ["import"]]);
    assert.deepEqual(await titles(app), []);
    assert.deepEqual((await call("undo_import", { batch_id: result.batch_id })).error.fields,
      [{ field: "batch_id", message: tooLate }]);
    await other.client.close();
    await client.close();
  }));

// Each run is the program started again on the same data folder, its clock moved on from the import.
test("undo_import keeps what the user changed since, and refuses once 24 hours have passed", async () => {
  const root = mkdtempSync(path.join(tmpdir(), "orvane-mcp-"));
  try {
    const run = async (shift, body) => {
      const env = programEnv(root, { ORVANE_INVOKE_CLOCK_SHIFT_SECONDS: String(shift) });
      const app = invoke(env);
      try {
        await app.ok("bridge_set_enabled", { enabled: true });
        await body(app, env);
      } finally {
        await app.close();
      }
    };
    let setup, batch;
    await run(0, async (app, env) => {
      const agent = await connectAgent(app, env, "importer", ["read", "write", "import"]);
      setup = agent.setup;
      batch = (await importApproved(app, agent.call, { format: "csv", data: base64(CSV) })).result.batch_id;
      await agent.client.close();
    });
    // Ten minutes on, the user renames one of the imported tasks.
    await run(600, async (app) => {
      const mum = (await app.ok("get_bootstrap_state", {})).tasks.find((t) => t.title === "Call mum");
      await app.ok("save_task", { payload: { id: mum.id, title: "Call mum on Sunday" } });
    });
    const refused = { code: "VALIDATION", fields: [{ field: "batch_id", message: tooLate }] };
    const cases = [
      ["25 hours on", 25 * 3600, refused, ["Buy milk", "Call mum on Sunday", "Pay rent"]],
      ["23 hours on", 23 * 3600, { batch_id: batch, removed_tasks: 2, message: undone }, ["Call mum on Sunday"]],
      ["23 hours on, again", 23 * 3600, refused, ["Call mum on Sunday"]],
    ];
    for (const [what, shift, want, left] of cases)
      await run(shift, async (app, env) => {
        const { client, call } = await connectAs(setup, env);
        const answer = await call("undo_import", { batch_id: batch });
        if (want.code) {
          assert.equal(answer.error.code, want.code, what);
          assert.deepEqual(answer.error.fields, want.fields, what);
        } else {
          assert.deepEqual(answer, want, what);
        }
        assert.deepEqual(await titles(app), left, what);
        await client.close();
      });
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});

test("an agent's encrypted export is sealed to the vault and opens again as an import", () =>
  withFreshProgram(async (app, env) => {
    await app.ok("bridge_set_enabled", { enabled: true });
    const { client, call } = await connectAgent(app, env, "backup", ["read", "write", "import", "export_encrypted"]);
    await call("create_tasks", { items: [{ title: "Buy milk" }, { title: "Call the bank" }] });
    const exported = await call("export_encrypted", {});
    assert.equal(exported.format, "orvane");
    assert.equal(exported.encrypted, true);
    assert.match(exported.file_name, /^orvane-export-\d{4}-\d\d-\d\d\.orvane$/);
    assert.deepEqual([exported.tasks, exported.lists, exported.omitted_locked, exported.partial], [2, 1, 0, false]);
    assert.equal(exported.message, "Everything this connection sees.");
    const file = Buffer.from(exported.data, "base64");
    assert.match(file.subarray(0, 40).toString("latin1"), /^age-encryption\.org\/v1\n-> X25519 /);
    assert.ok(!file.includes("Buy milk"));
    const logged = (await app.ok("bridge_list_activity", {})).entries.filter((e) => e.action === "export_encrypted");
    assert.equal(logged.length, 1);

    const preview = await call("preview_import", { format: "orvane", data: exported.data });
    assert.deepEqual([preview.format, preview.task_count, preview.restores_lists, preview.locked_in_file],
      ["orvane", 2, true, 0]);
    assert.deepEqual(preview.preview.sample_titles.sort(), ["Buy milk", "Call the bank"]);

    // The user deletes one task: the backup doesn't bring it back through an agent.
    const bank = (await app.ok("get_bootstrap_state", {})).tasks.find((t) => t.title === "Call the bank");
    await app.ok("delete_task", { id: bank.id });
    const { result } = await importApproved(app, call, { format: "orvane", data: exported.data });
    assert.equal(result.imported_count, 1, JSON.stringify(result));
    assert.deepEqual(await titles(app), ["Buy milk", "Buy milk"]);

    const refused = [
      ["not an export", base64("hello, this is no export file"),
        "That isn\u2019t a Orvane export (.orvane) file, so Orvane can\u2019t open it."],
      ["a changed export", Buffer.concat([file.subarray(0, file.length - 1), Buffer.from([file[file.length - 1] ^ 1])])
        .toString("base64"),
        "This file is damaged or was changed after it was saved, so Orvane won\u2019t open it. Nothing was imported."],
      ["a file under a passphrase",
        Buffer.concat([Buffer.from(`age-encryption.org/v1\n-> scrypt ${unpadded("s".repeat(16))} 10\n` +
          `${unpadded("k".repeat(32))}\n--- ${unpadded("m".repeat(32))}\n`), Buffer.alloc(56, 1)]).toString("base64"),
        "This file opens with a passphrase, and passphrases never pass through agent connections. Import it in " +
        "Orvane itself (Settings, Import)."],
    ];
    for (const [what, data, message] of refused) {
      const answer = (await call("preview_import", { format: "orvane", data })).error;
      assert.equal(answer.code, "VALIDATION", what);
      assert.deepEqual(answer.fields, [{ field: "data", message }], what);
    }
    await client.close();
  }));
