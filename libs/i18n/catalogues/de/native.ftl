### Texte des Programms außerhalb der Seite oder für den Nutzer geschrieben:
### Infobereich, Fenster, Benachrichtigungen, Bestätigungen, Dialoge und Dateinamen.

## Fenster und Infobereich

window-main-title = Orvane - Aufgaben
window-quick-add-title = Orvane Schnellerfassung
window-welcome-title = Willkommen bei Orvane
window-link-request-title = Gerät verknüpfen
tray-open = Orvane öffnen
tray-quick-capture = Schnellerfassung...
tray-quit = Beenden
tray-tooltip = Orvane - Aufgaben
tray-still-running-title = Orvane läuft weiter
tray-still-running-body = Orvane läuft im Infobereich weiter, damit deine Erinnerungen weiter kommen. Zum Beenden wähle „Beenden“ im Menü des Symbols im Infobereich oder drücke Strg+Q im Fenster.

## App-Aktionen

app-action-new-task = Neue Aufgabe
app-action-new-list = Neue Liste
app-action-capture-thoughts = Gedanken festhalten
app-action-today = Heute

## Benachrichtigungen

notification-reminder-body = Erinnerung
notification-alarm-body = Dringender Alarm
notification-private-reminder-title = Du hast eine Erinnerung
notification-private-alarm-title = Du hast einen dringenden Alarm
notification-private-body = Öffne Orvane, um sie zu sehen.
notification-checkin-morning-title = Guten Morgen
notification-checkin-morning-body = Wähle, was heute am wichtigsten ist.
notification-checkin-midday-title = Mittags-Check-in
notification-checkin-midday-body = Wie läuft es mit deinem Hauptziel?
notification-checkin-evening-title = Zeit zum Abschalten
notification-checkin-evening-body = Schließ den Tag ab und ruh dich aus.
notification-test-title = Erinnerungen funktionieren
notification-test-body = So sieht eine Erinnerung von Orvane aus.
notification-vault-done = Orvane hat deine Daten fertig aktualisiert.
notification-agent-waiting = { $client } wartet in Orvane auf deine Freigabe.
notification-agent-waiting-unnamed = Ein Agent wartet in Orvane auf deine Freigabe.
notification-missed-reminders =
    { $count ->
        [one] Du hast { $count } Erinnerung verpasst
       *[other] Du hast { $count } Erinnerungen verpasst
    }
notification-snooze-minutes =
    { $count ->
        [one] { $count } Minute
       *[other] { $count } Minuten
    }
notification-snooze-hours =
    { $count ->
        [one] { $count } Stunde
       *[other] { $count } Stunden
    }

## Dialoge

dialog-export-save-title = Export speichern
dialog-export-open-title = Orvane-Export öffnen
dialog-kit-save-title = Notfallkit speichern
dialog-filter-orvane = Orvane-Export (verschlüsselt)
dialog-filter-csv = CSV (unverschlüsselt)
dialog-filter-markdown = Markdown (unverschlüsselt)
dialog-filter-json = JSON (unverschlüsselt)
dialog-filter-web-page = Webseite
dialog-bridge-allow-title = Orvane erlauben, { $tool } einzurichten
dialog-bridge-allow-button = Erlauben
dialog-bridge-allow-message =
    { $kind ->
        [skills] Orvane legt seine Skill-Dateien für { $tool } in { $item } ab. Du kannst sie jederzeit wieder entfernen.
        [app] Orvane trägt sich in { $item } als Werkzeug ein, damit { $tool } auf deine Aufgaben zugreifen kann.
       *[settings] Orvane ergänzt seine Verbindungseinstellungen für { $tool } in { $item }. Vorher wird eine Sicherungskopie der Datei angelegt.
    }

## Importübersicht

import-summary-imported =
    { $count ->
        [one] { $count } Aufgabe importiert.
       *[other] { $count } Aufgaben importiert.
    }
import-summary-skipped =
    { $count ->
        [one] { $count } Zeile wurde ausgelassen.
       *[other] { $count } Zeilen wurden ausgelassen.
    }
