### Texts of the main views and the other windows' pages.
### Placeables are isolated on the page; keep every { $variable } as it is.

## Window and start-up

# The main window's title; the product name stays as it is.
app-window-title = Orvane - Aufgaben
# Read by screen readers while the start-up screen shows.
app-splash-loading = Orvane - Aufgaben wird geladen
# Shown under the title until the program has answered.
app-status-starting = Wird gestartet…
# Shown once the program has answered.
app-status-ready = Bereit.
# Shown when the page runs outside the program, in a plain browser.
app-status-no-connection = Keine Verbindung zum Programm.
# The preview the page shows without the program.
sample-list-personal = Persönlich
sample-list-work = Arbeit
sample-list-home = Zuhause
sample-task-plan-week = Die Woche planen
sample-task-reply-email = Sams E-Mail beantworten
sample-task-groceries = Lebensmittel einkaufen
sample-task-dentist = Einen Zahnarzttermin vereinbaren
sample-task-plants = Die Pflanzen gießen
sample-task-read = Ein Kapitel lesen
sample-task-bread = Brotbacken lernen

## Energy levels (stored ids never change; only these names do)

# A task that takes a few minutes.
energy-quick-win = Schneller Erfolg
# A task for a tired moment.
energy-low-energy = Wenig Energie
# A task that needs some focus.
energy-medium-focus = Mittlerer Fokus
# A task that needs long, deep focus.
energy-deep-flow = Tiefer Fokus
# Admin work that drags: forms, calls, paperwork.
energy-heavy-friction = Zähe Pflicht

## Date and time boxes

# Letters for the day field in the date box's pattern (as in DD/MM/YYYY).
date-box-day = TT
# Letters for the month field in the date box's pattern.
date-box-month = MM
# Letters for the year field in the date box's pattern.
date-box-year = JJJJ
# Letters for the hour field in the time box's pattern (as in HH:MM).
time-box-hour = HH
# Letters for the minute field in the time box's pattern.
time-box-minute = MM

## Navigation pane and tabs

# Accessible name of the navigation pane.
nav-label = Navigation
# Heading of the Lists section of the pane.
nav-lists = Listen
# Shown inside a list group that holds no list.
nav-group-no-lists = Keine Listen
# Heading of the pane's section of the lists other people share with the user.
nav-shared = Mit mir geteilt
# Spoken after the name of a shared list in the pane.
nav-list-shared = geteilt
nav-list-edit = { $name } umbenennen oder anpassen
# Item at the foot of the pane that opens the feedback form in the browser.
nav-feedback = Feedback
nav-title = Orvane - Aufgaben
nav-toggle = Navigation
nav-toggle-title = { $open ->
    [open] Navigation öffnen (Strg+B)
   *[close] Navigation schließen (Strg+B)
}
view-switch-label = Ansicht
view-switch-list = Liste
view-switch-week = Woche
view-switch-month = Monat
view-switch-not-yet = Die Wochen- und Monatsansicht gibt es in dieser Version noch nicht.
# Accessible name of the row of open tabs.
tabs-label = Geöffnete Tabs
# A task's tab before the tasks have loaded.
tabs-task = Aufgabe
# Tooltip of a tab's close button.
tabs-close-title = Tab schließen
# Spoken name of a tab's close button. $name is the tab's title.
tabs-close-label = Tab { $name } schließen
# The tab strip's arrows, shown while the tabs do not fit. $side is where the arrow scrolls them on screen.
tabs-scroll-back = { $side ->
    [right] Tabs nach rechts scrollen
   *[left] Tabs nach links scrollen
}
tabs-scroll-forward = { $side ->
    [left] Tabs nach links scrollen
   *[right] Tabs nach rechts scrollen
}

## Horizons

# The horizon of what is planned for today.
horizon-today = Heute
horizon-today-subtitle = Bereit, wenn du es bist.
horizon-today-empty-title = Für heute ist nichts geplant
horizon-today-empty-body = Füge hinzu, was zählt, oder hol dir etwas aus „Demnächst“.
# The horizon of what has a day ahead.
horizon-upcoming = Demnächst
horizon-upcoming-subtitle = Was als Nächstes kommt, damit heute leicht bleibt.
horizon-upcoming-empty-title = Nichts steht an
horizon-upcoming-empty-body = Aufgaben mit einem kommenden Tag erscheinen hier.
# The horizon of what can wait.
horizon-later = Später
horizon-later-subtitle = Nicht jetzt, aber nicht vergessen.
horizon-later-empty-title = Nichts für später
horizon-later-empty-body = Verschiebe eine Aufgabe hierher, wenn sie warten kann.
# The horizon of ideas and maybes.
horizon-someday = Irgendwann
horizon-someday-subtitle = Ideen und Vielleichts, ohne Frist.
horizon-someday-empty-title = Noch keine Ideen geparkt
horizon-someday-empty-body = Leg Vielleichts hier ab, damit sie nicht mehr nagen.
# The horizon of what has no place yet.
horizon-inbox = Eingang
horizon-inbox-subtitle = Alles Erfasste, das auf einen Platz wartet.
horizon-inbox-empty-title = Eingang leer
horizon-inbox-empty-body = Alles, was du ohne Platz erfasst, landet hier.
horizon-inbox-empty-action = Gedanken sammeln

## Task views

# Heading of tasks carried over from earlier days.
section-from-earlier = Von früher
# Heading of today's tasks.
section-today-focus = Heutiger Fokus
# Heading of the tasks of a view.
section-tasks = Aufgaben
# Heading of completed tasks in search results.
section-completed = Erledigt
# Button that unfolds a view's completed tasks.
completed-show = Erledigte anzeigen
# Button that folds a view's completed tasks.
completed-hide = Erledigte ausblenden
empty-all-done-today-title = Für heute alles erledigt
empty-all-done-today-body = Der Rest des Tages gehört dir.
empty-all-done-title = Hier ist alles erledigt
empty-all-done-body = Hier ist alles fertig. Gut gemacht.
# Shown until the first tasks arrive.
tasks-loading = Deine Aufgaben werden geladen…
tasks-load-failed-title = Aufgaben konnten nicht geladen werden – neuer Versuch läuft
tasks-load-failed-body = Deine Aufgaben sind sicher. Orvane versucht es im Hintergrund weiter.
# Subtitle of a list view.
list-active-count = { $count ->
    [0] Keine offenen Aufgaben
    [one] { $count } offene Aufgabe
   *[other] { $count } offene Aufgaben
}
# An empty list. $name is the list's name.
list-empty-title = { $name } ist leer
list-empty-body = Füge unten eine Aufgabe hinzu, sie landet hier.
# Button that opens the list dialog.
list-edit = Bearbeiten
# Button that makes a new list.
list-new = Neue Liste
# Group of Upcoming without a day.
upcoming-no-date = Ohne Datum
upcoming-later-this-week = Später diese Woche
upcoming-next-week = Nächste Woche
# Dated tasks offered for today.
suggested-today-title = Vorschläge für heute
suggested-today-desc = { $count ->
    [one] { $count } datierte Aufgabe ist noch nicht eingeplant.
   *[other] { $count } datierte Aufgaben sind noch nicht eingeplant.
}
suggested-review = Ansehen
suggested-hide = Ausblenden
suggested-hide-today = Bis morgen ausblenden
suggested-add-today = Zu heute hinzufügen
suggested-move-later = Auf Später verschieben
suggested-pick-day = Tag wählen
suggested-let-go = Mache ich nicht
suggested-show-more = { $count } weitere anzeigen
suggested-show-fewer = Weniger anzeigen

## Search

# Placeholder of the search box.
search-placeholder = Aufgaben suchen… (Strg+F)
# Accessible name of the search box.
search-label = Aufgaben suchen
search-clear = Suche löschen
search-clear-title = Suche löschen (Esc)
search-results-title = Suchergebnisse
search-results-subtitle = Aus allen Horizonten und Listen.
# $query is what was typed.
search-empty-title = Keine Treffer für „{ $query }“
search-empty-body = Versuch es mit weniger Wörtern oder einer anderen Schreibweise.
search-more = Die ersten { $shown } von { $total } werden gezeigt. Tipp weiter, um einzugrenzen.
# $horizon is a horizon's name.
search-where-earlier = { $horizon }, von früher

## Today's heading and capacity

home-welcome = Willkommen bei Orvane
home-first-launch = Fang damit an, alles aus dem Kopf zu bekommen, was dich beschäftigt. Schreib es in die Eingabeleiste; sortiert wird später.
home-capture-thoughts = Gedanken festhalten
home-good-morning = Guten Morgen
# $name is the user's display name.
home-good-morning-name = Guten Morgen, { $name }
home-good-afternoon = Guten Tag
home-good-afternoon-name = Guten Tag, { $name }
home-good-evening = Guten Abend
home-good-evening-name = Guten Abend, { $name }
home-today-count = { $count ->
    [one] { $count } Aufgabe steht heute an. Schritt für Schritt.
   *[other] { $count } Aufgaben stehen heute an. Eine nach der anderen.
}
home-today-open = Dein Tag ist noch frei.
capacity-caption = Tageskapazität
# $planned and $target are durations.
capacity-title = { $planned } von { $target }
# How full today is.
capacity-state = { $level ->
    [overloaded] Überladen
    [full] Voll
    [balanced] Ausgewogen
   *[spacious] Luftig
}
# $free is a duration.
capacity-free = { $free } frei. Platz für mehr, oder lass es leicht.
# $over is a duration.
capacity-over = { $over } mehr, als heute passt. Kürze auf das Machbare.
capacity-full = Heute ist voll. Kürze, damit es machbar bleibt.
capacity-active = { $count ->
    [one] Eine aktive Aufgabe
   *[other] { $count } aktive Aufgaben
}
capacity-active-busy = { $count ->
    [one] Eine aktive Aufgabe, { $busy } im Kalender
   *[other] { $count } aktive Aufgaben, { $busy } im Kalender
}
capacity-percent = { $percent } der Kapazität

## Task rows and the task pane

# The title shown for a locked task.
task-locked-title = Gesperrte Aufgabe
# Name of a task's check box. $title is the task's title.
task-complete-label = Erledigen: { $title }
# Name of a step's check box.
task-step-complete-label = Schritt erledigen: { $title }
# $energy is the energy level, $minutes the estimate.
task-energy-tag = { $energy } ({ $minutes } Min.)
task-not-saved-tag = Noch nicht gespeichert
task-urgent-tag = Dringend
task-focus-tag = Fokus
task-suggested-tag = Vorgeschlagen
# The deadline in a task's row and pane. $date is the day.
task-due-tag = Fällig { $date }
# The deadline of a task kept on a time zone: $date is the weekday, day and month there, $city the zone's city.
task-due-tag-zone = Fällig { $date } · { $city }
task-pin = Zum Fokus anheften
task-unpin = Vom Fokus lösen
task-let-go = Lass ich
task-start-focus = Fokus starten
task-pane-title = Aufgabendetails
task-field-title = Titel
task-field-notes = Notizen
task-field-horizon = Wann
task-field-list = Liste
task-field-steps = Schritte
task-step-add = Schritt hinzufügen
task-step-delete = Schritt löschen
task-delete = Aufgabe löschen

## Toasts

