## Syntax the engine must read exactly as the reference engine does.

-brand = Orvane
    .gender = masculine
-term-with-arg = { $count ->
        [one] one thing
       *[other] { $count } things
    }

plain = Plain text
trailing-spaces = Text with trailing spaces   
leading = {"   "}leading spaces kept
multiline =
    First line
      indented line

    after a blank line
inline-then-block = Starts here
    and continues
placeable-first = { $name } first
two-placeables = { $a }{ $b }
nested = { { $a } }
string-literal = { "a \"quoted\" \\ backslash \u00e9 \U01F600" }
number-literal = { 3.140 } and { -2 } and { 1000000 }
term-ref = Welcome to { -brand }.
term-attr = { -brand.gender ->
        [masculine] him
       *[other] them
    }
term-args = I have { -term-with-arg(count: 1) } and { -term-with-arg(count: 5) }.
term-missing-arg = { -term-with-arg }
message-ref = Says: { plain }
message-attr = { attrs.title }
attrs =
    .title = The title
    .label = The { $x } label
missing-message = { nothing-here }
missing-term = { -nothing-here }
missing-attr = { attrs.nope }
function-call = { NUMBER($n) } items, { NUMBER($n, minimumFractionDigits: 2) } exact, { NUMBER($n, maximumFractionDigits: 0) } whole, { DATE($n) }
number-key = { $n ->
        [0] zero
        [1] exactly one
        [one] category one
       *[other] { $n } others
    }
string-selector = { $kind ->
        [a] Alpha
        [b] Beta
       *[c] Gamma
    }
message-selector = { plain ->
        [Plain text] matched a message
       *[x] not matched
    }
select-in-text = Before { $n ->
        [one] one
       *[other] many
    } after.
deep = { $a ->
       *[x] { $b ->
            [y] inner { $n }
           *[z] other { $a }
        }
    }
broken-select = { $n ->
        [one] no default
    }
unclosed = { $x
valid-after-broken = Valid
brace-in-text = oops } here
cyclic-a = { cyclic-b }
cyclic-b = { cyclic-a }
self = { self }
empty-string = {""}