import-summary-copies = { $count ->
    [one] Eine bereits vorhandene Aufgabe kam als Kopie hinzu.
   *[other] { $count } bereits vorhandene Aufgaben kamen als Kopien hinzu.
}
export-open-passphrase-guidance = Gib die Passphrase ein, mit der diese Datei gespeichert wurde.

## Gründe für Windows Hello und Touch ID

hello-reason-unlock =
    { $os ->
        [macos] Orvane entsperren
       *[other] Orvane entsperren
    }
hello-reason-app-lock-on =
    { $os ->
        [macos] die App-Sperre für Orvane einschalten
       *[other] App-Sperre für Orvane einschalten
    }
hello-reason-app-lock-off =
    { $os ->
        [macos] die App-Sperre für Orvane ausschalten
       *[other] App-Sperre für Orvane ausschalten
    }
hello-reason-show-locked-task =
    { $os ->
        [macos] eine gesperrte Aufgabe in Orvane anzeigen
       *[other] Gesperrte Aufgabe in Orvane anzeigen
    }
hello-reason-unlock-task =
    { $os ->
        [macos] eine Aufgabe in Orvane dauerhaft entsperren
       *[other] Aufgabe in Orvane dauerhaft entsperren
    }
hello-reason-passcode-create =
    { $os ->
        [macos] einen Orvane-Sperrcode erstellen
       *[other] Orvane-Sperrcode erstellen
    }
hello-reason-passcode-change =
    { $os ->
        [macos] deinen Orvane-Sperrcode ändern
       *[other] Orvane-Sperrcode ändern
    }
hello-reason-passcode-remove =
    { $os ->
        [macos] deinen Orvane-Sperrcode entfernen
       *[other] Orvane-Sperrcode entfernen
    }
hello-reason-lock-method =
    { $os ->
        [macos] ändern, wie Orvane bestätigt, dass du es bist
       *[other] Ändern, wie Orvane bestätigt, dass du es bist
    }
hello-reason-export-locked =
    { $os ->
        [macos] deine Aufgaben aus Orvane exportieren, gesperrte eingeschlossen
       *[other] Aufgaben aus Orvane exportieren, gesperrte eingeschlossen
    }
hello-reason-bridge-on =
    { $os ->
        [macos] KI-Agenten die Verbindung mit Orvane erlauben
       *[other] KI-Agenten die Verbindung mit Orvane erlauben
    }
hello-reason-bridge-connect =
    { $os ->
        [macos] einem KI-Agenten die Verbindung mit Orvane erlauben
       *[other] Einem KI-Agenten die Verbindung mit Orvane erlauben
    }
hello-reason-bridge-more-access =
    { $os ->
        [macos] einem KI-Agenten mehr Zugriff auf Orvane geben
       *[other] Einem KI-Agenten mehr Zugriff auf Orvane geben
    }
hello-reason-bridge-more-lists =
    { $os ->
        [macos] einem KI-Agenten mehr deiner Listen zeigen
       *[other] Einem KI-Agenten mehr deiner Listen zeigen
    }
hello-reason-bridge-resume =
    { $os ->
        [macos] einem KI-Agenten die Verbindung mit Orvane wieder erlauben
       *[other] Einem KI-Agenten die Verbindung mit Orvane wieder erlauben
    }
hello-reason-bridge-show-key =
    { $os ->
        [macos] den Schlüssel eines KI-Agenten für den lokalen Webzugang zu Orvane anzeigen
       *[other] Schlüssel eines KI-Agenten für den lokalen Webzugang zu Orvane anzeigen
    }
hello-reason-bridge-http =
    { $os ->
        [macos] Programmen auf diesem Mac den lokalen Webzugang zu Orvane erlauben
       *[other] Programmen auf diesem PC den lokalen Webzugang zu Orvane erlauben
    }
hello-reason-kit-replace =
    { $os ->
        [macos] ein neues Notfallkit für Orvane erstellen
       *[other] Neues Notfallkit für Orvane erstellen
    }