toast-undo = Rückgängig
toast-undo-aria = Rückgängig: { $message }
toast-undo-title = Rückgängig (Strg+Z)
toast-dismiss = Schließen
# $message is the toast's text.
toast-undo-announce = { $message } Mit Strg+Z rückgängig machen.
# $title is the task's title.
task-completed-toast = „{ $title }“ erledigt.
task-let-go-toast = „{ $title }“ lässt du sein.
task-deleted-toast = „{ $title }“ gelöscht.
task-update-failed = „{ $title }“ konnte nicht geändert werden. Versuch es noch einmal.
task-let-go-failed = „{ $title }“ ließ sich nicht beiseitelegen. Die Aufgabe ist wieder da.
task-undo-failed = „{ $title }“ konnte nicht rückgängig gemacht werden.
task-not-saved = „{ $title }“ ist noch nicht gespeichert. Orvane versucht es weiter.
task-steps-not-saved = Die Schritte von „{ $title }“ sind noch nicht gespeichert. Orvane versucht es weiter.
task-steps-locked-again = Die Aufgabe ist wieder gesperrt, daher wurden ihre Schritte nicht geändert.
task-delete-failed = Eine gelöschte Aufgabe konnte nicht gelöscht werden und ist wieder da.
task-lock-failed = Das hat nicht geklappt. Versuch es noch einmal.

## Capture

# Accessible name of the Add bar.
capture-bar-label = Aufgabe hinzufügen
capture-bar-placeholder = Aufgabe hinzufügen, z. B. „{ $example }“
capture-bar-add = Hinzufügen
capture-not-open = Deine Aufgaben sind noch nicht geöffnet. Aufgaben lassen sich hinzufügen, sobald Orvane offen ist.
capture-app-locked = Orvane ist gesperrt. Entsperre es, um Aufgaben hinzuzufügen.
capture-add-failed = Die Aufgabe konnte nicht hinzugefügt werden. Versuch es noch einmal.
# $place is where the task went.
capture-saved-to = { $kind ->
    [date] Gespeichert für { $place }
    [relative] Gespeichert für { $place }
    [horizon] Gespeichert unter { $place }
   *[list] Gespeichert in { $place }
}
capture-saved-many-to = { $kind ->
    [date] { $count } Aufgaben gespeichert; { $away } für { $place }
    [relative] { $count } Aufgaben gespeichert; { $away } für { $place }
    [horizon] { $count } Aufgaben gespeichert; { $away } unter { $place }
   *[list] { $count } Aufgaben gespeichert; { $away } in { $place }
}
capture-saved-many-elsewhere = { $count } Aufgaben gespeichert; { $away } woanders
capture-label-spelled = { $typed } → { $fixed }
capture-spelling-fixed-toast = Rechtschreibung korrigiert: { $fixes }
capture-spelling-undo-failed = Die Wörter konnten nicht wie getippt bleiben. Die korrigierte Aufgabe ist gespeichert.
capture-placement-show = Zeigen
capture-taken-back = Zurückgenommen.
capture-take-back-failed = Das ließ sich nicht zurücknehmen. Es ist weiter gespeichert.
capture-label-today = Heute
capture-label-tomorrow = Morgen
# $date is a day and time.
capture-chip-due = Fällig { $date }
capture-chip-repeats = Wiederholt sich
# Repeat rules in words. $interval is how many days, weeks, months or years apart.
capture-repeat-after-days = { $interval ->
    [one] Jeden Tag nach Erledigung
   *[other] Alle { $interval } Tage nach Erledigung
}
capture-repeat-after-weeks = { $interval ->
    [one] Jede Woche nach Erledigung
   *[other] Alle { $interval } Wochen nach Erledigung
}
capture-repeat-daily = { $interval ->
    [one] Jeden Tag
   *[other] Alle { $interval } Tage
}
# $days is one weekday, or several short ones as a list.
capture-repeat-weekly = { $interval ->
    [1] Jeden { $days }
    [2] Jeden zweiten { $days }
   *[other] Alle { $interval } Wochen am { $days }
}
capture-repeat-weekdays = { $interval ->
    [1] Jeden Werktag
    [2] Jede zweite Woche werktags
   *[other] Alle { $interval } Wochen werktags
}
capture-repeat-weekend = { $interval ->
    [1] Jedes Wochenende
    [2] Jedes zweite Wochenende
   *[other] Alle { $interval } Wochen am Wochenende
}
# $day is a day of the month (capture-repeat-day-number or capture-repeat-last-day), or several as a list.
capture-repeat-monthly = { $interval ->
    [one] Jeden Monat am { $day }
   *[other] Alle { $interval } Monate am { $day }
}
capture-repeat-monthly-last-day = Am letzten Tag jedes Monats
# $place is a place in the month (capture-repeat-place), or several as a list; $weekday is a weekday.
capture-repeat-monthly-nth = { $interval ->
    [one] Jeden { $place } { $weekday } im Monat
   *[other] Alle { $interval } Monate am { $place } { $weekday }
}
# As above, counting every day of the month.
capture-repeat-monthly-nth-day = { $interval ->
    [one] Jeden Monat am { $place } Tag
   *[other] Alle { $interval } Monate am { $place } Tag
}
capture-repeat-monthly-workday = { $interval ->
    [one] Jeden Monat am { $place } Werktag
   *[other] Alle { $interval } Monate am { $place } Werktag
}
# $date is a day and month.
capture-repeat-yearly = { $interval ->
    [one] Jedes Jahr am { $date }
   *[other] Alle { $interval } Jahre am { $date }
}
# A repeat with an end. $rule is the repeat in words, $date its last day.
capture-repeat-until = { $rule } bis { $date }
# A place in the month: 1 to 5 from its start, -1 the last.
capture-repeat-place = { $place ->
    [-1] letzten
   *[other] { NUMBER($place, type: "ordinal") ->
       *[other] { $place }.
    }
}
# A day of the month.
capture-repeat-day-number = { NUMBER($day, type: "ordinal") ->
   *[other] { $day }.
}
capture-repeat-last-day = letzten Tag
capture-chip-dismiss = Entfernen
capture-pill-add = + { $label }
capture-chip-date-time = { $date }, { $time }
# $zone is the city of the time zone the text named.
capture-chip-date-time-zone = { $date }, { $time } ({ $zone })
capture-chip-new-list = Neue Liste: { $name }
capture-chip-remind-before = { $duration } vorher erinnern
capture-chip-remind-me = Erinnern
capture-chip-alarm = Alarm
capture-chip-later = Später
capture-label-remind-at = Erinnern um { $time }
# $title is the task, $place where it goes.
capture-summary = { $kind ->
    [date] „{ $title }“ ist für { $place } geplant
    [relative] „{ $title }“ ist für { $place } geplant
    [horizon] „{ $title }“ kommt unter { $place }
   *[list] „{ $title }“ kommt in { $place }
}
# $accepted of $total tasks with the word $feature got $value in $field.
capture-reason-learned-habit = { $field ->
    [estimate_minutes] Du hast { $accepted } von { $total } „{ $feature }“-Aufgaben etwa { $value } gegeben
    [list] Du hast { $accepted } von { $total } „{ $feature }“-Aufgaben in die Liste { $value } gelegt
   *[other] Du hast { $accepted } von { $total } „{ $feature }“-Aufgaben { $value } gegeben
}
capture-reason-word-suggests-weight = „{ $word }“-Aufgaben sind oft { $weight }
capture-reason-mentions-list = Nennt deine Liste „{ $list }“
capture-reason-list-matched = „@{ $typed }“ passt zu deiner Liste { $list }
capture-reason-in-list = Du bist in deiner Liste { $list }
capture-reason-in-horizon = Du bist in { $horizon }
capture-reason-typical-for-weight = Üblich für { $weight }
capture-reason-reminds-at-time = Erinnert dich zur eingestellten Zeit
capture-reason-spelling-fixed = „{ $typed }“ sah nach einem Tippfehler für „{ $fixed }“ aus
capture-ask-which-date = Welches Datum ist „{ $raw }“?
capture-ask-today-or-next-week = Heute ist { $weekday }. Meintest du heute oder nächste Woche?
capture-ask-am-pm = Meintest du { $time } morgens oder abends?
capture-ask-horizon = „{ $word }“ ist offen. Welcher Horizont passt am besten?
capture-ask-which-do-date = Hier steht mehr als ein Datum. Welches?
capture-ask-which-deadline = Hier steht mehr als eine Frist. Welche?
capture-ask-passed-today = { $time } ist heute schon vorbei. Morgen?
capture-ask-when-remind = Wann soll es dich erinnern?
capture-option-today-on = Heute ({ $date })
capture-option-next-weekday = Nächsten { $weekday } ({ $date })
capture-option-tomorrow-on = Morgen ({ $date })
capture-option-today-past = Heute (schon vorbei)
capture-option-in-an-hour = In einer Stunde
capture-option-this-evening = Heute Abend, { $time }
capture-option-tomorrow-at = Morgen, { $time }
capture-voice-cancelled = „{ $clause }“ weggelassen, weil du „{ $trigger }“ gesagt hast
capture-voice-cancel-marker = Zurückgenommen, was vor „{ $trigger }“ kam
capture-voice-replaced-time = Die Zeit in „{ $phrase }“ auf „{ $with }“ geändert, weil du „{ $trigger }“ gesagt hast
capture-voice-set-time = Die Zeit auf { $time } gesetzt, weil du „{ $trigger }“ gesagt hast
capture-voice-replaced = „{ $from }“ in „{ $to }“ geändert, weil du „{ $trigger }“ gesagt hast
capture-voice-applied = „{ $text }“ übernommen, weil du „{ $trigger }“ gesagt hast
# Sample captures for the Add bar's placeholder; each is one the capture parser reads.
capture-example-1 = Sam morgen um 9 anrufen #zuhause
capture-example-2 = Miete bis Freitag bezahlen
capture-example-3 = Jeden Montag die Pflanzen gießen
capture-example-4 = Bericht schreiben 45 Minuten
capture-example-5 = Nächste Woche zum Friseur
capture-example-6 = Irgendwann Gitarre lernen
capture-example-7 = Jeden Dienstag um 19 Uhr den Müll rausbringen
capture-example-8 = Rechnung bis zum 30. März schicken
capture-example-9 = Milch kaufen #besorgungen
capture-example-10 = Jeden Samstag die Küche putzen
capture-example-11 = Reise planen 2 Stunden
capture-example-12 = In 2 Wochen den Pass verlängern
capture-example-13 = Am Montag um 10:30 den Zahnarzt anrufen

## The list dialog

list-dialog-create-title = Neue Liste
list-dialog-edit-title = Liste bearbeiten
list-dialog-name = Name
list-dialog-colour = Farbe
list-dialog-name-taken = Eine Liste mit diesem Namen gibt es schon.
list-dialog-delete = Liste löschen
list-group-dialog-title = Neue Gruppe
list-group-dialog-name = Gruppenname
list-group-new = Neue Gruppe
# $name is the list's name.
list-create-failed = Die Liste „{ $name }“ konnte nicht angelegt werden. Versuch es gleich noch einmal.
list-save-failed = Die Änderungen an „{ $name }“ konnten nicht gespeichert werden. Vielleicht wurde sie gelöscht.
# $inbox is the Inbox's name.
list-delete-failed = „{ $name }“ konnte nicht gelöscht werden und ist wieder da. Ihre Aufgaben sind in { $inbox }.
list-inbox-not-deletable = { $name } kann nicht gelöscht werden. Dort liegt jede Aufgabe ohne andere Liste.
common-save = Speichern
common-create = Anlegen
common-cancel = Abbrechen
common-try-again = Erneut versuchen

