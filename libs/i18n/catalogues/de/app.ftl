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