hello-reason-rotate-keys =
    { $os ->
        [macos] neue Schlüssel und ein neues Notfallkit für Orvane erstellen
       *[other] Neue Schlüssel und ein neues Notfallkit für Orvane erstellen
    }
hello-reason-erase =
    { $os ->
        [macos] alle deine Aufgaben und Schlüssel aus Orvane löschen
       *[other] Alle Aufgaben und Schlüssel aus Orvane löschen
    }
hello-reason-sync-link-approve =
    { $os ->
        [macos] einem anderen Gerät die Schlüssel zu deinen Orvane-Aufgaben geben
       *[other] Einem anderen Gerät die Schlüssel zu deinen Orvane-Aufgaben geben
    }
hello-reason-sync-link-kit =
    { $os ->
        [macos] dieses Gerät mit deinem Notfallkit mit deinem Orvane-Konto verknüpfen
       *[other] Dieses Gerät mit deinem Notfallkit mit deinem Orvane-Konto verknüpfen
    }
hello-reason-sync-remove =
    { $os ->
        [macos] ein Gerät aus deinem Orvane-Konto entfernen
       *[other] Gerät aus deinem Orvane-Konto entfernen
    }
hello-reason-share-access =
    { $os ->
        [macos] ändern, wer eine geteilte Liste sehen und bearbeiten darf
       *[other] Ändern, wer eine geteilte Liste sehen und bearbeiten darf
    }
hello-reason-restore =
    { $os ->
        [macos] eine Sicherung deiner Orvane-Aufgaben wiederherstellen
       *[other] Sicherung deiner Orvane-Aufgaben wiederherstellen
    }

## Ersatztexte des Assistenten

ai-breakdown-encouragement-fallback = Konzentrier dich nur auf den allerersten 2-Minuten-Schritt. Du musst heute nicht alles fertig machen.
ai-brain-dump-reason-fallback = Sicher festgehalten und sortiert, um deine Energie zu schonen.
ai-brain-dump-reason-parked = { $reason } (In Später geparkt, um die Grenze für Heute einzuhalten: 3 Aufgaben / 5,5 Stunden Fokus.)
ai-brain-dump-greeting-fallback = Alles, was dir durch den Kopf geht, ist sicher festgehalten. Konzentrier dich nur auf den kleinen Teil für Heute.
ai-brain-dump-reason-chosen = Das hast du so gewählt.
ai-brain-dump-reason-dated-today-fits = Für heute geplant, und es passt in den heutigen Plan.
ai-brain-dump-reason-due-today-fits = Heute fällig. In Heute eingeplant, damit die Frist im Blick bleibt.
ai-brain-dump-reason-due-today-full = Heute fällig, aber Heute ist schon voll. Als vorrangig in Demnächst markiert.
ai-brain-dump-reason-today-full = Heute ist voll, daher wartet es in Später.
ai-brain-dump-reason-scheduled = Geplant für { $date }.
ai-brain-dump-reason-kept = Bleibt, wo du es hingelegt hast.
ai-brain-dump-reason-fits = Passt in den heutigen Plan.
ai-brain-dump-reason-waits-later = In Später geparkt, bis du Luft hast.
ai-brain-dump-greeting-empty = Noch nichts zu sortieren. Schreib auf, was dir durch den Kopf geht.
ai-brain-dump-greeting-sorted =
    { $items } { $items ->
        [one] Eintrag
       *[other] Einträge
    } festgehalten. { $today } { $today ->
        [one] Aufgabe
       *[other] Aufgaben
    } für Heute (etwa { $minutes } Min.); der Rest ist eingeplant oder in Später geparkt.
