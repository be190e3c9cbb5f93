# Awkward CSV files written by Python's csv module, one per delimiter and
# line ending, with the rows it wrote, as JSON on standard output.
import csv
import io
import json
import random

random.seed(7)
bits = ["a", "b c", ",", ";", "\t", '"', "\n", "\r\n", " ", "é", "", 'x"y']
out = []
for delimiter in [",", ";", "\t"]:
    for ending in ["\r\n", "\n"]:
        rows = [["".join(random.choice(bits) for _ in range(random.randint(0, 5)))
                 for _ in range(random.randint(1, 6))] for _ in range(40)]
        # The header decides the sniffed delimiter.
        rows = [["Title", "Notes", "Due"]] + rows
        f = io.StringIO()
        csv.writer(f, delimiter=delimiter, lineterminator=ending).writerows(rows)
        out.append({"d": delimiter, "text": f.getvalue(), "rows": rows})
print(json.dumps(out))
