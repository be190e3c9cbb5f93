### Texts of Settings and its subpages.

## Language and regional format

# Heading of the language card.
settings-language-title = Language
# A language whose translation nobody has checked yet. $name is the language's own name.
settings-language-preview = { $name } (preview)
# Heading of the regional format card.
settings-region-title = Regional format
# Shows how a date looks in the chosen format. $date is that date, already formatted.
settings-region-example = Dates look like { $date }

## Display name

# Shown for the display name every installation starts with.
settings-display-name-default = You