ai-trim-reason-pinned = An Heute angeheftet — geschützte Priorität.
ai-trim-reason-urgent = Feste Frist in weniger als { $hours } Std. — in Heute geschützt.
ai-trim-reason-model-fallback = Ausgeglichen, damit Heute machbar bleibt.
ai-trim-reason-not-mentioned = Bleibt nach deinem Plan in Heute.
ai-trim-reason-fits = Passt bequem in deine Energie für heute.
ai-trim-reason-break-down = Große Aufgabe: Plane heute einen Einstieg von 15 Minuten, beginnend mit einem ersten 2-Minuten-Schritt.
ai-trim-reason-later = In Später geparkt, um deine Energie zu schonen und Erschöpfung zu vermeiden.
ai-trim-reason-tomorrow = Auf morgen verschoben, damit du heute ruhig und ohne Hetze fertig wirst.
ai-trim-capacity = deine gut machbaren { $minutes } Min. (davon { $calendar } Min. Kalenderblöcke)
ai-trim-summary-balanced = Dein Tag ist ausgewogen und machbar. Keine Anpassungen nötig!
ai-trim-summary-optional = Dein Tag passt schon in { $capacity }, diese Änderungen sind also freiwillig.
ai-trim-summary-trimmed = Von { $before } Min. auf { $after } Min. gekürzt, damit es in { $capacity } passt.
ai-trim-summary-gentle = Das ist mehr als { $capacity }, also reicht eins nach dem anderen völlig.
ai-trim-summary-leaves = Dieser Plan lässt { $after } Min. in Heute. { $gentle }
ai-trim-summary-moved = Verschoben, was sich verschieben ließ: von { $before } Min. auf { $after } Min. Der Rest ist angeheftet oder dringend und bleibt. { $gentle }
ai-trim-summary-all-protected = Die { $before } Min. von heute sind alle angeheftet oder dringend und bleiben daher. { $gentle }

## Wiederherstellungsbildschirm

vault-reason-device-key-missing =
    { $os ->
        [macos] Dieser Mac kann Orvane nicht mehr selbst öffnen. Das passiert, nachdem das Betriebssystem zurückgesetzt, die Hauptplatine getauscht oder ein Sicherheitschip zurückgesetzt wurde. Deine Aufgaben sind sicher — gib den Code deines Notfallkits ein, um sie zu öffnen.
        [linux] Dieser Computer kann Orvane nicht mehr selbst öffnen. Das passiert, nachdem das Betriebssystem zurückgesetzt, die Hauptplatine getauscht oder ein Sicherheitschip zurückgesetzt wurde. Deine Aufgaben sind sicher — gib den Code deines Notfallkits ein, um sie zu öffnen.
       *[other] Dieser PC kann Orvane nicht mehr selbst öffnen. Das passiert, nachdem das Betriebssystem zurückgesetzt, die Hauptplatine getauscht oder ein Sicherheitschip zurückgesetzt wurde. Deine Aufgaben sind sicher — gib den Code deines Notfallkits ein, um sie zu öffnen.
    }
vault-reason-device-unavailable =
    { $os ->
        [macos] Dein Anmeldeschlüsselbund hat nicht rechtzeitig geantwortet, daher konnte Orvane deine Aufgaben nicht selbst öffnen. Das kann direkt nach der Anmeldung passieren. Deine Aufgaben sind sicher — wähle gleich Erneut versuchen, das hilft meistens, oder gib den Code deines Notfallkits ein, um sie zu öffnen.
        [linux] Dein Schlüsselbund hat nicht rechtzeitig geantwortet, daher konnte Orvane deine Aufgaben nicht selbst öffnen. Das kann direkt nach der Anmeldung passieren. Deine Aufgaben sind sicher — wähle gleich Erneut versuchen, das hilft meistens, oder gib den Code deines Notfallkits ein, um sie zu öffnen.
       *[other] Der Sicherheitschip dieses PCs hat nicht rechtzeitig geantwortet, daher konnte Orvane deine Aufgaben nicht selbst öffnen. Das kann direkt nach der Anmeldung passieren. Deine Aufgaben sind sicher — wähle gleich Erneut versuchen, das hilft meistens, oder gib den Code deines Notfallkits ein, um sie zu öffnen.
    }
