### In Dateien geschriebene Texte: CSV-Spaltenköpfe und Überschriften der
### Markdown-Sicherung (beim Import wieder gelesen), Importhinweise und die Notfallkit-Seite.

## Spaltenköpfe des CSV-Exports

csv-header-list = Liste
csv-header-title = Titel
csv-header-description = Beschreibung
csv-header-status = Status
csv-header-horizon = Zeitraum
csv-header-do-date = Geplant am
csv-header-due-date = Fällig am
csv-header-priority = Priorität
csv-header-estimated-minutes = Geschätzte Minuten
csv-header-tags = Tags
csv-header-subtasks = Teilaufgaben
csv-header-completed-at = Erledigt am

## Markdown-Sicherung

md-backup-title = Orvane - To Do: Sicherung
md-backup-exported-at = Exportiert am { $time } UTC
md-backup-today = Heute ({ $count })
md-backup-upcoming = Demnächst ({ $count })
md-backup-later = Später ({ $count })
md-backup-someday = Irgendwann ({ $count })
md-backup-inbox-section = Eingang ({ $count })
md-backup-inbox = Eingang
md-backup-unknown-list = Liste { $id }
md-backup-logbook = Erfolgstagebuch (erledigt und losgelassen)
md-backup-logbook-empty = Noch keine erledigten oder losgelassenen Aufgaben.
md-backup-let-go = Losgelassen

## Hinweise der Importvorschau

import-warning-no-tasks = Im importierten Inhalt wurden keine Aufgaben gefunden.
import-warning-skipped =
    { $count ->
        [one] { $count } Zeile ohne Titel oder nicht lesbar wurde übersprungen.
       *[other] { $count } Zeilen ohne Titel oder nicht lesbar wurden übersprungen.
    }
import-warning-kept-in-notes =
    { $count ->
        [one] { $count } Aufgabe hat Angaben, die Orvane nicht lesen konnte oder für die es keinen Platz hat, etwa ein Datum oder eine Wiederholung. Sie stehen in ihren Notizen.
       *[other] { $count } Aufgaben haben Angaben, die Orvane nicht lesen konnte oder für die es keinen Platz hat, etwa ein Datum oder eine Wiederholung. Sie stehen in den Notizen der Aufgaben.
    }
import-warning-columns =
    { $count ->
        [one] Diese Spalte wird nicht importiert: { $columns }
       *[other] Diese Spalten werden nicht importiert: { $columns }
    }
import-warning-lines =
    { $count ->
        [one] { $count } Zeile, die kein Checklistenpunkt ist, wurde ausgelassen.
       *[other] { $count } Zeilen, die keine Checklistenpunkte sind, wurden ausgelassen.
    }
import-warning-cut-to-fit =
    { $count ->
        [one] Notizen fassen höchstens 100.000 Zeichen, Titel und Schritte 10.000: { $count } Aufgabe hatte mehr und wurde passend gekürzt.
       *[other] Notizen fassen höchstens 100.000 Zeichen, Titel und Schritte 10.000: { $count } Aufgaben hatten mehr und wurden passend gekürzt.
    }
import-warning-list-names-cut =
    { $count ->
        [one] Listennamen fassen höchstens 1.000 Zeichen: { $count } Liste hatte einen längeren und wurde passend gekürzt.
       *[other] Listennamen fassen höchstens 1.000 Zeichen: { $count } Listen hatten längere und wurden passend gekürzt.
    }
import-warning-group-names-cut =
    { $count ->
        [one] Gruppennamen fassen höchstens 1.000 Zeichen: { $count } Gruppe hatte einen längeren und wurde passend gekürzt.
       *[other] Gruppennamen fassen höchstens 1.000 Zeichen: { $count } Gruppen hatten längere und wurden passend gekürzt.
    }
import-skip-no-title = Zeile { $row }: kein Titel
import-skip-unreadable = Zeile { $row }: nicht lesbar ({ $detail })
import-skip-unknown-kind = Zeile { $row }: „{ $kind }“ ist keine Aufgabe
# $row is where the row began, $line where its quote opened.
import-skip-unclosed-quote = Zeile { $row } bis zum Ende: Das Anführungszeichen aus Zeile { $line } wird nie geschlossen
import-skip-broken-quote = Zeilen { $row } bis { $last }: Das Anführungszeichen aus Zeile { $row } endet mitten in einer Zelle, daher wurden diese Zeilen ausgelassen

## Druckbare Notfallkit-Seite

kit-page-title = Orvane-Notfallkit
kit-page-meta = Erstellt am { $date } · Tresor { $vault }
kit-page-code-heading = Dein Notfallkit-Code
kit-page-qr-label = QR-Code deines Notfallkit-Codes
kit-page-warning-title =
    { $os ->
        [macos] Bewahre das sicher auf, nicht nur auf diesem Mac.
        [linux] Bewahre das sicher auf, nicht nur auf diesem Computer.
       *[other] Bewahre das sicher auf, nicht nur auf diesem PC.
    }
kit-page-warning-body = Wer diesen Code und deine Orvane-Dateien hat, kann deine Aufgaben lesen.
kit-page-when-heading = Wann du es brauchst
kit-page-when-step-1 =
    { $os ->
        [macos] Wenn dieser Mac kaputtgeht, verloren geht oder du auf einen neuen umziehst, installiere Orvane und bring deinen Orvane-Ordner oder seine Sicherungen mit.
        [linux] Wenn dieser Computer kaputtgeht, verloren geht oder du auf einen neuen umziehst, installiere Orvane und bring deinen Orvane-Ordner oder seine Sicherungen mit.
       *[other] Wenn dieser PC kaputtgeht, verloren geht oder du auf einen neuen umziehst, installiere Orvane und bring deinen Orvane-Ordner oder seine Sicherungen mit.
    }
kit-page-when-step-2 = Wenn Orvane nach dem Code deines Notfallkits fragt, gib den Code oben ein. Großbuchstaben und Bindestriche spielen keine Rolle.
kit-page-keep-heading = Aufbewahren
kit-page-keep-copies =
    { $os ->
        [macos] Druck diese Seite aus oder bewahre diese Datei auf einem USB-Stick oder in iCloud Drive auf, nicht nur auf diesem Mac.
        [linux] Druck diese Seite aus oder bewahre diese Datei auf einem USB-Stick oder in einem Cloud-Ordner auf, nicht nur auf diesem Computer.
       *[other] Druck diese Seite aus oder bewahre diese Datei auf einem USB-Stick oder in OneDrive auf, nicht nur auf diesem PC.
    }
kit-page-keep-replaced = Wenn du in Orvane ein neues Kit erstellst, öffnet dieses deine Aufgaben nicht mehr. Sicherungen von davor lassen sich weiterhin damit öffnen.