## Opening the tasks

vault-opening = Deine Daten werden geöffnet…
vault-title-failed = Orvane konnte deine Aufgaben nicht öffnen
vault-title-cant-open = Deine Aufgaben lassen sich gerade nicht öffnen
vault-check-failed = Orvane konnte nicht prüfen, ob deine Aufgaben offen sind. Schließe Orvane und öffne es erneut.
vault-restore = Wiederherstellen
vault-start-empty = Mit leerer Liste beginnen
vault-leftover = Ältere Kopie zurückholen
vault-start-fresh = Neu beginnen und Sicherungen behalten
vault-progress-title = { $kind ->
    [protecting] Deine Aufgaben werden geschützt
    [updating] Deine Aufgaben werden aktualisiert
   *[restoring] Deine Aufgaben werden wiederhergestellt
}
vault-progress-why = { $kind ->
    [protecting] Orvane verschlüsselt deine Aufgaben auf diesem Computer. Das geschieht nur einmal.
    [updating] Orvane hat eine Sicherung gespeichert und bringt deine Aufgaben auf den Stand dieser Version.
   *[restoring] Orvane holt deine Aufgaben aus einer Sicherung zurück.
}
vault-progress-part = { $label } (Teil { $part } von { $parts })
vault-progress-safe = Deine Aufgaben bleiben dabei sicher.
vault-minimize = Minimieren
vault-title = { $cause ->
    [device_key_missing] Gib den Code deines Notfallkits ein
    [device_unavailable] Der Schlüssel zu deinen Aufgaben hat nicht geantwortet
    [denied] Dieses Konto kann deine Aufgaben nicht öffnen
    [vault_damaged] Die Schlüsseldatei von Orvane ist beschädigt
    [vault_missing] Die Schlüsseldatei von Orvane fehlt
    [vault_missing_backup_copy_found] Die Schlüsseldatei von Orvane fehlt
    [vault_unreadable] Orvane kann seine Schlüsseldatei nicht lesen
    [wrong_key] Die Schlüsseldatei von Orvane passt nicht zu deinen Aufgaben
    [vault_from_newer_version] Ein neueres Orvane hat diese Aufgaben gespeichert
    [database_missing] Deine Aufgabenliste fehlt
    [database_from_newer_version] Ein neueres Orvane hat diese Aufgaben gespeichert
    [only_backups_found] Es wurden nur Sicherungen deiner Aufgaben gefunden
    [backups_without_key_file] Die Schlüsseldatei zu deinen Sicherungen fehlt
    [database_damaged] Deine Aufgabenliste ist beschädigt
    [disk_full] Der Datenträger ist voll
    [file_locked] Ein anderes Programm verwendet die Dateien von Orvane
    [no_device_protector] Es gibt keinen sicheren Ort für den Schlüssel von Orvane
    [conflict] Es wurden zwei Kopien deiner Aufgaben gefunden
    [io] Orvane konnte seine Dateien nicht lesen oder schreiben
    [database] Orvane konnte seine Datenbank nicht öffnen
    [platform_not_supported] Dieses System wird noch nicht unterstützt
   *[other] Deine Aufgaben lassen sich gerade nicht öffnen
}
vault-copy-where = { $kind ->
    [backups] Deine Sicherungen lassen sich mit einer Kopie der Schlüsseldatei vault.json wieder öffnen. Such an diesen Orten:
   *[key] Vielleicht gibt es noch eine Kopie der Schlüsseldatei vault.json. Such an diesen Orten:
}
vault-copy-cloud-synced = im Cloud-Ordner, mit dem diese Daten synchronisiert werden: Sein Versionsverlauf oder sein Papierkorb enthält vielleicht eine ältere vault.json
vault-copy-cloud = in einem Cloud-Speicher, in den du den Ordner von Orvane kopiert hast
vault-copy-usb = auf einem USB-Stick oder einer externen Festplatte
vault-copy-backup-app = in den Kopien des Orvane-Ordners, die deine Sicherungs-App angelegt hat
vault-copy-bin = { $os ->
    [macos] im Papierkorb
    [linux] im Papierkorb des Desktops
   *[other] im Papierkorb von Windows
}
vault-copy-put-back = Leg die Kopie in { $folder } und wähle dann „Erneut versuchen“.
vault-start-fresh-help = Keine Kopie? Beginne neu: Orvane legt eine neue, leere Aufgabenliste an und bewahrt die alten Sicherungen getrennt auf, falls die Schlüsseldatei später wieder auftaucht.
vault-denied-help = Melde dich als der Benutzer an, der Orvane auf diesem Computer eingerichtet hat, oder gib hier den Code deines Notfallkits ein.
vault-newer-help = Installiere das neueste Orvane und öffne es dann erneut. Es wurde nichts geändert, deine Aufgaben öffnen sich dort so, wie sie waren.
vault-unavailable-help = { $code ->
    [yes] Das dauert oft nur kurz: Wähle gleich „Erneut versuchen“. Wenn es wieder passiert, öffnet auch der Code deines Notfallkits deine Aufgaben.
   *[no] Das dauert oft nur kurz: Wähle gleich „Erneut versuchen“.
}
vault-conflict-help = Behalte die gewünschte Kopie in { $folder }, verschiebe die andere aus diesem Ordner und wähle dann „Erneut versuchen“.
vault-code-backups-help = Dein Code steht im Notfallkit, das du beim Einrichten von Orvane gedruckt oder gespeichert hast. Ohne ihn lassen sich diese Aufgaben und ihre Sicherungen nicht öffnen.
vault-start-fresh-no-kit-help = Kein Notfallkit? Beginne neu: Orvane legt eine neue, leere Aufgabenliste an und bewahrt die alten Sicherungen getrennt auf.
vault-icloud-backup-found = Orvane hat eine Sicherung deiner Aufgaben in iCloud Drive gefunden und auf diesen Mac geholt.
vault-icloud-still-downloading = Einige deiner Sicherungen in iCloud Drive werden noch geladen. Sie erscheinen, sobald sie auf diesem Mac sind.
vault-code-help = 28 Buchstaben und Ziffern in 7 Gruppen. Bindestriche und Leerzeichen spielen keine Rolle; O zählt als 0, I und L als 1.
vault-code-count = { $count } von { $total }
vault-restore-title = Eine Sicherung wiederherstellen
vault-restore-help = { $missing ->
    [yes] Eine Sicherung bringt deine Aufgaben so zurück, wie sie bei ihrer Erstellung waren. Spätere Änderungen fehlen.
   *[no] Orvane setzt eine Sicherung an die Stelle der beschädigten Aufgabenliste und bewahrt die beschädigte Datei getrennt auf. Änderungen nach der Sicherung fehlen.
}
vault-backups-newest-hint = Orvane probiert die Sicherungen von der neuesten zur ältesten und öffnet die erste, die seine Prüfung besteht.
vault-backup-unknown-date = Datum unbekannt
vault-backup-kind = { $kind ->
    [pre_migration] Vor einem Update
    [earlier] Frühere Kopie
   *[daily] Tägliche Sicherung
}
vault-restore-code = Code des Notfallkits für diese Sicherung
vault-restoring = Wird wiederhergestellt…
vault-backups-looking = Sicherungen werden gesucht…
vault-backups-error = Orvane konnte die Sicherungen nicht auflisten: { $error } Du kannst trotzdem die neueste funktionierende wiederherstellen.
vault-backups-failed = Orvane konnte die Sicherungen nicht auflisten. Du kannst trotzdem die neueste funktionierende wiederherstellen.
vault-leftover-dated = Die Kopie vom { $date } zurückholen
vault-leftover-busy = Die Kopie wird zurückgeholt…
vault-starting-fresh = Neubeginn läuft…
vault-trying = Neuer Versuch…
sentence-end = { $text }.
passcode-enter-kit-code = Gib alle 28 Zeichen des Codes aus deinem Notfallkit ein.

## The quick-add window

quick-add-label = Neue Aufgabe
quick-add-placeholder = Tippe eine Aufgabe, z. B. „{ $example }“
quick-add-add = Hinzufügen
quick-add-hint = Probier Daten, Uhrzeiten, @Liste, #Schlagwort oder ~30m
quick-add-key-enter-does = Hinzufügen
quick-add-key-shift-enter-does = Noch eine
quick-add-key-esc-does = Schließen
quick-add-not-open = Deine Aufgaben sind noch nicht geöffnet, daher wurde nichts gespeichert. Dein Text bleibt: versuch es erneut, sobald Orvane offen ist.
quick-add-app-locked = Orvane ist gesperrt, daher wurde nichts gespeichert. Dein Text bleibt.
quick-add-save-failed = Die Aufgabe konnte nicht gespeichert werden. Dein Text bleibt: versuch es noch einmal.
quick-add-saved-locked = Gespeichert. Du findest es in Orvane nach dem Entsperren.
# $title is the task, $place where it went.
quick-add-saved-to = { $kind ->
    [date] „{ $title }“ für { $place } gespeichert
    [relative] „{ $title }“ für { $place } gespeichert
    [horizon] „{ $title }“ unter { $place } gespeichert
   *[list] „{ $title }“ in { $place } gespeichert
}
quick-add-added = Hinzugefügt.
# A repeating task moved on to its next time. $date is that day.
task-repeat-next = Erledigt. Das nächste Mal ist { $date }.
# A repeating task without a day moved on.
task-repeat-next-cycle = Erledigt. Sie kommt beim nächsten Mal wieder.

## Today's notices

# Title of the notice after some days away.
home-away-title = Willkommen zurück
# $days is how long the user was away (0: unknown), $count the tasks carried over.
home-away-carried = Du warst { $days ->
    [0] ein paar Tage
    [one] { $days } Tag
   *[other] { $days } Tage
} weg. { $count ->
    [one] { $count } Aufgabe steht noch bei Heute.
   *[other] { $count } Aufgaben stehen noch bei Heute.
}
# $days is how long the user was away (0: unknown).
home-away-nothing-carried = Du warst { $days ->
    [0] ein paar Tage
    [one] { $days } Tag
   *[other] { $days } Tage
} weg. Nichts ist liegen geblieben.
home-away-move-later = Auf Später verschieben
home-away-keep-today = Bei Heute lassen
home-notice-got-it = Verstanden
home-missed-title = Während du weg warst
# $titles lists the tasks' titles.
home-missed-reminders = { $count ->
    [one] Du hast eine Erinnerung verpasst: { $titles }.
   *[other] Du hast { $count } Erinnerungen verpasst: { $titles }.
}
# $more is how many more were missed.
home-missed-reminders-more = Du hast Erinnerungen verpasst: { $titles } und { $more } weitere.
home-moved-on-title = Weitergerückte Wiederholungen
home-moved-on = { $title }: verpasst am { $date }, nächstes Mal am { $next }
task-moved-on = Verpasst am { $date }, nächstes Mal am { $next }
home-carried-title = { $count ->
    [one] { $count } Aufgabe von früher übernommen
   *[other] { $count } Aufgaben von früher übernommen
}
fresh-start-moved = { $count ->
    [one] { $count } Aufgabe auf Später verschoben.
   *[other] { $count } Aufgaben auf Später verschoben.
}
fresh-start-nothing-moved = Nichts verschoben: Eine Frist in den nächsten zwei Tagen hält eine Aufgabe bei Heute.
fresh-start-failed = Die Aufgaben ließen sich nicht verschieben. Sie sind wieder bei Heute.
fresh-start-undo-failed = Die Aufgaben ließen sich nicht zurückholen.