vault-reason-denied = Dieses Konto durfte den Schlüssel von Orvane nicht öffnen. Das passiert, wenn du als anderer Benutzer angemeldet bist oder nachdem das Passwort deines Kontos zurückgesetzt wurde. Deine Aufgaben sind sicher — gib den Code deines Notfallkits ein, um sie zu öffnen.
vault-reason-code-not-accepted = Dieser Code öffnet diese Aufgaben nicht. Prüfe, ob er aus deinem neuesten Notfallkit stammt und jede Gruppe stimmt. Es wurde nichts geändert.
vault-reason-vault-damaged =
    { $os ->
        [macos] Ein Teil der Schlüsseldatei von Orvane ist beschädigt, daher kann dieser Mac deine Aufgaben nicht selbst öffnen. Deine Aufgaben sind sicher — gib den Code deines Notfallkits ein, um sie zu öffnen, und Orvane repariert die Schlüsseldatei.
        [linux] Ein Teil der Schlüsseldatei von Orvane ist beschädigt, daher kann dieser Computer deine Aufgaben nicht selbst öffnen. Deine Aufgaben sind sicher — gib den Code deines Notfallkits ein, um sie zu öffnen, und Orvane repariert die Schlüsseldatei.
       *[other] Ein Teil der Schlüsseldatei von Orvane ist beschädigt, daher kann dieser PC deine Aufgaben nicht selbst öffnen. Deine Aufgaben sind sicher — gib den Code deines Notfallkits ein, um sie zu öffnen, und Orvane repariert die Schlüsseldatei.
    }
vault-reason-vault-missing-backup-copy-found = Die Schlüsseldatei von Orvane (vault.json) fehlt, aber Orvane hat ihre Sicherungskopie gefunden. Deine Aufgaben sind sicher — gib den Code deines Notfallkits ein, um sie zu öffnen, und Orvane legt die Schlüsseldatei zurück.
vault-reason-vault-missing =
    { $os ->
        [macos] Die Schlüsseldatei von Orvane (vault.json) fehlt, und es wurde keine Kopie davon gefunden. Deine Aufgaben sind noch auf diesem Mac, bleiben ohne diese Datei aber verschlossen, und der Code des Notfallkits funktioniert nur zusammen mit ihr. Such eine Kopie von vault.json, leg sie zurück in den Ordner von Orvane und wähle dann Erneut versuchen.
        [linux] Die Schlüsseldatei von Orvane (vault.json) fehlt, und es wurde keine Kopie davon gefunden. Deine Aufgaben sind noch auf diesem Computer, bleiben ohne diese Datei aber verschlossen, und der Code des Notfallkits funktioniert nur zusammen mit ihr. Such eine Kopie von vault.json, leg sie zurück in den Ordner von Orvane und wähle dann Erneut versuchen.
       *[other] Die Schlüsseldatei von Orvane (vault.json) fehlt, und es wurde keine Kopie davon gefunden. Deine Aufgaben sind noch auf diesem PC, bleiben ohne diese Datei aber verschlossen, und der Code des Notfallkits funktioniert nur zusammen mit ihr. Such eine Kopie von vault.json, leg sie zurück in den Ordner von Orvane und wähle dann Erneut versuchen.
    }
vault-reason-vault-unreadable =
    { $os ->
        [macos] Die Schlüsseldatei von Orvane (vault.json) und ihre Kopien sind beschädigt. Deine Aufgaben sind noch auf diesem Mac, bleiben aber verschlossen, bis eine gute Kopie von vault.json zurück ist. Leg eine Kopie in den Ordner von Orvane und wähle dann Erneut versuchen.
        [linux] Die Schlüsseldatei von Orvane (vault.json) und ihre Kopien sind beschädigt. Deine Aufgaben sind noch auf diesem Computer, bleiben aber verschlossen, bis eine gute Kopie von vault.json zurück ist. Leg eine Kopie in den Ordner von Orvane und wähle dann Erneut versuchen.
       *[other] Die Schlüsseldatei von Orvane (vault.json) und ihre Kopien sind beschädigt. Deine Aufgaben sind noch auf diesem PC, bleiben aber verschlossen, bis eine gute Kopie von vault.json zurück ist. Leg eine Kopie in den Ordner von Orvane und wähle dann Erneut versuchen.
    }
