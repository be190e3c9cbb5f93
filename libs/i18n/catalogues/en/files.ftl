### Texts written into files: CSV headers and Markdown backup headings (both
### read back on import), import preview warnings and the Recovery Kit page.

## CSV export headers

csv-header-list = List
csv-header-title = Title
csv-header-description = Description
csv-header-status = Status
csv-header-horizon = Horizon
csv-header-do-date = DoDate
csv-header-due-date = DueDate
csv-header-priority = Priority
csv-header-estimated-minutes = EstimatedMinutes
csv-header-tags = Tags
csv-header-subtasks = Subtasks
csv-header-completed-at = CompletedAt

## Markdown backup

md-backup-title = Orvane - To Do Vault Backup
md-backup-exported-at = Exported at { $time } UTC
md-backup-today = Today ({ $count })
md-backup-upcoming = Upcoming ({ $count })
md-backup-later = Later ({ $count })
md-backup-someday = Someday ({ $count })
md-backup-inbox-section = Inbox ({ $count })
md-backup-inbox = Inbox
md-backup-unknown-list = List { $id }
md-backup-logbook = Celebration Logbook (Completed & Let Go)
md-backup-logbook-empty = No completed or let-go tasks recorded yet.
md-backup-let-go = Let Go

## Import preview warnings

import-warning-no-tasks = No tasks were found in the provided import content.
import-warning-skipped =
    { $count ->
        [one] Skipped { $count } row that had no title or could not be read.
       *[other] Skipped { $count } rows that had no title or could not be read.
    }
import-warning-kept-in-notes =
    { $count ->
        [one] { $count } task has details Orvane couldn’t read or has no place for, such as a date or a repeat. They’re in its notes.
       *[other] { $count } tasks have details Orvane couldn’t read or has no place for, such as a date or a repeat. They’re in the tasks’ notes.
    }
import-warning-columns =
    { $count ->
        [one] This column isn’t imported: { $columns }
       *[other] These columns aren’t imported: { $columns }
    }
import-warning-lines =
    { $count ->
        [one] { $count } line that isn’t a checklist item was left out.
       *[other] { $count } lines that aren’t checklist items were left out.
    }
import-warning-cut-to-fit =
    { $count ->
        [one] Notes hold at most 100,000 characters, and titles and steps 10,000: { $count } task had more, so it was cut to fit.
       *[other] Notes hold at most 100,000 characters, and titles and steps 10,000: { $count } tasks had more, so they were cut to fit.
    }
import-warning-list-names-cut =
    { $count ->
        [one] List names hold at most 1,000 characters: { $count } list had a longer one, so it was cut to fit.
       *[other] List names hold at most 1,000 characters: { $count } lists had longer ones, so they were cut to fit.
    }
import-warning-group-names-cut =
    { $count ->
        [one] Group names hold at most 1,000 characters: { $count } group had a longer one, so it was cut to fit.
       *[other] Group names hold at most 1,000 characters: { $count } groups had longer ones, so they were cut to fit.
    }
import-skip-no-title = Row { $row }: no title
import-skip-unreadable = Row { $row }: could not be read ({ $detail })
import-skip-unknown-kind = Row { $row }: “{ $kind }” isn’t a task
# $row is where the row began, $line where its quote opened.
import-skip-unclosed-quote = Row { $row } to the end: the quote opened on line { $line } is never closed
import-skip-broken-quote = Rows { $row } to { $last }: the quote opened on line { $row } closes in the middle of a cell, so these rows were left out

## Printable Recovery Kit page

kit-page-title = Orvane Recovery Kit
kit-page-meta = Created on { $date } · Vault { $vault }
kit-page-code-heading = Your Recovery Kit code
kit-page-qr-label = QR code of your Recovery Kit code
kit-page-warning-title =
    { $os ->
        [macos] Keep this somewhere safe, not on this Mac only.
        [linux] Keep this somewhere safe, not on this computer only.
       *[other] Keep this somewhere safe, not on this PC only.
    }
kit-page-warning-body = Anyone with this code and your Orvane files can read your tasks.
kit-page-when-heading = When you need it
kit-page-when-step-1 =
    { $os ->
        [macos] If this Mac breaks, is lost, or you move to a new one, install Orvane and bring your Orvane folder or its backups along.
        [linux] If this computer breaks, is lost, or you move to a new one, install Orvane and bring your Orvane folder or its backups along.
       *[other] If this PC breaks, is lost, or you move to a new one, install Orvane and bring your Orvane folder or its backups along.
    }
kit-page-when-step-2 = When Orvane asks for your Recovery Kit code, type the code above. Capital letters and dashes don’t matter.
kit-page-keep-heading = Keeping it
kit-page-keep-copies =
    { $os ->
        [macos] Print this page, or keep this file on a USB stick or in iCloud Drive as well as on this Mac.
        [linux] Print this page, or keep this file on a USB stick or in a cloud folder as well as on this computer.
       *[other] Print this page, or keep this file on a USB stick or in OneDrive as well as on this PC.
    }
kit-page-keep-replaced = If you create a new kit in Orvane, this one stops opening your tasks. Backups made before then still open with it.
