#!/usr/bin/env python3
"""The calendar file import through orvane-invoke: a calendar written by python3-icalendar
gives the busy blocks python3-dateutil's rrule finds in the window (a week back, 90 days
ahead, in the computer's zone); the refusals keep what was stored."""
import datetime as dt
import json
import os
import subprocess
import sys
import tempfile
from zoneinfo import ZoneInfo

import icalendar
import pytz
from dateutil import rrule

program = sys.argv[1]
ZONE = "Pacific/Auckland"
USER = ZoneInfo(ZONE)
today = dt.datetime.now(USER).date()
first, last = today - dt.timedelta(days=7), today + dt.timedelta(days=90)

cal = icalendar.Calendar()
cal.add("prodid", "-//calendar test//EN")
cal.add("version", "2.0")
# (uid, start as written, its zone, minutes, rule)
series = [
    ("standup", dt.datetime.combine(today - dt.timedelta(days=400), dt.time(21, 0)), "UTC", 15, {"freq": "daily"}),
    ("gym", dt.datetime.combine(today - dt.timedelta(days=30), dt.time(18, 0)), "Europe/Berlin", 90,
     {"freq": "weekly", "byday": ["MO", "TH"]}),
    ("review", dt.datetime.combine(today - dt.timedelta(days=60), dt.time(9, 0)), None, 45,
     {"freq": "monthly", "bymonthday": [-1], "count": 8}),
]
for uid, start, zone, minutes, rule in series:
    e = icalendar.Event()
    e.add("uid", uid)
    e.add("summary", uid.title())
    e.add("dtstart", pytz.timezone(zone).localize(start) if zone else start)
    e.add("duration", dt.timedelta(minutes=minutes))
    e.add("rrule", rule)
    cal.add_component(e)
for uid, extra in [("holiday", {}), ("cancelled", {"status": "CANCELLED"})]:
    e = icalendar.Event()
    e.add("uid", uid)
    e.add("dtstart", today if uid == "holiday" else pytz.utc.localize(dt.datetime.combine(today, dt.time(9))))
    e.add("duration", dt.timedelta(hours=1))
    for k, v in extra.items():
        e.add(k, v)
    cal.add_component(e)
text = cal.to_ical().decode()

expected = set()
for uid, start, zone, minutes, rule in series:
    text_rule = icalendar.vRecur(rule).to_ical().decode()
    for wall in rrule.rrulestr(text_rule, dtstart=start):
        at = wall.replace(tzinfo=ZoneInfo(zone)) if zone else wall.replace(tzinfo=USER)
        local = at.astimezone(USER).date() if zone else wall.date()
        if local > last:
            break
        if local >= first:
            expected.add("%s#%s" % (uid, local.isoformat()))

no_busy = "BEGIN:VCALENDAR\r\nbegin:vevent\r\nDTSTART;VALUE=DATE:20250101\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
calls = [
    {"cmd": "import_calendar_ics", "args": {"rawIcs": text}},
    {"cmd": "get_bootstrap_state"},
    {"cmd": "import_calendar_ics", "args": {"rawIcs": no_busy}},
    {"cmd": "import_calendar_ics", "args": {"rawIcs": "BEGIN:VCALENDAR\nEND:VCALENDAR\n"}},
    {"cmd": "import_calendar_ics", "args": {"rawIcs": "Subject,Start\nx,y\n"}},
    {"cmd": "import_calendar_ics", "args": {"rawIcs": "BEGIN:VEVENT" + " " * (20 * 1024 * 1024 - 12)}},
    {"cmd": "import_calendar_ics", "args": {"rawIcs": "BEGIN:VEVENT" + " " * (20 * 1024 * 1024 - 11)}},
    {"cmd": "import_calendar_ics", "args": {}},
    {"cmd": "get_bootstrap_state"},
]
with tempfile.TemporaryDirectory() as data, tempfile.TemporaryDirectory() as keys:
    env = dict(os.environ, ORVANE_DATA_DIR=data, TZ=ZONE,
               ORVANE_PROTECTOR_KEY_FILE=os.path.join(keys, "user-protection.key"))
    done = subprocess.run([program], input="".join(json.dumps(c) + "\n" for c in calls), capture_output=True,
                          text=True, env=env, timeout=300)
    assert done.returncode == 0, done.stderr
    answers = [a for a in map(json.loads, done.stdout.splitlines()) if "event" not in a]
assert len(answers) == len(calls), answers

stored, boot, no_busy_answer, no_events, wrong, at_limit, too_big, missing, after = answers
assert stored == {"ok": len(expected)}, (stored, len(expected))
state = boot["ok"]
assert state["calendar_block_count"] == len(expected), state["calendar_block_count"]
ahead = {b["id"] for b in state["calendar_blocks_ahead"]}
assert ahead and ahead <= expected, sorted(ahead - expected)
near = {i for i in expected if first + dt.timedelta(days=7) <= dt.date.fromisoformat(i[-10:]) <= today + dt.timedelta(days=30)}
assert near <= ahead, sorted(near - ahead)
assert {b["id"] for b in state["calendar_blocks"]} == {i for i in expected if i.endswith(today.isoformat())}

assert no_busy_answer == {"err": '{"code":"CALENDAR_NO_BUSY_TIMES","args":{}}'}, no_busy_answer
assert no_events == {"err": '{"code":"CALENDAR_NO_EVENTS","args":{}}'}, no_events
assert json.loads(wrong["err"]) == {"code": "IMPORT_WRONG_FORMAT", "args": {
    "detail": "Expected BEGIN:VCALENDAR or BEGIN:VEVENT block", "format": "iCalendar (.ics)"}}, wrong
assert at_limit == {"err": '{"code":"CALENDAR_NO_BUSY_TIMES","args":{}}'}, at_limit
assert too_big == {"err": '{"code":"CALENDAR_TOO_BIG","args":{"mb":20}}'}, too_big
assert "rawIcs" in missing["err"], missing
# Refusals store nothing: the first import's blocks are still there.
assert after["ok"]["calendar_block_count"] == len(expected)
print("ok")