vault-reason-wrong-key = Die Schlüsseldatei von Orvane (vault.json) passt nicht zu deinen Aufgaben: Sie ist vielleicht beschädigt oder wurde durch eine andere Kopie ersetzt. Deine Aufgaben wurden weder geöffnet noch geändert. Der Code des Notfallkits hilft hier nicht — leg die richtige Kopie von vault.json zurück in den Ordner von Orvane und wähle dann Erneut versuchen.
vault-reason-vault-from-newer-version = Diese Aufgaben wurden mit einer neueren Version von Orvane gespeichert, die diese Version nicht lesen kann. Deine Aufgaben sind sicher und wurden nicht geändert. Aktualisiere Orvane und öffne es dann erneut.
vault-reason-database-missing-leftover-only = Die Datei deiner Aufgabenliste fehlt, und es gibt keine Sicherung davon. Orvane hat eine ältere, unverschlüsselte Kopie deiner Aufgaben aus der Zeit vor der Verschlüsselung gefunden. Verschlüssele diese Kopie, um diese Aufgaben zurückzubekommen (was du danach geändert hast, fehlt), oder beginne mit einer leeren Liste.
vault-reason-database-missing =
    { $backups ->
        [one] Die Datei deiner Aufgabenliste fehlt, aber Orvane hat eine Sicherung davon. Dafür brauchst du dein Notfallkit nicht. Stell eine Sicherung wieder her, um deine Aufgaben zurückzubekommen, oder beginne mit einer leeren Liste (die Sicherungen bleiben erhalten).
       *[other] Die Datei deiner Aufgabenliste fehlt, aber Orvane hat { $backups } Sicherungen davon. Dafür brauchst du dein Notfallkit nicht. Stell eine Sicherung wieder her, um deine Aufgaben zurückzubekommen, oder beginne mit einer leeren Liste (die Sicherungen bleiben erhalten).
    }
vault-reason-database-missing-and-leftover =
    { $backups ->
        [one] Die Datei deiner Aufgabenliste fehlt, aber Orvane hat eine Sicherung davon. Dafür brauchst du dein Notfallkit nicht. Stell eine Sicherung wieder her, um deine Aufgaben zurückzubekommen, oder beginne mit einer leeren Liste (die Sicherungen bleiben erhalten). Orvane hat außerdem eine ältere, unverschlüsselte Kopie deiner Aufgaben gefunden, die es stattdessen verschlüsseln kann.
       *[other] Die Datei deiner Aufgabenliste fehlt, aber Orvane hat { $backups } Sicherungen davon. Dafür brauchst du dein Notfallkit nicht. Stell eine Sicherung wieder her, um deine Aufgaben zurückzubekommen, oder beginne mit einer leeren Liste (die Sicherungen bleiben erhalten). Orvane hat außerdem eine ältere, unverschlüsselte Kopie deiner Aufgaben gefunden, die es stattdessen verschlüsseln kann.
    }
vault-reason-database-from-newer-version = Diese Daten wurden mit einem neueren Orvane gespeichert. Installiere die neueste Version, um sie zu öffnen.
vault-reason-only-backups-found =
    { $os ->
        [macos] Auf diesem Mac sind nur noch die Sicherungen von Orvane übrig: Die Aufgabenliste und ihre Schlüsseldatei sind weg. Die Aufgaben in den Sicherungen sind sicher — gib den Code deines Notfallkits ein, und Orvane stellt die neueste funktionierende Sicherung wieder her.
        [linux] Auf diesem Computer sind nur noch die Sicherungen von Orvane übrig: Die Aufgabenliste und ihre Schlüsseldatei sind weg. Die Aufgaben in den Sicherungen sind sicher — gib den Code deines Notfallkits ein, und Orvane stellt die neueste funktionierende Sicherung wieder her.
       *[other] Auf diesem PC sind nur noch die Sicherungen von Orvane übrig: Die Aufgabenliste und ihre Schlüsseldatei sind weg. Die Aufgaben in den Sicherungen sind sicher — gib den Code deines Notfallkits ein, und Orvane stellt die neueste funktionierende Sicherung wieder her.
    }
