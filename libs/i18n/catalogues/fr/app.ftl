### Texts of the main views and the other windows' pages.
### Placeables are isolated on the page; keep every { $variable } as it is.

## Window and start-up

# The main window's title; the product name stays as it is.
app-window-title = Orvane - Tâches
# Read by screen readers while the start-up screen shows.
app-splash-loading = Chargement d’Orvane - Tâches
# Shown under the title until the program has answered.
app-status-starting = Démarrage…
# Shown once the program has answered.
app-status-ready = Prêt.
# Shown when the page runs outside the program, in a plain browser.
app-status-no-connection = Pas de connexion au programme.

## Energy levels (stored ids never change; only these names do)

# A task that takes a few minutes.
energy-quick-win = Victoire rapide
# A task for a tired moment.
energy-low-energy = Peu d’énergie
# A task that needs some focus.
energy-medium-focus = Concentration moyenne
# A task that needs long, deep focus.
energy-deep-flow = Concentration profonde
# Admin work that drags: forms, calls, paperwork.
energy-heavy-friction = Forte friction

## Date and time boxes

# Letters for the day field in the date box's pattern (as in DD/MM/YYYY).
date-box-day = JJ
# Letters for the month field in the date box's pattern.
date-box-month = MM
# Letters for the year field in the date box's pattern.
date-box-year = AAAA
# Letters for the hour field in the time box's pattern (as in HH:MM).
time-box-hour = HH
# Letters for the minute field in the time box's pattern.
time-box-minute = MM