## The task pane and the list dialog

task-pane-open-tab = In neuem Tab öffnen
task-pane-close = Aufgabendetails schließen
task-pane-pin = An den Fokus heften
task-pane-unpin = Vom Fokus lösen
task-pane-loading = Aufgabe wird geladen …
task-lock = Diese Aufgabe sperren
task-unlock-passcode = Diese Aufgabe mit deinem Code entsperren
task-unlock-hello =
    { $auth ->
        [touch_id] Diese Aufgabe mit Touch ID entsperren
        [mac_password] Diese Aufgabe mit deinem Mac-Passwort entsperren
       *[windows_hello] Diese Aufgabe mit Windows Hello entsperren
    }
task-locked-heading = Diese Aufgabe ist gesperrt
task-locked-body-passcode = Ihr Text bleibt verborgen, bis du deinen Code eingibst.
task-locked-body-hello =
    { $auth ->
        [touch_id] Ihr Text bleibt verborgen, bis Touch ID bestätigt, dass du es bist.
        [mac_password] Ihr Text bleibt verborgen, bis du dein Mac-Passwort eingibst.
       *[windows_hello] Ihr Text bleibt verborgen, bis Windows Hello bestätigt, dass du es bist.
    }
task-reveal-passcode = Mit deinem Code entsperren
task-reveal-hello =
    { $auth ->
        [touch_id] Mit Touch ID entsperren
        [mac_password] Mit deinem Mac-Passwort entsperren
       *[windows_hello] Mit Windows Hello entsperren
    }
task-reveal-waiting =
    { $auth ->
        [touch_id] Warte auf Touch ID …
        [mac_password] Warte auf dein Mac-Passwort …
       *[windows_hello] Warte auf Windows Hello …
    }
task-reveal-dialog-title = Diese gesperrte Aufgabe zeigen
task-reveal-dialog-submit = Aufgabe zeigen
task-unlock-dialog-title = Diese Aufgabe dauerhaft entsperren
task-unlock-dialog-text = Ihr Text wird dann gezeigt, ohne erneut nach deinem Code zu fragen.
task-unlock-dialog-submit = Aufgabe entsperren
# $message says what went wrong.
task-lock-stays = { $message } Die Aufgabe bleibt gesperrt.
task-locked-announce = Aufgabe gesperrt.
task-unlocked-announce = Aufgabe entsperrt.
task-revealed-body = Ihr Text ist sichtbar, solange sie hier offen ist, und wird wieder verborgen, wenn du sie verlässt.
task-unlock-for-good = Dauerhaft entsperren
task-conceal-failed = Eine gesperrte Aufgabe konnte gerade nicht wieder verborgen werden. Orvane versucht es erneut.
task-carried-title = Übertragen
task-carried-body = Das war für einen früheren Tag geplant. Teile es in Schritte auf oder lass es in „Irgendwann“ warten.
task-suggest-steps = Schritte vorschlagen
task-effort = Aufwand
task-energy = Energie
task-estimate = Schätzung
# $minutes is a whole number of minutes.
task-estimate-minutes = { $minutes } Min.
task-steps = Schritte
task-steps-menu = Weitere Schrittaktionen
task-steps-sort-aisle = Nach Ladengang sortieren
task-steps-other = Sonstiges
task-notes = Notizen
task-focus-now = Jetzt fokussieren
task-wont-do = Mache ich nicht
task-when = Wann
task-horizon = Zeitraum
task-date = Datum
task-time = Uhrzeit
task-time-clear = Uhrzeit entfernen
task-list = Liste
task-list-new = Neue Liste …
task-remind = Erinnern
task-remind-when-off = Aus
task-remind-when-at-time = Zu dieser Zeit
task-remind-when-10m = 10 Minuten vorher
task-remind-when-30m = 30 Minuten vorher
task-remind-when-1h = 1 Stunde vorher
task-remind-when-1d = 1 Tag vorher
# $time is 9:00 as the user's clock writes it.
task-remind-when-day-at = Am Tag um { $time }
task-remind-when-day-before-at = Am Vortag um { $time }
# $duration is how long before, like “15 min”.
task-remind-when-before = { $duration } vorher
task-remind-when-custom = Eigene Zeit …
task-reminder-date = Erinnerungsdatum
task-reminder-time = Erinnerungszeit
task-urgent-alarm = Dringender Alarm
task-more = Mehr
task-repeat = Wiederholen
task-repeat-none = Keine Wiederholung
task-repeat-daily = Jeden Tag
task-repeat-weekly = Jede Woche
task-repeat-monthly = Jeden Monat
task-repeat-yearly = Jedes Jahr
task-skip-cycle = Diesmal überspringen
task-skip-cycle-done = Bis zum nächsten Mal übersprungen.
task-skip-cycle-failed = Das konnte nicht übersprungen werden. Versuch es noch einmal.
task-time-zone = Diese Uhrzeit auf Reisen beibehalten
# $city is the time zone's city.
task-time-zone-note = Ihre Zeiten bleiben in der Zeit von { $city }.
task-time-zone-kept = Die Zeiten dieser Aufgabe bleiben jetzt in der Zeit von { $city }.
task-time-zone-cleared = Die Zeiten dieser Aufgabe folgen jetzt der Zeitzone dieses Computers.
task-time-zone-failed = Die Zeitzone dieser Aufgabe konnte nicht geändert werden. Nichts wurde geändert.
task-reminder-alarm = Ein dringender Alarm klingelt, bis du ihn beendest.
task-reminder-notification = Eine Erinnerung erscheint als Benachrichtigung.
date-box-invalid = Gib ein Datum wie { $example } ein
time-box-invalid = Gib eine Uhrzeit wie { $example } ein
date-box-pick = Kalender öffnen
time-box-pick = Uhrzeit wählen
list-dialog-new-title = Neue Liste
list-dialog-name-placeholder = Name der Liste
# $name is the name of the list's owner.
list-dialog-owner-renames = Nur { $name } kann diese Liste umbenennen.
list-dialog-show-as = Anzeigen als
list-dialog-marker-color = Farbe
list-dialog-marker-emoji = Emoji
list-dialog-emoji = Emoji
list-dialog-emoji-hint = Wähle eins. Ohne Emoji behält die Liste ihre Farbe.
list-save-share-role = Nur { $name } kann das in dieser geteilten Liste ändern.
list-color-name =
    { $id ->
        [purple] Lila
        [blue] Blau
        [green] Grün
        [amber] Bernstein
        [rose] Rosa
        [cyan] Cyan
        [violet] Violett
       *[gray] Grau
    }
list-emoji-group =
    { $group ->
        [everyday] Alltag
        [work] Arbeit und Lernen
        [health] Gesundheit und Familie
        [food] Essen und Natur
       *[travel] Reisen und Freizeit
    }
list-emoji-name =
    { $id ->
        [house] Haus
        [shopping-cart] Einkaufswagen
        [basket] Korb
        [broom] Besen
        [key] Schlüssel
        [wrench] Schraubenschlüssel
        [package] Paket
        [light-bulb] Glühbirne
        [pin] Pin
        [calendar] Kalender
        [alarm-clock] Wecker
        [check-mark] Häkchen
        [star] Stern
        [fire] Feuer
        [target] Zielscheibe
        [rocket] Rakete
        [briefcase] Aktentasche
        [laptop] Laptop
        [memo] Notiz
        [bar-chart] Balkendiagramm
        [telephone] Telefon
        [email] E-Mail
        [books] Bücher
        [graduation-cap] Doktorhut
        [microscope] Mikroskop
        [money-bag] Geldsack
        [credit-card] Kreditkarte
        [receipt] Beleg
        [hospital] Krankenhaus
        [pill] Tablette
        [runner] Läufer
        [meditation] Meditation
        [flexed-arm] Bizeps
        [brain] Gehirn
        [purple-heart] Lila Herz
        [blue-heart] Blaues Herz
        [family] Familie
        [baby] Baby
        [dog] Hund
        [cat] Katze
        [apple] Apfel
        [carrot] Karotte
        [cooking] Kochen
        [coffee] Kaffee
        [pizza] Pizza
        [seedling] Keimling
        [sunflower] Sonnenblume
        [tree] Baum
        [wave] Welle
        [sun] Sonne
        [moon] Mond
        [rainbow] Regenbogen
        [airplane] Flugzeug
        [car] Auto
        [bicycle] Fahrrad
        [luggage] Gepäck
        [globe] Globus
        [tent] Zelt
        [party] Party
        [gift] Geschenk
        [music] Musik
        [art] Kunst
        [camera] Kamera
        [game] Spiel
        [soccer-ball] Fußball
        [open-book] Offenes Buch
        [film] Film
       *[puzzle-piece] Puzzleteil
    }
nav-group-dialog-new-title = Neue Gruppe
nav-group-dialog-rename-title = Gruppe umbenennen
nav-group-dialog-name = Name der Gruppe
nav-group-dialog-name-taken = Eine Gruppe mit diesem Namen gibt es schon.

## Settings page, theme and language (settings screen)

nav-settings = Einstellungen
focus-dnd-settings-failed = Die Benachrichtigungseinstellungen konnten nicht geöffnet werden.
tools-calendar-imported = { $count ->
    [one] Ein belegter Block importiert.
   *[other] { $count } belegte Blöcke importiert.
}
tools-calendar-not-loaded = Der Kalender konnte nicht geladen werden: { $error }
calendar-clear-title = Kalender leeren?
calendar-clear-text = { $count ->
    [one] Ein importierter belegter Block wird entfernt. Das lässt sich nicht rückgängig machen.
   *[other] { $count } importierte belegte Blöcke werden entfernt. Das lässt sich nicht rückgängig machen.
}
calendar-clear = Leeren
calendar-clear-clearing = Wird geleert …
calendar-clear-failed = Der Kalender konnte nicht geleert werden: { $error }
calendar-cleared = Kalender geleert.

## Lock screen, passcode dialog, Recovery Kit and erase