vault-reason-backups-without-key-file = Orvane hat Sicherungen deiner Aufgaben gefunden, aber nicht die Schlüsseldatei, die sie öffnet. Wenn du eine Kopie von vault.json hast (auf OneDrive, im Dateiversionsverlauf, auf einem USB-Stick), leg sie zurück in den Ordner von Orvane und wähle dann Erneut versuchen. Oder fang neu an — deine alten Sicherungen werden beiseitegelegt.
vault-reason-backups-without-key-file-named = Orvane hat Sicherungen deiner Aufgaben gefunden, aber nicht die Schlüsseldatei, die sie öffnet. Wenn du eine Kopie von vault.json hast (auf OneDrive, im Dateiversionsverlauf, auf einem USB-Stick), leg sie zurück in den Ordner { $folder } und wähle dann Erneut versuchen. Oder fang neu an — deine alten Sicherungen werden beiseitegelegt.
vault-corrupt-chosen-backup-failed = Die gewählte Sicherung hat die Prüfung von Orvane nicht bestanden, daher wurde nichts geändert. Orvane hat die beschädigte Datei an ihrem Platz gelassen und nichts gelöscht. Wähle eine andere Sicherung oder lass Orvane die neueste funktionierende nehmen.
vault-corrupt-with-backups = Deine Aufgabendatenbank ist beschädigt, und Orvane konnte sie nicht durch eine Sicherung ersetzen. Orvane hat die beschädigte Datei an ihrem Platz gelassen und nichts gelöscht. Wähle eine Sicherung zum Wiederherstellen. Deine neuesten Änderungen fehlen darin vielleicht.
vault-corrupt-no-backups =
    { $os ->
        [macos] Deine Aufgabendatenbank ist beschädigt, und Orvane konnte sie nicht durch eine Sicherung ersetzen. Orvane hat die beschädigte Datei an ihrem Platz gelassen und nichts gelöscht. Auf diesem Mac gibt es keine Sicherung zum Wiederherstellen. Wenn du eine Kopie des Orvane-Ordners hast (in einem Cloud-Ordner, auf einem USB-Stick oder auf einem anderen Mac), leg ihre orvane.db zurück und versuch es erneut.
        [linux] Deine Aufgabendatenbank ist beschädigt, und Orvane konnte sie nicht durch eine Sicherung ersetzen. Orvane hat die beschädigte Datei an ihrem Platz gelassen und nichts gelöscht. Auf diesem Computer gibt es keine Sicherung zum Wiederherstellen. Wenn du eine Kopie des Orvane-Ordners hast (in einem Cloud-Ordner, auf einem USB-Stick oder auf einem anderen Computer), leg ihre orvane.db zurück und versuch es erneut.
       *[other] Deine Aufgabendatenbank ist beschädigt, und Orvane konnte sie nicht durch eine Sicherung ersetzen. Orvane hat die beschädigte Datei an ihrem Platz gelassen und nichts gelöscht. Auf diesem PC gibt es keine Sicherung zum Wiederherstellen. Wenn du eine Kopie des Orvane-Ordners hast (in einem Cloud-Ordner, auf einem USB-Stick oder auf einem anderen PC), leg ihre orvane.db zurück und versuch es erneut.
    }
vault-failure-platform-not-supported = Diese Version von Orvane verwahrt deine Schlüssel beim Betriebssystem, und dieses wird noch nicht unterstützt.

## Ein fehlgeschlagener Startschritt

