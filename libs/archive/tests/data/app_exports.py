# Other apps' CSV exports with awkward cells (quotes, commas, line breaks
# inside cells), written by Python's csv module; printed as JSON
# {"todoist": text, "ticktick": text} on standard output.
import csv
import io
import json


def write(rows, lead=""):
    f = io.StringIO()
    f.write(lead)
    csv.writer(f, lineterminator="\r\n").writerows(rows)
    return f.getvalue()


todoist = [
    ["TYPE", "CONTENT", "DESCRIPTION", "PRIORITY", "INDENT", "AUTHOR", "RESPONSIBLE", "DATE", "DATE_LANG",
     "TIMEZONE", "DURATION", "DURATION_UNIT", "Colour", "Unused"],
    ["meta", "view_style=list", "", "", "", "", "", "", "", "", "", "", "", ""],
    ["project", " Work ", "", "", "", "", "", "", "", "", "", "", "", ""],
    ["section", "Later", "", "", "", "", "", "", "", "", "", "", "", ""],
    ["task", 'Write "plan", then ship', "line one\nline two", "1", "1", "Ann", "Bob", "every monday", "en",
     "Europe/Berlin", "90", "minute", "red", ""],
    ["task", "Step A", "", "4", "2", "", "", "", "", "", "", "", "", ""],
    ["note", "about the step", "", "", "", "", "", "", "", "", "", "", "", ""],
    ["Task", "Dated", "", "p1", "1", "", "", "jeden Montag", "de", "", "2", "day", "", ""],
    ["view", "Board", "", "", "", "", "", "", "", "", "", "", "", ""],
    ["view", "", "", "", "", "", "", "", "", "", "", "", "", ""],
    ["section", "", "", "", "", "", "", "", "", "", "", "", "", ""],
    ["project", "Inbox", "", "", "", "", "", "", "", "", "", "", "", ""],
    ["", "Loose, with comma", "", "", "", "", "", "2025-03-10", "", "", "", "", "", ""],
    ["task", "", "", "", "", "", "", "", "", "", "", "", "", ""],
    ["task", "", "untitled", "", "", "", "", "", "", "", "", "", "", ""],
    ["note", "on loose", "", "", "", "", "", "", "", "", "", "", "", ""],
]

ticktick_lead = ('"Date: 2025-03-01+0000"\r\n"Version: 7.1"\r\n"Status: \r\n0 Normal\r\n1 Completed\r\n2 Archived"\r\n')
ticktick = [
    ["Folder Name", "List Name", "Title", "Kind", "Tags", "Content", "Is Check list", "Start Date", "Due Date",
     "Reminder", "Repeat", "Priority", "Status", "Created Time", "Completed Time", "Order", "Timezone",
     "Is All Day", "Is Floating", "Column Name", "Column Order", "View Mode", "taskId", "parentId", "Extra"],
    ["#Work", "Launch", "Plan, launch", "TEXT", "#work, Home;home", "check \"facts\"\nsecond line", "N",
     "2025-03-05T09:30:00+0000", "2025-03-06T17:00:00+0000", "TRIGGER:-PT15M", "weekly", "0", "0",
     "2025-03-01T10:00:00+0000", "", "1", "Europe/Berlin", "false", "false", "Doing", "1", "list", "1", "", ""],
    ["", "inbox", "Child done", "TEXT", "", "", "N", "", "", "", "", "3", "2", "2025-03-01T10:00:00+0000",
     "2025-03-02T10:00:00+0000", "", "", "", "", "", "", "", "2", "1", ""],
    ["", "INBOX", "Shopping", "CHECKLIST", "", "milk\r\n\r\n eggs ", "Y", "2025-03-05", "2025-03-05", "", "", "2",
     "-1", "", "", "", "", "true", "", "", "", "", "3", "", "x"],
    ["", "", "Open child of finished", "TEXT", "", "", "N", "", "", "", "", "5", "0", "", "", "", "", "", "", "", "",
     "", "4", "3", ""],
    ["", "", "", "TEXT", "", "x", "N", "", "", "", "", "", "0", "", "", "", "", "", "", "", "", "", "", "", ""],
]

print(json.dumps({"todoist": write(todoist), "ticktick": write(ticktick, ticktick_lead)}))
