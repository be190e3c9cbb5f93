# Calendar fixtures written by python3-icalendar, with what python3-dateutil's
# rrule says they mean, as JSON on standard output: repeat rules with their
# occurrences, events with the busy blocks of a window, to-dos with their
# fields.
import datetime as dt
import json
from zoneinfo import ZoneInfo

from dateutil import rrule
import icalendar
import pytz

UTC = dt.timezone.utc
USER = ZoneInfo("America/New_York")
FIRST, LAST = dt.date(2025, 3, 20), dt.date(2025, 11, 5)

# Rules the repeat model holds, each at an anchor the rule itself produces.
# (The model moves a day the month lacks to its last day, where RRULE skips
# the month: days past the 28th are left out here.)
RULES = [
    ("FREQ=DAILY", dt.date(2025, 1, 30)),
    ("FREQ=DAILY;INTERVAL=3;COUNT=12", dt.date(2024, 2, 27)),
    ("FREQ=DAILY;UNTIL=20250310T235959", dt.date(2025, 2, 20)),
    ("FREQ=WEEKLY;BYDAY=MO,WE,FR", dt.date(2025, 1, 6)),
    ("FREQ=WEEKLY;COUNT=9", dt.date(2025, 3, 5)),
    ("FREQ=WEEKLY;INTERVAL=3", dt.date(2024, 12, 31)),
    ("FREQ=MONTHLY;BYMONTHDAY=28;COUNT=20", dt.date(2024, 1, 28)),
    ("FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=14", dt.date(2024, 1, 31)),
    ("FREQ=MONTHLY;BYMONTHDAY=1,15", dt.date(2024, 1, 1)),
    ("FREQ=MONTHLY;BYDAY=-1FR", dt.date(2024, 1, 26)),
    ("FREQ=MONTHLY;INTERVAL=2;BYDAY=2TU", dt.date(2024, 1, 9)),
    ("FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", dt.date(2024, 1, 31)),
    ("FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=3", dt.date(2024, 1, 3)),
    ("FREQ=YEARLY;COUNT=6", dt.date(2020, 2, 28)),
    ("FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=4", dt.date(2023, 7, 4)),
    ("FREQ=MONTHLY;INTERVAL=5;COUNT=30", dt.date(2001, 3, 15)),
]
rules = []
for text, anchor in RULES:
    start = dt.datetime.combine(anchor, dt.time(9, 0))
    dates = [d.date().isoformat() for d in rrule.rrulestr(text, dtstart=start)[:60]]
    assert dates[0] == anchor.isoformat(), text
    rules.append({"rule": text, "anchor": anchor.isoformat(), "dates": dates,
                  "count_until": dates[-1] if "COUNT" in text else None})

cal = icalendar.Calendar()
cal.add("prodid", "-//peer//EN")
cal.add("version", "2.0")


# icalendar names a zone by its IANA name only for pytz zones; the oracle
# reads wall-clock times in zoneinfo (fold 0: the earlier instant in a fold,
# the offset from before a gap), the rule the readers follow.
def written(at, zone):
    if zone is None:
        return at
    return pytz.utc.localize(at) if zone == "UTC" else pytz.timezone(zone).localize(at)


def aware(at, zone):
    return at.replace(tzinfo=UTC if zone == "UTC" else ZoneInfo(zone)) if zone else at.replace(tzinfo=USER)


events = []


def event(uid, summary, start, zone, length=None, end=None, rule=None, exdate=None, recurrence_id=None, **props):
    e = icalendar.Event()
    if uid:
        e.add("uid", uid)
    if summary:
        e.add("summary", summary)
    e.add("dtstart", written(start, zone) if isinstance(start, dt.datetime) else start)
    if length:
        e.add("duration", length)
    if end:
        e.add("dtend", written(end, zone) if isinstance(end, dt.datetime) else end)
    if rule:
        e.add("rrule", rule)
    if exdate:
        e.add("exdate", [written(x, zone) for x in exdate])
    if recurrence_id:
        e.add("recurrence-id", written(recurrence_id, zone))
    for k, v in props.items():
        e.add(k, v)
    cal.add_component(e)
    if "status" in props or "transp" in props or not isinstance(start, dt.datetime):
        return
    events.append((uid, summary, start, zone, length or (end - start), rule, exdate or [], recurrence_id))


event("standup", "Stand-up, daily", dt.datetime(2024, 11, 4, 14, 0), "UTC", length=dt.timedelta(minutes=15),
      rule={"freq": "daily"}, exdate=[dt.datetime(2025, 4, 2, 14, 0)])
event("night", "Night shift", dt.datetime(2025, 3, 1, 2, 30), "Europe/Berlin", end=dt.datetime(2025, 3, 1, 4, 0),
      rule={"freq": "daily"})
event("gym", "Gym", dt.datetime(2025, 3, 3, 18, 0), "Europe/Berlin", length=dt.timedelta(hours=1, minutes=30),
      rule={"freq": "weekly", "byday": ["MO", "TH"], "count": 40})
event("review", "Review", dt.datetime(2025, 1, 31, 9, 0), None, length=dt.timedelta(hours=13),
      rule={"freq": "monthly", "bymonthday": [-1]})
event("board", "Board", dt.datetime(2025, 3, 28, 16, 0), "UTC", length=dt.timedelta(hours=1),
      rule={"freq": "monthly", "byday": ["-1FR"], "until": dt.datetime(2025, 9, 30, 23, 59, tzinfo=pytz.utc)})
event("board", "Board, moved", dt.datetime(2025, 5, 29, 16, 0), "UTC", length=dt.timedelta(hours=1),
      recurrence_id=dt.datetime(2025, 5, 30, 16, 0))