vault-failure = Orvane ist es nicht gelungen, { $step }, weil { $why }. Deine Aufgaben wurden nicht geändert.
vault-failure-step =
    { $step ->
        [save-the-vault] den Tresor zu speichern
        [save-the-vault-backup] die Tresorsicherung zu speichern
        [encrypt-your-tasks] deine Aufgaben zu verschlüsseln
        [set-aside-the-old-migration] die alte Migration beiseitezulegen
        [read-the-old-database] die alte Datenbank zu lesen
        [open-the-restored-backup] die wiederhergestellte Sicherung zu öffnen
        [keep-your-old-backups-aside] deine alten Sicherungen beiseitezulegen
        [find-the-unlocked-vault] den entsperrten Tresor zu finden
        [create-the-backups-folder] den Sicherungsordner anzulegen
        [set-aside-the-damaged-database] die beschädigte Datenbank beiseitezulegen
        [read-the-vault] den Tresor zu lesen
        [read-the-vault-backup] die Tresorsicherung zu lesen
        [read-the-database] die Datenbank zu lesen
        [put-the-backup-in-place] die Sicherung an ihren Platz zu legen
        [protect-a-new-key] einen neuen Schlüssel zu schützen
        [list-the-backups] die Sicherungen aufzulisten
        [finish-erasing-your-data] das Löschen deiner Daten abzuschließen
        [find-its-data-folder] seinen Datenordner zu finden
        [create-the-recovery-kit] das Notfallkit zu erstellen
        [create-the-database] die Datenbank anzulegen
        [create-its-data-folder] seinen Datenordner anzulegen
        [create-a-new-key] einen neuen Schlüssel zu erstellen
        [create-a-new-database] eine neue Datenbank anzulegen
        [open-the-encrypted-database] die verschlüsselte Datenbank zu öffnen
        [move-your-tasks] deine Aufgaben zu verschieben
       *[open-your-tasks] deine Aufgaben zu öffnen
    }
vault-failure-why-disk-full = der Datenträger voll ist. Schaffe etwas Platz und wähle dann Erneut versuchen
vault-failure-why-file-locked-move = ein anderes Programm deine alte Aufgabendatei verwendet (oft ein älteres Orvane, das noch im Infobereich offen ist). Schließ das andere Orvane-Fenster und wähle dann Erneut versuchen
vault-failure-why-file-locked = ein anderes Programm (oft ein Virenscanner oder eine Sync-App) die Dateien von Orvane verwendet. Warte einen Moment und wähle dann Erneut versuchen
vault-failure-why-no-permission = das Betriebssystem den Zugriff auf die Dateien von Orvane verweigert hat. Prüfe, ob dein Konto der Besitzer des Orvane-Ordners ist und darin lesen und schreiben darf, und wähle dann Erneut versuchen
vault-failure-why-no-device-protector =
    { $os ->
        [windows] Orvane auf diesem PC keinen neuen Schlüssel schützen konnte. Versuche es erneut oder starte zuerst deinen PC neu
        [macos] Orvane auf diesem Mac keinen neuen Schlüssel schützen konnte. Versuche es erneut oder starte zuerst deinen Mac neu
       *[other] Orvane auf diesem Computer keinen neuen Schlüssel schützen konnte. Versuche es erneut oder starte zuerst deinen Computer neu
    }
vault-failure-why-key-folder-open = der Ordner mit dem Schlüssel dieses Computers, { $folder }, für andere Benutzer offen ist, die einen eigenen Schlüssel hineingelegt oder ihn gelesen haben könnten. Wenn das sonst niemand konnte, mach den Ordner mit dem Befehl chmod 700 "{ $folder }" im Terminal privat und wähle dann Erneut versuchen; wenn doch, verschiebe den Ordner woandershin und wähle dann Erneut versuchen
vault-failure-why-conflict = zwei alte Kopien deiner Aufgaben gefunden wurden. Es wurde nichts geändert
vault-failure-why-io =
    { $os ->
        [windows] beim Lesen der Dateien von Orvane etwas schiefgegangen ist. Versuche es erneut; wenn es wieder passiert, starte deinen PC neu
        [macos] beim Lesen der Dateien von Orvane etwas schiefgegangen ist. Versuche es erneut; wenn es wieder passiert, starte deinen Mac neu
       *[other] beim Lesen der Dateien von Orvane etwas schiefgegangen ist. Versuche es erneut; wenn es wieder passiert, starte deinen Computer neu
    }

## Bestätigungswörter zum Eintippen

confirm-word-erase = LÖSCHEN
confirm-word-rotate = ERNEUERN

## Datei- und Listennamen

file-name-export = Orvane-Export { $date }
file-name-recovery-kit = Orvane-Notfallkit
file-name-unknown = die Datei
list-inbox-name = Eingang
