#!/usr/bin/env python3
"""Texts that hold escapes (\\" and \\\\) as every output of velmora-dump gives them.

usage: check_escapes.py DUMP FIXTURE.dbc OUTDIR

--json, the CSV export, --find, --decode and --diff give a text as a reader
wants it, its escapes decoded; only the text dump keeps the file's own form.
"""
import csv
import json
import os
import shutil
import subprocess
import sys

dump, fixture, out = sys.argv[1:4]

COMMENT = 'The "main" frame, logged to C:\\can and a lone \\q'
VALUES = ['Park "P"', 'Back\\slash', 'Ends in \\']


def run(*args, status=0):
    result = subprocess.run([dump, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    assert result.returncode == status, f"{args}: exit {result.returncode}: {result.stderr}"
    return result.stdout


doc = json.loads(run("--json", fixture))
msg = doc["messages"][0]
speed, gear = doc["signals"]
assert doc["version"] == '2."1"', doc["version"]
assert msg["comment"] == COMMENT, msg["comment"]
assert msg["attributes"] == [{"name": "Owner", "value": 'Team "A"'}], msg["attributes"]
assert (speed["unit"], speed["comment"]) == ("km\\h", 'Speed as "shown"'), speed
assert [v["text"] for v in gear["value_descriptions"]] == VALUES, gear["value_descriptions"]
assert doc["attribute_definitions"]["signal"][0]["default"] == 'lo"w'

# The text dump: the texts as the file writes them.
text = run(fixture)
for line in ['  comment: The \\"main\\" frame, logged to C:\\\\can and a lone \\q',
             '    Speed : 0|16@1+ (0.1,0) [0|250] "km\\\\h" ECU2', '        2 = Ends in \\\\']:
    assert line + "\n" in text, line

folder = os.path.join(out, "escapes_csv")
shutil.rmtree(folder, ignore_errors=True)
run("--export", "csv", "-o", folder, fixture)


def rows(table):
    with open(os.path.join(folder, table + ".csv"), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


assert rows("messages")[0]["comment"] == COMMENT
assert [(r["unit"], r["comment"]) for r in rows("signals")] == [("km\\h", 'Speed as "shown"'), ("", "")]
assert [r["description"] for r in rows("value_descriptions")] == VALUES
assert [r["value"] for r in rows("attributes")] == ['Team "A"', "hi\\gh"]

# Find matches the texts as shown, and shows them so; the written form is not found.
found = json.loads(run("--find", 'main"', "--json", fixture))
assert [(f["field"], f["text"]) for f in found] == [("comment", COMMENT)], found
assert run("--find", 'value:P"', fixture) == 'signal\t0x64\tGear\tvalue\t0 = Park "P"\n'
assert run("--find", "unit:km\\h", fixture).startswith("signal\t0x64\tSpeed\tunit\tkm\\h\n")
run("--find", "C:\\\\can", fixture, status=3)

assert "  Gear = 2 (Ends in \\) raw=2\n" in run("--decode", "64#000002", fixture)

# A file against itself: no difference; a changed text: both sides decoded.
run("--diff", fixture, fixture)
changed = os.path.join(out, "escapes_changed.dbc")
with open(fixture, encoding="utf-8") as f:
    source = f.read()
with open(changed, "w", encoding="utf-8") as f:
    f.write(source.replace('"Team \\"A\\""', '"Team \\"B\\""'))
diff = json.loads(run("--diff", "--json", fixture, changed, status=3))["differences"]
assert [(d["field"], d["old"], d["new"]) for d in diff] == [("attribute Owner", 'Team "A"', 'Team "B"')], diff