app-lock-title = Orvane ist gesperrt
app-lock-paused = Der Passcode ist nach 10 falschen Versuchen pausiert. Verwende deinen Wiederherstellungscode (oder Windows Hello); danach funktioniert der Passcode wieder.
app-lock-hidden-passcode = Deine Aufgaben sind verborgen. Gib deinen Passcode ein, um sie zu sehen.
app-lock-hello-unavailable = Windows Hello ist nicht verfügbar, verwende deinen Wiederherstellungscode.
app-lock-hidden = Deine Aufgaben bleiben verborgen, bis du entsperrst.
app-lock-checking = Wird geprüft …
app-lock-unlock = Entsperren
app-lock-unlock-hello = Mit Windows Hello entsperren
app-lock-use-code = Wiederherstellungscode verwenden
app-lock-kit-code = Wiederherstellungscode
app-lock-code-help = Die 28 Zeichen auf deinem Notfallkit. Leerzeichen und Striche spielen keine Rolle.
app-lock-unlock-code = Mit dem Code entsperren
passcode-name = Passcode
passcode-enter = Gib deinen Passcode ein.
# $seconds is how long until the next try.
passcode-wait = { $seconds ->
    [one] Zu viele falsche Versuche. Warte { $seconds } Sekunde.
   *[other] Zu viele falsche Versuche. Warte { $seconds } Sekunden.
}
# The unlock button during the wait. $seconds is how long it still is.
passcode-wait-button = Warte { $seconds } s
passcode-wait-over = Du kannst es jetzt erneut versuchen.
passcode-proof = Bestätige, dass du es bist
passcode-current = Aktueller Passcode
passcode-proof-hello = Windows Hello bittet dich um eine Bestätigung.
passcode-use-current = Stattdessen meinen Passcode verwenden
passcode-use-hello = Stattdessen Windows Hello verwenden
passcode-use-code = Stattdessen meinen Wiederherstellungscode verwenden
passcode-forgot = Passcode vergessen? Verwende deinen Wiederherstellungscode.
passcode-remove-title = Passcode entfernen?
passcode-remove-text = Orvane lässt sich dann nur noch mit Windows Hello oder deinem Wiederherstellungscode entsperren.
passcode-remove = Passcode entfernen
passcode-create-title = Passcode erstellen
passcode-create-intro = Ein Passcode entsperrt Orvane auf diesem Computer. Er verlässt ihn nie.
passcode-change-title = Passcode ändern
passcode-kind = Art
passcode-kind-pin = PIN
passcode-kind-password = Passwort
passcode-field = Passcode
passcode-new = Neuer Passcode
passcode-rules-pin = Mindestens 6 Ziffern.
passcode-rules-password = Mindestens 8 Zeichen, nicht nur Ziffern, mit mindestens 4 verschiedenen Zeichen.
passcode-again = Noch einmal eingeben
passcode-show = Eingabe anzeigen
passcode-create = Passcode erstellen
passcode-change = Passcode ändern
# $rule names the rule the new passcode breaks.
passcode-rule = { $rule ->
    [pin-digits] Eine PIN besteht nur aus Ziffern.
    [pin-short] Eine PIN braucht mindestens 6 Ziffern.
    [digits-only] Ein Passwort darf nicht nur aus Ziffern bestehen. Wähle dafür PIN.
    [short] Ein Passwort braucht mindestens 8 Zeichen.
    [repeats] Verwende mindestens 4 verschiedene Zeichen.
   *[long] Verwende höchstens 128 Zeichen.
}
passcode-mismatch = Die beiden Passcodes stimmen nicht überein.
passcode-enter-current = Gib deinen aktuellen Passcode ein.
# $mode is what was done: create, change or remove.
passcode-done = { $mode ->
    [create] Passcode erstellt.
    [change] Passcode geändert.
   *[remove] Passcode entfernt.
}
common-ok = OK
common-back = Zurück
common-done = Fertig
# $step is this step's number, $count how many there are.
control-step-of = Schritt { $step } von { $count }
control-toggle-on = Ein
control-toggle-off = Aus
control-number-decrease = Verringern
control-number-increase = Erhöhen
control-password-show = Passwort anzeigen
kit-rotate-title = Schlüssel erneuern
kit-rotate-intro = Orvane erstellt neue Schlüssel und einen neuen Wiederherstellungscode. Danach gilt:
kit-rotate-old-kit = Dein altes Notfallkit öffnet deine Aufgaben nicht mehr;
kit-rotate-backups = Sicherungen von vorher lassen sich weiter mit dem alten Kit öffnen;
kit-rotate-exports = exportierte Dateien bleiben, wie sie sind.
kit-rotate = Schlüssel erneuern
kit-rotate-failed = Die Schlüssel ließen sich nicht erneuern. Nichts wurde geändert.
kit-new-title = Neues Notfallkit erstellen
kit-new-intro = Dein altes Kit funktioniert nicht mehr, sobald es das neue gibt.
kit-new-create = Neues Kit erstellen
kit-finish-title = Notfallkit fertigstellen
kit-resume-intro = Orvane wurde gesperrt, bevor dein Kit aufbewahrt war. Hier ist ein neuer Code zum Aufbewahren.
kit-show-code = Meinen Code zeigen
kit-setup-title = Notfallkit einrichten
kit-setup-intro = Dein Notfallkit ist ein Code, der deine Aufgaben öffnet, wenn dieser Computer es nicht kann, zum Beispiel nach einer Reparatur.
kit-setup-minute = Es dauert eine Minute.
kit-begin-failed = Der Code ließ sich nicht erstellen. Versuche es erneut.
kit-code-title = Dein Wiederherstellungscode
kit-code-intro = Bewahre ihn so auf, dass nur du ihn findest.
kit-code-label = Dein Wiederherstellungscode:
# $number is the group's number, $chars its characters with spaces between.
kit-code-group = Gruppe { $number }: { $chars }.
kit-code-next = Gesehen
kit-keep-title = Kit aufbewahren
kit-keep-intro = Speichere es als Datei, drucke es aus oder beides.
kit-keep-documents = Bewahre die Datei nicht auf diesem Computer auf, zum Beispiel auf einem USB-Stick.
kit-save-file = Als Datei speichern …
kit-saved = Gespeichert
kit-save-failed = Das Kit ließ sich nicht speichern. Versuche es erneut.
# $name is the file's name.
kit-saved-as = Gespeichert als { $name }
kit-saved-unnamed = Gespeichert
kit-print = Drucken
kit-print-failed = Das Kit ließ sich nicht drucken.
kit-printed = An den Drucker gesendet.
kit-next = Weiter
kit-keep-first = Speichere oder drucke das Kit zuerst.
kit-confirm-title = Kit bestätigen
kit-confirm-intro = Gib die letzte Gruppe deines Codes ein, aus dem, was du aufbewahrt hast.
kit-confirm-label = Letzte Gruppe
kit-confirm-help = Vier Zeichen, wie auf deinem Kit.
kit-confirm-empty = Gib die letzte Gruppe deines Codes ein.
kit-confirm = Bestätigen
kit-done-title = Dein Kit ist bereit
kit-done-text = Bewahre es sicher auf. Du brauchst es nur, wenn nichts anderes deine Aufgaben öffnet.
kit-sheet-title = Orvane-Notfallkit
# $date is when the code was made.
kit-sheet-created = Erstellt am { $date }
kit-sheet-keep = Halte diese Seite privat.
kit-sheet-anyone = Wer diesen Code und deine Orvane-Dateien hat, kann deine Aufgaben lesen.
kit-sheet-how = Öffne dazu Orvane und wähle „Wiederherstellungscode verwenden“.
kit-close-without = Schließen, ohne es aufzubewahren
kit-close-warning = Dein altes Kit funktioniert nicht mehr. Ohne dieses öffnet nichts deine Aufgaben, wenn dieser Computer es nicht kann.
kit-remind-later = Später erinnern
kit-nudge-title = Notfallkit einrichten
kit-nudge-now-title = Neues Notfallkit aufbewahren
kit-nudge-confirm-text = Bestätige das gespeicherte Kit, damit du weißt, dass es funktioniert.
kit-nudge-now-text = Dein altes Kit öffnet deine Aufgaben nicht mehr. Bewahre das neue auf.
kit-nudge-tasks-text = Du hast jetzt viele Aufgaben. Ein Notfallkit schützt sie, wenn dieser Computer sie nicht öffnen kann.
kit-nudge-later-text = Es dauert eine Minute und schützt deine Aufgaben, wenn dieser Computer sie nicht öffnen kann.
kit-nudge-text = Ein Notfallkit öffnet deine Aufgaben, wenn dieser Computer es nicht kann.
kit-nudge-not-now = Nicht jetzt
kit-nudge-confirm = Mein Kit bestätigen
kit-nudge-set-up = Mein Kit einrichten
# What a screen reader hears when the nudge appears. $text is its text.
kit-nudge-announce = Notfallkit: { $text }
erase-title = Alle Daten löschen?
erase-intro = Alles, was Orvane auf diesem Computer speichert, wird entfernt:
erase-keys = deine Aufgaben, Listen, Einstellungen, Sicherungen und Schlüssel;
erase-restarts = Orvane startet neu wie beim ersten Mal;
erase-account-stays = dein Konto und synchronisierte Kopien bleiben;
# $os is the system the program runs on.
erase-copies-stay = { $os ->
    [windows] Kopien, die du anderswo gespeichert hast, etwa Exporte unter Dokumente, bleiben.
   *[other] Kopien, die du anderswo gespeichert hast, etwa Exporte, bleiben.
}
# $word is the word to type.
erase-type-word = Gib zur Bestätigung { $word } ein
erase-type-help = Das lässt sich nicht rückgängig machen.
erase-confirm = Alles löschen
erase-erasing = Wird gelöscht …
erase-done-title = Alle Daten gelöscht
erase-done-text = Orvane startet jetzt neu.
erase-failed = Die Daten ließen sich nicht löschen. Nichts wurde geändert.
breakdown-title = Schritte vorschlagen
breakdown-read-as = Gelesen als { $kind }
breakdown-read-as-learned = Gelesen als { $kind }, wie deine anderen „{ $word }“-Aufgaben
breakdown-no-match = Keine Art von Aufgabe passte, daher sind diese Schritte allgemein.
breakdown-change = Ändern
breakdown-kind = Schritte für
breakdown-kind-likely = Wahrscheinlich
breakdown-kind-all = Alle Arten
breakdown-failed = Für diese Aufgabe gab es keine Schritte. Versuche es noch einmal.
breakdown-try-again = Erneut versuchen
breakdown-granularity = Feinheit
breakdown-granularity-value = { $level } von 5
breakdown-granularity-level = { $level ->
    [1] 1 - Sanft (2 bis 3 grobe Schritte)
    [2] 2 - Mild (3 bis 4 klare Etappen)
    [4] 4 - Scharf (6 bis 8 genaue Schritte)
    [5] 5 - Extra scharf (bis zu 10 Mini-Schritte, wenn der Anfang schwerfällt)
   *[3] 3 - Ausgewogen (4 bis 6 machbare Schritte)
}
breakdown-notes-offer = { $count ->
    [one] Deine Notizen nennen einen Schritt.
   *[other] Deine Notizen nennen { $count } Schritte.
}
breakdown-use-notes = Übernehmen
breakdown-past = Du hast „{ $title }“ schon einmal zerlegt.
breakdown-use-past = Diese Schritte nehmen
breakdown-from-notes = Diese Schritte stammen aus deinen Notizen.
breakdown-from-past = Das sind die Schritte von „{ $title }“.
breakdown-back = Zurück zu den Vorschlägen
breakdown-first-step = Erster 2-Min-Schritt
breakdown-total = Etwa { $minutes } Min. insgesamt
breakdown-writing = { $model } schreibt die Schritte…
breakdown-built-in = Eingebaute Rezepte schlagen diese Schritte auf diesem Computer vor.
breakdown-open-settings = Einstellungen öffnen
breakdown-add = { $count ->
    [one] 1 Schritt hinzufügen
   *[other] { $count } Schritte hinzufügen
}
breakdown-replace = Offene Schritte ersetzen
ai-locked-task = Gesperrte Aufgaben bleiben aus KI-Funktionen heraus.
ai-built-in-title = Eingebaute Vorschläge
ai-fallback-notice = { $reason ->
    [unusable] Die Antwort von { $provider } war nicht brauchbar, daher stehen eingebaute Vorschläge hier. { $detail }
   *[no-answer] { $provider } hat nicht geantwortet, daher stehen eingebaute Vorschläge hier. { $detail }
}
ai-written-by = Geschrieben von { $provider }.
ai-provider-generic = { $kind ->
    [local] dein lokales Modell
   *[other] dein KI-Modell
}
ai-sent-hint = { $what ->
    [write] Was du hier schreibst, geht an { $provider } ({ $host }), wenn du Ordnen drückst.
    [wrote] Was du geschrieben hast, ging an { $provider } ({ $host }).
    [today] Die Titel und Zeiten von heute gehen an { $provider } ({ $host }).
   *[title] Titel, Liste und Notizen der Aufgabe gehen an { $provider } ({ $host }).
}
# $kind is what went wrong, $provider the AI service.
ai-failure = { $kind ->
    [key-missing] Für { $provider } ist kein API-Schlüssel gespeichert.
    [key-refused] { $provider } hat den API-Schlüssel nicht angenommen.
    [busy] { $provider } ist ausgelastet. Versuche es gleich noch einmal.
    [model-missing] { $provider } hat dieses Modell nicht. Prüfe den Modellnamen.
    [server] { $provider } hatte ein Problem auf seiner Seite.
    [timed-out] { $provider } hat zu lange für die Antwort gebraucht.
    [unreachable] Orvane hat { $provider } nicht erreicht. Prüfe deine Verbindung und die Adresse.
    [unusable] Die Antwort von { $provider } war nicht lesbar.
   *[other] Auf dem Weg zu { $provider } ist etwas schiefgegangen.
}
brain-dump-title = Gedanken sammeln
brain-dump-intro = Schreib alles auf, was dir durch den Kopf geht, in beliebiger Reihenfolge. { $sorter } macht daraus einen Plan, den du prüfst, bevor etwas gespeichert wird.
brain-dump-textarea = Was geht dir durch den Kopf?
brain-dump-organize = Ordnen
brain-dump-organizing = Wird geordnet…
brain-dump-empty = Schreib mindestens eine Sache zum Ordnen.
brain-dump-failed = Orvane konnte das nicht ordnen. Versuche es noch einmal.
brain-dump-failed-detail = Orvane konnte das nicht ordnen: { $error }
brain-dump-plan-title = Vorgeschlagener Plan
brain-dump-today = { $count ->
    [one] 1 Aufgabe für heute, etwa { $duration }.
   *[other] { $count } Aufgaben für heute, etwa { $duration }.
}
brain-dump-due = fällig { $date }
brain-dump-spelling-fixed = Schreibweise korrigiert: { $typed } → { $fixed }
brain-dump-spelling-keep = „{ $typed }“ behalten
brain-dump-add = { $count ->
    [one] 1 Aufgabe hinzufügen
   *[other] { $count } Aufgaben hinzufügen
}
brain-dump-replan-failed = Der Plan ließ sich nicht aktualisieren. Versuche es noch einmal.
ritual-morning = Morgenplan
ritual-evening = Feierabend
ritual-weekly = Wochenrückblick
ritual-next = Weiter
ritual-not-now = Nicht jetzt
morning-step-carried = Übertragen
morning-step-today = Heute
morning-carried = { $count ->
    [one] Eine Aufgabe von einem früheren Tag ist noch da. Behalte, verschiebe oder lass sie.
   *[other] { $count } Aufgaben von früheren Tagen sind noch da. Behalte, verschiebe oder lass sie.
}
morning-carried-sorted = Alles von früheren Tagen ist geklärt. Weiter mit dem Plan für heute.
morning-keep = In Heute behalten
morning-later = Auf Später
morning-let-go = Mache ich nicht
morning-today-count = { $count ->
    [one] 1 Aufgabe im heutigen Plan.
   *[other] { $count } Aufgaben im heutigen Plan.
}
morning-today-empty = Noch nichts im heutigen Plan.
morning-planned-focus = Geplante Fokuszeit: { $planned } von { $target }
morning-over-capacity = Das ist mehr, als heute passt. Verschiebe etwas auf Später.
morning-fits = Das passt in deinen Tag.
morning-top-three = Wähle bis zu { $max } als deine Top 3 zum Anheften.
morning-pick = Wählen
morning-picked = Gewählt
morning-pick-label = „{ $title }“ für die Top 3 wählen
morning-pinned-in = Angeheftet, in { $place }
morning-start = Meinen Tag beginnen
evening-step-reflect = Zurückblicken
evening-step-rest = Abschalten
evening-finished = { $count ->
    [one] Du hast heute 1 Aufgabe erledigt.
   *[other] Du hast heute { $count } Aufgaben erledigt.
}
evening-nothing-finished = Heute ist nichts fertig geworden, und das ist in Ordnung.
evening-carry-over = { $count ->
    [one] 1 Aufgabe geht auf morgen über.
   *[other] { $count } Aufgaben gehen auf morgen über.
}
evening-carries-over = Geht auf morgen über
evening-all-done = Der ganze heutige Plan ist erledigt.
evening-rest = Ruh dich aus. Der Plan für morgen wartet auf dich.
evening-done = Fertig für heute
evening-moved = { $count ->
    [one] 1 Aufgabe auf morgen verschoben.
   *[other] { $count } Aufgaben auf morgen verschoben.
}
evening-not-saved = { $count ->
    [one] 1 Aufgabe ist noch nicht gespeichert. Orvane versucht es weiter.
   *[other] { $count } Aufgaben sind noch nicht gespeichert. Orvane versucht es weiter.
}
evening-moved-some-not-saved = { $moved ->
    [one] Eine Aufgabe auf morgen verschoben.
   *[other] { $moved } Aufgaben auf morgen verschoben.
} { $count ->
    [one] Eine Aufgabe ist noch nicht gespeichert.
   *[other] { $count } Aufgaben sind noch nicht gespeichert.
} Orvane versucht es weiter.
review-step-progress = Fortschritt
review-step-backlog = Rückstand
review-step-ahead = Die kommende Woche
review-finished = { $count ->
    [one] Du hast diese Woche 1 Aufgabe erledigt.
   *[other] Du hast diese Woche { $count } Aufgaben erledigt.
}
review-nothing-finished = Diese Woche ist noch nichts erledigt.
review-backlog-more = { $count } weitere im Rückstand.
review-ahead = { $count ->
    [one] 1 Aufgabe steht an. Deine tägliche Kapazität ist { $hours }.
   *[other] { $count } Aufgaben stehen an. Deine tägliche Kapazität ist { $hours }.
}
review-finish = Rückblick beenden
pin-swap-title = Eine Anheftung ersetzen?
pin-swap-body = Drei Aufgaben sind schon angeheftet. Löse eine, um „{ $title }“ anzuheften.
pin-swap-unpin = Lösen
pin-swap-unpin-label = „{ $title }“ lösen
trim-cancel = Abbrechen
tools-label = Werkzeuge
tools-capture-thoughts = Gedanken sammeln
tools-backup-import = Sicherung und Import…
tools-import-calendar = Kalender importieren (.ics)…
control-more = Mehr
ai-disclosure-title = { $provider } für KI-Funktionen nutzen?
ai-disclosure-intro = Mit { $provider } senden diese Funktionen Text an { $host }:
ai-disclosure-feature = { $feature ->
    [steps] Schritte vorschlagen
    [capture] Gedanken sammeln
    [trim] Meinen Tag kürzen
   *[aisles] Schritte nach Gang sortieren
}
ai-disclosure-sends = { $feature ->
    [steps] sendet Titel, Liste und Notizen der Aufgabe.
    [capture] sendet, was du schreibst.
    [trim] sendet die Titel und Zeiten von heute.
   *[aisles] sendet die Titel der Schritte.
}
ai-disclosure-key = Dein API-Schlüssel bleibt verschlüsselt auf diesem Computer. Gesperrte Aufgaben werden nie gesendet.
ai-disclosure-use = { $provider } nutzen
common-and-more = und { $count } weitere
# Sharing and joining lists, and who is working on a shared list right now.
share-title = Teilen
share-keep-private = Privat halten
share-private-caption = Diese Liste bleibt nur in deinem Konto. Schalte das aus, um sie zu teilen.
share-only-you = Nur du siehst diese Liste.
share-share = Teilen…
share-manage = Verwalten…
share-summary-owner = { $count ->
    [one] Mit { $count } Person geteilt
   *[other] Mit { $count } Personen geteilt
}
share-by-collaborator = Von { $name } geteilt. Du kannst bearbeiten.
share-by-viewer = Von { $name } geteilt. Du kannst ansehen.
share-changed-by = Zuletzt geändert von { $name }
share-someone = Jemand
share-done-by = Erledigt von { $name }
share-you = (du)
share-role = Sie können
share-role-collaborator = Bearbeiten
share-role-viewer = Ansehen
share-role-owner = Eigentümer
share-verify = Sicherheitscode prüfen
share-verify-code = Vergleiche diesen Code mit { $name }:
share-remove = Entfernen
share-invite-open = { $kind ->
    [email] E-Mail-Einladung
   *[link] Einladungslink
}, gültig bis { $day }
share-withdraw = Zurückziehen
share-invite-more = Jemanden einladen
share-stop = Teilen beenden
share-leave-list = Liste verlassen
share-stop-confirm = { $name } nicht mehr teilen? Die anderen verlieren sie, du behältst sie.
share-leave-confirm = { $name } verlassen? Sie verschwindet von deinen Computern.
share-loading = Personen werden geladen…
share-sheet-title = { $name } teilen
share-email-input = E-Mail
share-email-placeholder = name@example.com
share-more = Weitere Optionen
share-days = Die Einladung gilt
share-days-option = { $count ->
    [one] { $count } Tag
   *[other] { $count } Tage
}
share-until = Zugriff endet am
share-until-unreadable = Dieses Datum ist nicht lesbar. Wähle einen Tag oder lass es leer.
share-send = Einladung senden
share-copy-link = Einladungslink kopieren
share-email-sent = Einladung gesendet.
share-email-not-sent = Die E-Mail konnte nicht gesendet werden. Kopiere stattdessen den Link.
share-link-copied = { $days ->
    [one] Link kopiert. Er gilt einmal, { $days } Tag lang.
   *[other] Link kopiert. Er gilt einmal, { $days } Tage lang.
}
share-link-not-copied = Der Link konnte nicht kopiert werden. Markiere ihn unten und kopiere ihn.
share-stopped = Teilen beendet.
share-left = Du hast die Liste verlassen.
share-only-you-group = Nur du siehst diese Gruppe.
share-group-scope = { $count ->
    [0] Wer diese Gruppe mit dir teilt, bekommt alle ihre Listen.
    [one] Eine Liste dieser Gruppe bleibt außerhalb der Freigabe.
   *[other] { $count } Listen dieser Gruppe bleiben außerhalb der Freigabe.
}
share-list-in-group-scope = Diese Liste gehört zu { $group }. Hier teilst du nur diese Liste.
share-leave-group = Gruppe verlassen
share-left-group = Du hast die Gruppe verlassen.
share-stop-confirm-in-group = Sie bleibt privat in { $group }.
share-not-yet = Noch nicht geteilt
share-not-yet-share-list = { $name } mit der Gruppe teilen
share-not-yet-started = { $name } wird mit der Gruppe geteilt.
share-task-private = Privat machen
share-task-unprivate = Mit der Liste teilen
share-task-private-announce = Nur du siehst diese Aufgabe jetzt.
share-private-note = Du kannst eine Aufgabe privat machen: Die anderen in dieser Liste sehen sie dann nicht.
share-copy-to-mine = In meine Listen kopieren
share-copied-to-mine = In deinen Eingang kopiert.
share-notice-joined = { $person } ist { $name } beigetreten.
share-notice-ended = { $name } wird nicht mehr mit dir geteilt.
share-notice-read-only = Du kannst { $name } jetzt nur noch ansehen: deine Änderungen daran, die noch nicht gesendet waren, wurden nicht geteilt.
share-notice-read-only-undone = { $count ->
    [one] Du kannst { $name } jetzt nur noch ansehen: Eine deiner Änderungen war noch nicht gesendet, wurde daher nicht geteilt und hier rückgängig gemacht ({ $items }).
   *[other] Du kannst { $name } jetzt nur noch ansehen: { $count } deiner Änderungen waren noch nicht gesendet, wurden daher nicht geteilt und hier rückgängig gemacht ({ $items }).
}
share-dismiss = Ausblenden
share-error-failed = Das hat nicht geklappt. Versuch es noch einmal.
# Sharing asked for, or refused, on a computer where nobody is signed in.
share-error-signed-out = Zum Teilen brauchst du ein Konto. Melde dich unter Einstellungen › Konto an oder erstelle dort eins.
# The same in a version of the program that has no accounts.
share-error-no-accounts = Zum Teilen brauchst du ein Konto, und in dieser Version von Orvane sind keine Konten eingerichtet.
share-error-not-owner = Das kann nur der Eigentümer.
share-error-private = Diese Liste ist privat.
share-error-not-found = Diese Freigabe gibt es nicht mehr.
share-error-bad-input = Etwas an der Einladung stimmt nicht.
share-error-bad-email = Gib eine vollständige E-Mail-Adresse ein.
share-error-limit = Gerade zu viele Einladungen. Versuch es später.
share-error-busy = Der Synchronisierungsserver ist mit deinem Konto gerade ausgelastet. Versuch es in einer Minute noch einmal.
share-error-offline = Der Synchronisierungsserver ist gerade nicht erreichbar. Prüf deine Verbindung oder versuch es in ein paar Minuten noch einmal.
share-error-gone = Diese Einladung gilt nicht mehr.
share-error-used = Diese Einladung wurde schon benutzt.
share-error-joined = Du bist schon in dieser Liste.
share-error-expired = Diese Einladung ist abgelaufen.
share-error-own-invite = Das ist deine eigene Einladung.
share-error-proof = Diese Einladung ließ sich nicht prüfen.
share-error-link-incomplete = Dieser Link ist unvollständig. Kopiere den ganzen Link.
share-error-other-email = Diese Einladung ging an eine andere E-Mail-Adresse.
share-error-full = Diese Liste hat schon 10 Personen.
share-error-key-pending = Die Liste ist noch unterwegs. Versuch es gleich noch einmal.
share-error-owner-cant-leave = Der Eigentümer kann nicht austreten. Beende stattdessen das Teilen.
share-viewer-read-only = Du kannst diese Liste ansehen. Nur wer bearbeiten darf, fügt Aufgaben hinzu.
join-title = Einer Liste beitreten
join-have-invite = Ich habe eine Einladung
join-have-invite-text = Jemand hat eine Liste mit dir geteilt? Füge den Einladungslink ein.
join-paste-label = Einladungslink
join-continue = Weiter
join-not-a-link = Das ist kein Einladungslink.
join-invited-by = { $name } hat dich zu einer Liste eingeladen.
join-role-collaborator = Du kannst Aufgaben hinzufügen und bearbeiten.
join-role-viewer = Du kannst die Aufgaben sehen.
join-private-note = Deine anderen Listen bleiben privat.
join-join = Beitreten
join-joining = Beitritt läuft…
join-not-now = Nicht jetzt
join-forget = Einladung vergessen
join-forgotten = Einladung vergessen. Sie öffnet sich nicht mehr.
join-joined = Du bist der Liste von { $name } beigetreten.
join-sign-in-first = Melde dich an, um beizutreten. Die Einladung bleibt bis dahin gespeichert.
join-needs-link = Verbinde zuerst diesen Computer mit deinem Konto.
join-link-this = Diesen Computer verbinden
join-other-email = Diese Einladung gilt einer anderen Adresse. Du bist als { $email } angemeldet.
join-expired = Diese Einladung ist abgelaufen. Bitte { $name } um eine neue.
join-card = { $name } hat dich zu einer Liste eingeladen.
join-decline = Ablehnen
join-declined = Einladung abgelehnt.
join-getting-list = Die Liste kommt von { $name }…
join-getting-list-late = Dafür muss ein Computer von { $name } eingeschaltet sein.
live-adding = { $name } fügt eine Aufgabe hinzu
live-editing = { $name } bearbeitet eine Aufgabe
live-several = { $count ->
    [one] { $first } und { $count } weitere Person arbeiten an dieser Liste
   *[other] { $first } und { $count } weitere arbeiten an dieser Liste
}
live-activity-label = Anzeigen, wenn andere an einer geteilten Liste arbeiten
common-close = Schließen
import-title = Import und Sicherung
import-tab = Importieren
export-tab = Exportieren
import-provider = { $provider ->
    [todoist] Todoist
    [ticktick] TickTick
    [things3] Things 3
    [google_tasks] Google Tasks
    [apple_reminders] Apple Erinnerungen
    [markdown] Markdown
    [csv] CSV
   *[auto] Erkannte Datei
}
import-source-label = Quelle
import-source = { $source ->
    [todoist] Todoist
    [ticktick] TickTick
    [things3] Things 3
    [google_tasks] Google Tasks
    [apple_reminders] Apple Erinnerungen
    [markdown] Markdown
    [csv] CSV
    [orvane] Orvane-Sicherung (JSON)
    [calendar] Belegte Zeiten aus dem Kalender (.ics)
   *[auto] Aus der Datei erkennen
}
import-last = { $count ->
    [one] Dein letzter Import hat 1 Aufgabe hinzugefügt. Du kannst ihn bis { $until } rückgängig machen.
   *[other] Dein letzter Import hat { $count } Aufgaben hinzugefügt. Du kannst ihn bis { $until } rückgängig machen.
}
import-undo = Import rückgängig machen
import-calendar-loaded = { $count ->
    [one] 1 belegter Block geladen.
   *[other] { $count } belegte Blöcke geladen.
}
import-nothing-imported = Es wurde nichts importiert.
import-imported = { $count ->
    [one] 1 Aufgabe importiert.
   *[other] { $count } Aufgaben importiert.
}
import-preview-calendar-label = Belegte Zeiten aus dem Kalender
import-preview-events = { $count ->
    [one] 1 Termin
   *[other] { $count } Termine
}
import-preview-calendar-note = Belegte Zeiten halten deinen Tagesplan realistisch. Daraus werden keine Aufgaben.
import-preview-file-label = Aus { $provider }
import-preview-tasks = { $count ->
    [one] 1 Aufgabe
   *[other] { $count } Aufgaben
}
import-preview-count = { $kind ->
    [active] { $count } offen
    [completed] { $count } erledigt
   *[let-go] { $count } nicht gemacht
}
import-preview-lists = { $others ->
    [0] Listen: { $names }
   *[other] Listen: { $names } und { $others } weitere
}
import-preview-overdue = { $fresh ->
    [yes] { $count ->
        [one] Eine überfällige Aufgabe kommt auf Später.
       *[other] { $count } überfällige Aufgaben kommen auf Später.
    }
   *[no] { $count ->
        [one] Eine Aufgabe ist überfällig und behält ihr Datum.
       *[other] { $count } Aufgaben sind überfällig und behalten ihr Datum.
    }
}
import-preview-collapsed = { $count ->
    [one] Eine Reihe wiederholter Kopien wird zu einer wiederkehrenden Aufgabe.
   *[other] { $count } Reihen wiederholter Kopien werden je zu einer wiederkehrenden Aufgabe.
}
import-preview-skipped = { $count ->
    [one] 1 Zeile wird übersprungen:
   *[other] { $count } Zeilen werden übersprungen:
}
import-orvane-question = Eine Orvane-Exportdatei wiederherstellen?
import-orvane-open = .orvane-Datei öffnen…
import-orvane-opening = Wird geöffnet…
import-orvane-export = Orvane-Export
import-orvane-needs-passphrase = braucht seine Passphrase.
import-orvane-opened = { $way ->
    [passphrase] mit seiner Passphrase geöffnet.
   *[kit] mit deinem Notfallkit geöffnet.
}
import-orvane-opened-saved = Gespeichert am { $date }.
import-orvane-another = Andere Datei wählen
import-orvane-passphrase-help = Die Passphrase, mit der sie gespeichert wurde. Nach dem Öffnen wird nichts behalten.
import-orvane-use-open = Orvane-Exporte öffnen sich mit „.orvane-Datei öffnen…“, das sie sicher entschlüsselt.
import-browse = Durchsuchen…
import-kept-aside = { $name } ({ $size }) ist bereit zum Import.
import-clear = Leeren
import-raw-label = Oder füge ein, was eine andere App exportiert hat
import-dates = Daten
import-dates-fresh-start = Neustart: frühere Aufgaben kommen auf Später
import-dates-as-is = Jedes Datum so lassen
import-load-busy-blocks = { $count ->
    [one] 1 belegten Block laden
   *[other] { $count } belegte Blöcke laden
}
import-tasks = { $count ->
    [one] 1 Aufgabe importieren
   *[other] { $count } Aufgaben importieren
}
import-preview = Vorschau
import-reading = Wird gelesen...
import-open-file = Datei öffnen
import-file-empty = Die Datei ist leer.
import-nothing-chosen = Wähle eine Datei oder füge ein, was eine andere App exportiert hat.
import-no-tasks-title = Keine Aufgaben gefunden
import-no-tasks = Orvane hat hier keine Aufgaben gefunden. Prüfe die Quelle und versuche es noch einmal.
import-read-failed = Das ließ sich nicht lesen: { $error }
import-failed = Der Import wurde nicht abgeschlossen: { $error }
import-undone = Import rückgängig gemacht
import-undone-removed = { $count ->
    [one] 1 Aufgabe wurde entfernt.
   *[other] { $count } Aufgaben wurden entfernt.
}
import-undone-kept = { $removed ->
    [one] Eine Aufgabe entfernt
   *[other] { $removed } Aufgaben entfernt
}; { $kept ->
    [one] eine, die du seitdem geändert hast, bleibt.
   *[other] { $kept }, die du seitdem geändert hast, bleiben.
}
import-undo-failed = Der Import ließ sich nicht rückgängig machen: { $error }
import-open-failed = Die Datei ließ sich nicht öffnen: { $error }
# $kind is what the file holds instead of tasks.
import-not-tasks = { $kind ->
    [contacts] Das ist eine Datei mit Kontakten (eine vCard), nicht mit Aufgaben. Es wurde nichts importiert.
   *[ics] Diese Datei endet auf .ics, enthält aber keinen Kalender und keine Erinnerungen. Es wurde nichts importiert.
}
export-intro = Speichere alles in einer Datei, zum Aufbewahren oder für einen anderen Computer.
export-kind = Welche Art von Datei?
export-kind-encrypted = Verschlüsselt (empfohlen)
export-kind-encrypted-caption = Eine .orvane-Datei, die nur du öffnen kannst.
export-kind-plain = Unverschlüsselt
export-kind-plain-caption = Eine CSV-, Markdown- oder JSON-Datei, die jede App liest.
export-opens = Wie öffnet sie sich?
export-opens-kit = Öffnet sich mit deinem Notfallkit
export-opens-kit-caption = Der Code aus deinem Notfallkit öffnet sie auf jedem Computer.
export-opens-passphrase = Öffnet sich mit einer Passphrase
export-format = Format
export-format-caption = CSV für Tabellen, Markdown liest sich als Text, JSON behält alles.
export-not-encrypted = Wer diese Datei bekommt, kann jede Aufgabe darin lesen.
export-passphrase = Passphrase
export-passphrase-again = Passphrase wiederholen
export-passphrase-guidance = Nimm mindestens { $min } Zeichen, etwa ein paar unzusammenhängende Wörter.
export-passphrase-problem = { $problem ->
    [empty] Gib eine Passphrase ein.
    [short] { $chars ->
        [one] Diese Passphrase hat ein Zeichen.
       *[other] Diese Passphrase hat { $chars } Zeichen.
    }
    [long] Diese Passphrase ist zu lang.
   *[repeats] Diese Passphrase wiederholt zu wenige Zeichen.
}
export-passphrase-mismatch = Die beiden Passphrasen stimmen nicht überein.
export-saved = „{ $file }“ gespeichert.
export-saving = Wird gespeichert…
export-save-encrypted = Verschlüsselte Datei speichern…
export-continue = Weiter…
export-confirm-title = Eine unverschlüsselte Datei speichern?
export-confirm-warning = Wer sie öffnet, kann deine Aufgaben, Notizen und Listen lesen. Bewahre sie privat auf.
export-confirm-save = Unverschlüsselte { $format }-Datei speichern…
export-go-back = Zurück
export-locked-title = Gesperrte Aufgaben einschließen?
export-locked-text = Dieser Export enthält gesperrte Aufgaben vollständig. Gib deinen Code ein, um fortzufahren.
export-locked-not-saved = Nichts gespeichert: Der Export enthält gesperrte Aufgaben.
export-desktop-only = Exporte macht die Desktop-App.
capacity-trim = Meinen Tag kürzen
trim-loading = Es wird gesucht, was warten kann…
trim-unavailable = Tag kürzen ist gerade nicht verfügbar. Versuche es gleich noch einmal.
trim-before-after = Von { $before } auf { $after }.
trim-limit = Dein Limit ist { $limit }.
trim-protected = Bleibt in Heute: angeheftet oder bald fällig
trim-action = { $action ->
    [keep] Behalten
    [break] Klein anfangen
    [tomorrow] Morgen
   *[later] Später
}
trim-apply = Anwenden
trim-applying = Wird angewendet…
trim-no-proposal = Nichts zu kürzen: Dein Tag passt.
trim-kickoff-step = 15 Minuten zum Anfangen nehmen
trim-applied = { $count ->
    [one] 1 Aufgabe aus Heute genommen.
   *[other] { $count } Aufgaben aus Heute genommen.
}
trim-partly-saved = { $count ->
    [one] Gekürzt, aber 1 Änderung wurde nicht gespeichert und zurückgesetzt.
   *[other] Gekürzt, aber { $count } Änderungen wurden nicht gespeichert und zurückgesetzt.
}
trim-not-saved = { $count ->
    [one] Die Änderung wurde nicht gespeichert, Heute bleibt, wie es war.
   *[other] { $count } Änderungen wurden nicht gespeichert, Heute bleibt, wie es war.
}
task-steps-sorting = Schritte werden nach Gang sortiert…
task-steps-sorted = Schritte nach Gang sortiert.
task-steps-sorted-fallback = Schritte nach den eingebauten Gängen sortiert, da { $provider } nicht geantwortet hat.
task-steps-sort-failed = Die Schritte ließen sich nicht sortieren. Versuche es noch einmal.
task-steps-aisles-not-saved = Die Gänge wurden auf diesem Computer nicht gemerkt.
focus-start = Fokus
focus-status-held = Erinnerungen pausiert
focus-status-not-held = Erinnerungen können trotzdem kommen
focus-status-windows-focus = Nicht stören ist an
focus-dnd-unsupported = Nicht stören wird auf diesem Desktop nicht unterstützt
focus-exit = Fokus beenden
focus-focusing-on = Im Fokus
focus-mark-done = Als erledigt markieren
focus-break-it-down = Zerlegen
focus-on-break = In der Pause
focus-breathe = Einatmen, ausatmen. Die Aufgabe wartet.
focus-back = Zurück zum Fokus
focus-more = Mehr
focus-take-break = 5 Minuten Pause machen
focus-dnd-settings = Benachrichtigungseinstellungen
focus-reminders-not-held = Während dieser Fokuszeit können Erinnerungen kommen.
focus-reminders-release-failed = Erinnerungen ließen sich noch nicht wieder einschalten. Orvane versucht es weiter.
focus-ended-task-gone = Die Fokuszeit ist vorbei: Ihre Aufgabe ist erledigt oder weg.
review-pace-even = Deine Schätzungen passten zur Zeit, die die Aufgaben brauchten.
review-pace = Die Aufgaben brauchten { $pace }-mal so lange wie geschätzt.
review-list-done = { $count ->
    [one] 1 erledigt
   *[other] { $count } erledigt
}
task-two-versions = { $field ->
    [notes] Die Notizen wurden auf zwei Computern geändert. Dieser Computer: „{ $mine }“ · Anderer Computer: „{ $theirs }“
    [task] Titel und Notizen wurden auf zwei Computern geändert. Dieser Computer: „{ $mine }“ · Anderer Computer: „{ $theirs }“
   *[title] Der Titel wurde auf zwei Computern geändert. Dieser Computer: „{ $mine }“ · Anderer Computer: „{ $theirs }“
}