# Old series: the walk starts just before the window rather than stepping years.
event("fortnight", "Fortnightly", dt.datetime(2019, 1, 1, 12, 0), "UTC", length=dt.timedelta(minutes=50),
      rule={"freq": "weekly", "interval": 2, "byday": ["TU", "FR"]})
event("quarter", "Quarterly", dt.datetime(2018, 2, 10, 12, 0), "Europe/Berlin", length=dt.timedelta(minutes=50),
      rule={"freq": "monthly", "interval": 3, "bymonthday": [10]})
event("payday", "Payday", dt.datetime(2020, 1, 31, 12, 0), "UTC", length=dt.timedelta(minutes=50),
      rule={"freq": "monthly", "byday": ["MO", "TU", "WE", "TH", "FR"], "bysetpos": -1})
# Days some months and years lack: the calendar has no occurrence in them.
event("rent", "Rent", dt.datetime(2024, 1, 31, 8, 0), "UTC", length=dt.timedelta(minutes=20),
      rule={"freq": "monthly", "bymonthday": [31]})
event("split", "Split days", dt.datetime(2025, 1, 30, 8, 0), "UTC", length=dt.timedelta(minutes=20),
      rule={"freq": "monthly", "bymonthday": [30, 5]})
event("leap", "Leap day", dt.datetime(2020, 2, 29, 8, 0), "UTC", length=dt.timedelta(minutes=20),
      rule={"freq": "yearly"})
event("birthday", "Birthday", dt.datetime(1990, 6, 12, 12, 0), None, length=dt.timedelta(minutes=50),
      rule={"freq": "yearly", "interval": 1})
event("holiday", "Holiday", dt.date(2025, 4, 18), None, end=dt.date(2025, 4, 19))
event("gone", "Cancelled", dt.datetime(2025, 4, 1, 9, 0), "UTC", length=dt.timedelta(hours=1), status="CANCELLED")
event("free", "Free", dt.datetime(2025, 4, 1, 9, 0), "UTC", length=dt.timedelta(hours=1), transp="TRANSPARENT")
event("old", "Old single", dt.datetime(2019, 6, 1, 9, 0), "UTC", end=dt.datetime(2019, 6, 1, 9, 45, 30))
event("short", "Too short", dt.datetime(2025, 4, 1, 9, 0), "UTC", end=dt.datetime(2025, 4, 1, 9, 0, 30))
event(None, None, dt.datetime(2025, 4, 3, 7, 0), "UTC", length=dt.timedelta(minutes=90))

moved = {(uid, aware(rid, zone)) for uid, _, _, zone, _, _, _, rid in events if rid}
blocks = []
for uid, summary, start, zone, length, rule, exdate, rid in events:
    seconds = int(length.total_seconds())
    if seconds < 60:
        continue
    minutes = seconds // 60

    def block(wall, dated):
        at = aware(wall, zone)
        local = at.astimezone(USER) if zone else wall
        # Aware datetimes add in wall-clock time; a busy block lasts its minutes.
        local_end = (dt.datetime.fromtimestamp(at.timestamp() + 60 * minutes, USER) if zone
                     else wall + dt.timedelta(minutes=minutes))
        return {"id": (uid or "") + ("#" + local.date().isoformat() if dated else ""), "title": summary or "Busy",
                "start": int(at.timestamp()), "minutes": minutes, "date_local": local.date().isoformat(),
                "start_local": local.strftime("%H:%M"), "end_local": local_end.strftime("%H:%M")}

    if not rule:
        blocks.append(block(start, rid is not None))
        continue
    text = icalendar.vRecur(rule).to_ical().decode()
    skipped = {aware(x, zone) for x in exdate}
    for wall in rrule.rrulestr(text.replace("Z", ""), dtstart=start):
        at = aware(wall, zone)
        local = at.astimezone(USER) if zone else wall
        if local.date() > LAST:
            break
        if FIRST <= local.date() and at not in skipped and (uid, at) not in moved:
            blocks.append(block(wall, True))

blocks.sort(key=lambda b: b["start"])

todos = icalendar.Calendar()
todos.add("x-wr-calname", "Errands")


def todo(**props):
    t = icalendar.Todo()
    for k, v in props.items():
        t.add(k.replace("_", "-"), v)
    todos.add_component(t)


todo(uid="a", summary="Plan trip; pack, go", description="Two lines\nof notes", due=dt.date(2025, 5, 2),
     categories=["#Travel", "travel", "Home"], priority=1)
todo(uid="b", summary="Book hotel", related_to="a", due=dt.datetime(2025, 4, 30, 8, 0, tzinfo=UTC))
todo(uid="c", summary="Pack bags", related_to="b", status="COMPLETED", completed=dt.datetime(2025, 4, 1, 10, 0, tzinfo=UTC))
todo(uid="d", summary="Water plants", dtstart=pytz.timezone("Europe/Berlin").localize(dt.datetime(2025, 4, 5, 9, 15)), rrule={"freq": "weekly", "count": 4},
     x_wr_calname="Home")
todo(uid="e", summary="Old chore", status="CANCELLED", priority=9)
todo(uid="f", description="Pay rent\nby transfer")
# A value icalendar would not write: the raw property, as other apps write it.
todos.subcomponents[-1]["DUE"] = icalendar.vText("someday soon")

print(json.dumps({"rules": rules, "calendar": cal.to_ical().decode(), "first": FIRST.isoformat(),
                  "last": LAST.isoformat(), "blocks": blocks, "todos": todos.to_ical().decode()}))
