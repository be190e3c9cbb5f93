#!/usr/bin/env python3
"""Quick capture in each interface language through orvane-invoke, on the system's Hunspell
dictionaries: the user's own words stay as typed, and with the language's dictionary missing
English never rewrites them."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

program = sys.argv[1]
SYSTEM_DICTIONARIES = "/usr/share/hunspell"


def run(language, region, lines, dictionaries=None, save=None):
    """Sets the language, then parses each line: the titles and the spelling corrections; with
    save, the title of the task saved from that line last."""
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
        env = dict(os.environ, ORVANE_DATA_DIR=data, TZ="UTC",
                   ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user-protection.key"))
        if dictionaries:
            env["ORVANE_INVOKE_DICTIONARY_DIR"] = dictionaries
        calls = [{"cmd": "save_settings", "args": {"settings": {"language": language, "region_format": region}}}]
        calls += [{"cmd": "parse_capture", "args": {"rawText": line}} for line in lines]
        if save:
            calls.append({"cmd": "create_task_from_capture", "args": {"rawText": save}})
        text = "".join(json.dumps(c) + "\n" for c in calls)
        done = subprocess.run([program], input=text, capture_output=True, text=True, env=env, timeout=120)
        assert done.returncode == 0, done.stderr
        answers = [json.loads(l) for l in done.stdout.splitlines() if not l.startswith('{"event"')]
        assert "ok" in answers[0], answers[0]
        if save:
            saved = answers.pop()
            assert "ok" in saved, saved
        previews = [a["ok"] for a in answers[1:]]
        got = [(p["title"], [a["label_code"]["args"] for a in p["applied"] if a["label_code"]["code"] == "spelled"])
               for p in previews]
        return (got, saved["ok"]["title"]) if save else got


# Each language's everyday words, with a date or tag the parser takes away.
CASES = {
    ("pt-BR", "pt-BR"): [("ligar para o banco amanhã às 9 #casa", "ligar para o banco"),
                         ("regar as plantas", "regar as plantas"),
                         ("enviar consulta", "enviar consulta"),
                         ("pagar ioga", "pagar ioga"),
                         ("correr no parque", "correr no parque")],
    ("de", "de-DE"): [("Blumen gießen morgen", "Blumen gießen"), ("Rechnung bezahlen", "Rechnung bezahlen")],
    ("fr", "fr-FR"): [("arroser les plantes demain", "arroser les plantes"), ("appeler la banque", "appeler la banque")],
    ("es", "es-ES"): [("regar las plantas mañana", "regar las plantas"), ("llamar al banco", "llamar al banco")],
    ("en", "en-US"): [("water the plants tomorrow", "water the plants"), ("call the bank", "call the bank")],
}

for (language, region), cases in CASES.items():
    got = run(language, region, [line for line, _ in cases])
    assert got == [(title, []) for _, title in cases], (language, got)

# Without a Portuguese (Brazil) dictionary Portuguese gives no verdict; English's suggestions
# must not replace the user's words. Portugal's dictionary is there and may not stand in.
with tempfile.TemporaryDirectory() as folder:
    for name in os.listdir(SYSTEM_DICTIONARIES):
        if name.split(".")[0] in ("en_US", "pt_PT"):
            shutil.copy(os.path.join(SYSTEM_DICTIONARIES, name), folder)
    cases = CASES[("pt-BR", "pt-BR")]
    got, saved = run("pt-BR", "pt-BR", [line for line, _ in cases], dictionaries=folder, save=cases[0][0])
    assert got == [(title, []) for _, title in cases], got
    assert saved == "ligar para o banco", saved
    # English alone still mends an English line.
    assert run("en", "en-US", ["recieve the parcel"], dictionaries=folder) == [
        ("receive the parcel", [{"typed": "recieve", "fixed": "receive"}])]