## The calendar

calendar-previous = { $mode ->
    [month] Vorheriger Monat
   *[week] Vorherige Woche
}
calendar-next = { $mode ->
    [month] Nächster Monat
   *[week] Nächste Woche
}
calendar-today = Heute
calendar-replan = { $count } auf später heute verschieben
calendar-replan-title = Gibt den Aufgaben von heute, deren Zeit abgelaufen ist, die nächsten freien Zeiten heute.
calendar-unplanned = Ungeplant ({ $count })
calendar-unplanned-title = Aufgaben ohne Tag zeigen oder ausblenden.
calendar-unplanned-label = Ungeplante Aufgaben
calendar-unplanned-hint = Zieh eine Aufgabe auf einen Tag, um sie zu planen.
calendar-no-time = Ohne Uhrzeit
calendar-due = Fällig
calendar-minutes = { $minutes } Min.
calendar-day-add = Eine Aufgabe am { $day } hinzufügen.
calendar-day-add-over = Eine Aufgabe am { $day } hinzufügen. { $sum }
calendar-hour-add = Eine Aufgabe um { $time } hinzufügen
calendar-block-label = { $title }, { $span }, { $energy }
calendar-busy-title = { $title }, { $span }. Belegt, aus deinem importierten Kalender
calendar-busy-count = { $count } belegt
calendar-busy-blocks = { $count ->
    [one] Ein belegter Block aus deinem importierten Kalender
   *[other] { $count } belegte Blöcke aus deinem importierten Kalender
}
calendar-month-day-label = { $day }, { $count ->
    [one] eine Aufgabe
   *[other] { $count } Aufgaben
}. Diese Woche öffnen
calendar-chip-title = { $time } · { $title }
calendar-more = +{ $count } weitere
calendar-over-badge = { $hours } zu viel
calendar-over-sum = { $pace ->
    [yes] { $planned } Aufgaben in deinem üblichen Tempo bei { $available } freier Zeit.
   *[no] { $planned } Aufgaben bei { $available } freier Zeit.
}
calendar-over-sum-busy = { $pace ->
    [yes] { $planned } Aufgaben in deinem üblichen Tempo bei { $available } freier Zeit ({ $day } Tag minus { $busy } in deinem Kalender).
   *[no] { $planned } Aufgaben bei { $available } freier Zeit ({ $day } Tag minus { $busy } in deinem Kalender).
}
calendar-undated = { $count ->
    [one] Eine offene Aufgabe in Eingang oder Später hat noch keinen Tag und erscheint darum hier nicht.
   *[other] { $count } offene Aufgaben in Eingang oder Später haben noch keinen Tag und erscheinen darum hier nicht.
}
calendar-moved-today = „{ $title }“ auf heute um { $time } verschoben
calendar-moved-today-no-time = „{ $title }“ auf heute verschoben
calendar-moved = „{ $title }“ auf { $day } um { $time } verschoben
calendar-moved-no-time = „{ $title }“ auf { $day } verschoben
calendar-replanned = { $count ->
    [one] Eine Aufgabe auf später heute verschoben
   *[other] { $count } Aufgaben auf später heute verschoben
}
calendar-replanned-unfit = { $count ->
    [one] Eine Aufgabe auf später heute verschoben, ohne freie Zeit dafür
   *[other] { $count } Aufgaben auf später heute verschoben, { $unfit } davon ohne freie Zeit
}

