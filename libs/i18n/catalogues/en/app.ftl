### Texts of the main views and the other windows' pages.
### Placeables are isolated on the page; keep every { $variable } as it is.

## Window and start-up

# The main window's title; the product name stays as it is.
app-window-title = Orvane - To Do
# Read by screen readers while the start-up screen shows.
app-splash-loading = Loading Orvane - To Do
# Shown under the title until the program has answered.
app-status-starting = Starting…
# Shown once the program has answered.
app-status-ready = Ready.
# Shown when the page runs outside the program, in a plain browser.
app-status-no-connection = No connection to the program.

## Energy levels (stored ids never change; only these names do)

# A task that takes a few minutes.
energy-quick-win = Quick Win
# A task for a tired moment.
energy-low-energy = Low Energy
# A task that needs some focus.
energy-medium-focus = Medium Focus
# A task that needs long, deep focus.
energy-deep-flow = Deep Flow
# Admin work that drags: forms, calls, paperwork.
energy-heavy-friction = Heavy Friction

## Date and time boxes

# Letters for the day field in the date box's pattern (as in DD/MM/YYYY).
date-box-day = DD
# Letters for the month field in the date box's pattern.
date-box-month = MM
# Letters for the year field in the date box's pattern.
date-box-year = YYYY
# Letters for the hour field in the time box's pattern (as in HH:MM).
time-box-hour = HH
# Letters for the minute field in the time box's pattern.
time-box-minute = MM