## Groups in the sidebar

nav-new-list = Neue Liste
nav-menu-new-group = Neue Gruppe…
nav-menu-create-group = { $count ->
    [one] Gruppe erstellen
   *[other] Gruppe aus { $count } Listen erstellen
}
nav-menu-move-to-group = In Gruppe verschieben
nav-menu-remove-from-group = Aus der Gruppe entfernen
nav-menu-edit-list = Liste bearbeiten
nav-menu-rename-group = Gruppe umbenennen
nav-menu-ungroup = Gruppe auflösen
nav-menu-label = { $count ->
    [one] Aktionen für { $name }
   *[other] Aktionen für { $count } Listen
}
nav-group-default-name = { $n ->
    [1] Neue Gruppe
   *[other] Neue Gruppe { $n }
}
nav-group-ungrouped = Gruppe { $name } aufgelöst. Ihre Listen sind noch da.
nav-group-save-failed = Die Änderung an deinen Gruppen wurde nicht gespeichert. Versuche es gleich noch einmal.
nav-lists-selected = { $count ->
    [one] Eine Liste ausgewählt
   *[other] { $count } Listen ausgewählt
}
nav-lists-selection-cleared = Keine Listen ausgewählt
nav-lists-moved-in = { $count ->
    [one] Eine Liste nach { $group } verschoben
   *[other] { $count } Listen nach { $group } verschoben
}
nav-lists-moved-out = { $count ->
    [one] Eine Liste aus ihrer Gruppe genommen
   *[other] { $count } Listen aus ihren Gruppen genommen
}
nav-drag-count = { $count ->
    [one] Eine Liste
   *[other] { $count } Listen
}

## The welcome window

nav-welcome = Willkommen bei Orvane
welcome-nav-label = Willkommen bei Orvane
welcome-start-title = Erste Schritte
welcome-whats-new = Neuigkeiten
welcome-see-whats-new = Neuigkeiten ansehen
welcome-version = Du verwendest Orvane { $version }.
welcome-whats-new-in = Neu in { $version }
welcome-how-to = So geht’s
welcome-hero-whats-new = Neu in
welcome-release-title = Orvane { $version }
welcome-released = Erschienen am { $date }
welcome-highlights = Höhepunkte
welcome-on = { $os ->
    [macos] Auf dem Mac
    [ios] Auf dem iPhone
   *[windows] Unter Windows
}
welcome-notes-failed = Orvane konnte diese Hinweise nicht öffnen. Schließe dieses Fenster und öffne es erneut.
