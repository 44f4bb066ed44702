#!/usr/bin/env python3
"""Reads velmora-dump's exports back with independent readers and compares them with its --json.

usage: check_export.py csv|xlsx|html|md DUMP FILE.dbc|FOLDER OUTDIR

The bits of each signal are worked out here again from start bit, length and
byte order, so that the lsb and msb columns are checked against a second
implementation rather than against themselves.
"""
import csv
import html.parser
import io
import json
import os
import re
import shutil
import subprocess
import sys

SIGNAL_COLUMNS = ["message_id", "message", "signal", "start_bit", "lsb", "msb", "length", "byte_order", "signed",
                  "value_type", "factor", "offset", "minimum", "maximum", "unit", "receivers", "multiplexing",
                  "comment"]
TABLES = ["messages", "signals", "nodes", "value_descriptions", "attributes", "communication_matrix"]


def run(*args):
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if result.returncode != 0:
        sys.exit(f"{' '.join(args)}: exit {result.returncode}: {result.stderr.decode(errors='replace')}")
    return result.stdout


def ends(start, length, little):
    """(lsb, msb) as payload bits, by walking the bits one by one."""
    if little:
        return start, start + length - 1
    bit = start
    for _ in range(length - 1):
        bit = bit + 15 if bit % 8 == 0 else bit - 1
    return bit, start


def bus_id(ident):
    if ident & 0x80000000 and not ident & 0x60000000:
        ident &= 0x1FFFFFFF
    return f"0x{ident & 0xFFFFFFFF:X}"


def unquote(text):
    return text[1:-1] if len(text) >= 2 and text[0] == '"' and text[-1] == '"' else text


def expected_signals(db):
    rows = []
    for sig in db["signals"]:
        msg = db["messages"][sig["message"]]
        lsb, msb = ends(sig["start_bit"], sig["length"], sig["byte_order"] == 1)
        rows.append({
            "message_id": bus_id(msg["id"]), "message": msg["name"], "signal": sig["name"],
            "start_bit": sig["start_bit"], "lsb": lsb, "msb": msb, "length": sig["length"],
            "byte_order": "little_endian" if sig["byte_order"] == 1 else "big_endian",
            "signed": "signed" if sig["value_type"] else "unsigned",
            "value_type": ["integer", "float", "double"][sig["sig_val_type"]],
            "factor": sig["factor"], "offset": sig["offset"], "minimum": sig["min"], "maximum": sig["max"],
            "unit": unquote(sig["unit"]), "receivers": " ".join(re.split(r"[,\s]+", sig["receivers"].strip())),
            "comment": unquote(sig["comment"]),
        })
    return rows


def same(column, got, want, digits=17):
    if isinstance(want, float) or column in ("factor", "offset", "minimum", "maximum"):
        return float(got) == float(f"{float(want):.{digits}g}")
    if isinstance(want, int):
        return int(float(got)) == want and float(got) == want
    return (got or "") == want


def compare_signals(rows, db, where, digits=17):
    want = expected_signals(db)
    assert len(rows) == len(want), f"{where}: {len(rows)} signals, expected {len(want)}"
    for i, (got, exp) in enumerate(zip(rows, want)):
        for column, value in exp.items():
            assert same(column, got[column], value, digits), \
                f"{where}: signal {i} {column}: {got[column]!r} != {value!r}"


def check_ends(dump, dbc, db):
    """The lsb and msb that --json and the text dump give, against the walk here."""
    # Signals of no message (or of bits that make no sense) have no lines in
    # the text dump.
    lines = re.findall(r"^ +lsb (\d+), msb (\d+) \(the start bit is the (least|most) significant\)$",
                       run(dump, dbc).decode("utf-8", errors="replace"), re.M)
    want = []
    for sig in db["signals"]:
        little = sig["byte_order"] == 1
        has_ends = sig["length"] >= 1 and sig["start_bit"] >= 0
        lsb, msb = ends(sig["start_bit"], sig["length"], little) if has_ends else (None, None)
        assert (sig["lsb"], sig["msb"]) == (lsb, msb), f"--json: {sig['name']}: {sig['lsb']}, {sig['msb']}"
        if lsb is not None:
            want.append((str(lsb), str(msb), "least" if little else "most"))
    assert lines == want[:len(lines)] and len(lines) == len(want), "the text dump's lsb and msb lines"


def check_csv(dump, dbc, out, db):
    check_ends(dump, dbc, db)
    text = run(dump, "--export", "csv", dbc).decode("utf-8")
    assert text.endswith("\r\n"), "lines end with CRLF"
    reader = csv.reader(io.StringIO(text, newline=""))
    header = next(reader)
    assert header == SIGNAL_COLUMNS, header
    compare_signals([dict(zip(header, row)) for row in reader], db, "stdout")
    folder = os.path.join(out, "csv")
    shutil.rmtree(folder, ignore_errors=True)
    run(dump, "--export", "csv", "-o", folder, dbc)
    assert sorted(os.listdir(folder)) == sorted(t + ".csv" for t in TABLES), os.listdir(folder)
    tables = {}
    for name in TABLES:
        with open(os.path.join(folder, name + ".csv"), newline="", encoding="utf-8") as f:
            tables[name] = list(csv.reader(f))
    assert len(tables["messages"]) == 1 + len(db["messages"])
    assert len(tables["nodes"]) == 1 + len(db["nodes"])
    assert tables["communication_matrix"][0][4:] == [n["name"] for n in db["nodes"]]
    compare_signals([dict(zip(tables["signals"][0], row)) for row in tables["signals"][1:]], db, "signals.csv")


def check_xlsx(dump, dbc, out, db):
    import openpyxl
    path = os.path.join(out, "export.xlsx")
    run(dump, "--export", "xlsx", "-o", path, dbc)
    book = openpyxl.load_workbook(path)
    assert book.sheetnames == TABLES, book.sheetnames
    for ws in book.worksheets:
        assert ws.freeze_panes == "A2", (ws.title, ws.freeze_panes)
        assert ws.auto_filter.ref and ws.auto_filter.ref.startswith("A1:"), (ws.title, ws.auto_filter.ref)
        header = [c.value for c in ws[1]]
        assert all(c.font.b for c in ws[1]), ws.title
        for i, name in enumerate(header):
            width = ws.column_dimensions[openpyxl.utils.get_column_letter(i + 1)].width
            assert width and width >= min(len(name), 55), (ws.title, name, width)
    ws = book["signals"]
    rows = list(ws.iter_rows(values_only=True))
    assert list(rows[0]) == SIGNAL_COLUMNS, rows[0]
    assert ws.auto_filter.ref == f"A1:R{len(rows)}", ws.auto_filter.ref
    for row in rows[1:]:
        for column in ("start_bit", "lsb", "msb", "length", "factor", "offset", "minimum", "maximum"):
            value = row[SIGNAL_COLUMNS.index(column)]
            assert isinstance(value, (int, float)), (column, value)
    # A cell breaks its lines with LF alone.
    for sig in db["signals"]:
        sig["comment"] = sig["comment"].replace("\r\n", "\n")
    # libxlsxwriter writes a number with 16 significant digits (a
    # spreadsheet keeps 15): 3276.7000000000003 reads back as 3276.7.
    compare_signals([{k: ("" if v is None else v) for k, v in zip(SIGNAL_COLUMNS, row)} for row in rows[1:]], db,
                    "signals sheet", digits=16)
    assert book["messages"].max_row == 1 + len(db["messages"])


class Html(html.parser.HTMLParser):
    VOID = {"meta", "br", "rect", "line", "img", "hr", "input", "link"}

    def __init__(self):
        super().__init__()
        self.stack, self.sections, self.titles, self.text = [], [], [], None
        self.grids = []  # per SVG picture: its lines and each signal's rectangles and end marks
        self.end = None  # the end mark being read: [label, x, y]

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in ("src", "href", "xlink:href"):
            assert name not in attrs, f"outside reference {tag} {name}={attrs[name]}"
        if tag == "section":
            self.sections.append({"svg": 0, "rect": 0, "rows": 0, "grids": []})
        if self.sections and tag in ("svg", "rect"):
            self.sections[-1][tag] += 1
        if self.sections and tag == "tr" and "table" in self.stack:
            self.sections[-1]["rows"] += 1
        if tag == "svg":
            grid = {"lines": [], "signals": {}, "current": None}
            self.grids.append(grid)
            if self.sections:
                self.sections[-1]["grids"].append(grid)
        if "svg" in self.stack:
            grid = self.grids[-1]
            if tag == "g" and "data-signal" in attrs:
                grid["current"] = attrs["data-signal"]
                grid["signals"].setdefault(grid["current"], {"rects": [], "ends": []})
            elif tag == "rect":
                grid["signals"][grid["current"]]["rects"].append(
                    tuple(int(attrs[k]) for k in ("x", "y", "width", "height")))
            elif tag == "line":
                grid["lines"].append(tuple(int(attrs[k]) for k in ("x1", "y1", "x2", "y2")))
            elif tag == "text" and attrs.get("class") == "end":
                self.end = ["", int(attrs["x"]), int(attrs["y"])]
        if tag == "title" and "svg" in self.stack:
            self.text = ""
        if tag not in self.VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in self.VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag in self.VOID:
            return
        assert self.stack and self.stack[-1] == tag, f"</{tag}> closes {self.stack[-1:]}"
        self.stack.pop()
        if tag == "title" and self.text is not None:
            self.titles.append(self.text)
            self.text = None
        if tag == "text" and self.end is not None:
            grid = self.grids[-1]
            grid["signals"][grid["current"]]["ends"].append(tuple(self.end))
            self.end = None
        if tag == "g" and "svg" in self.stack:
            self.grids[-1]["current"] = None

    def handle_data(self, data):
        if self.text is not None:
            self.text += data
        if self.end is not None:
            self.end[0] += data


def bits_of(start, length, little):
    """The payload bits of a signal, walked one by one from its least significant."""
    lsb, _ = ends(start, length, little)
    bits, bit = [], lsb
    for _ in range(length):
        bits.append(bit)
        bit = bit + 1 if little else (bit - 15 if bit % 8 == 7 else bit + 1)
    return set(bits)


def grid_cells(grid):
    """The grid's column edges (left to right: bit 7 first) and row edges (byte 0 first), from its lines."""
    xs = sorted({x1 for x1, y1, x2, y2 in grid["lines"] if x1 == x2})
    ys = sorted({y1 for x1, y1, x2, y2 in grid["lines"] if y1 == y2})
    assert len(xs) == 9, xs
    return xs, ys


def cell_at(xs, ys, x, y):
    """The payload bit of the cell holding the point (x, y)."""
    column = next(i for i in range(8) if xs[i] <= x < xs[i + 1])
    row = next(i for i in range(len(ys) - 1) if ys[i] <= y < ys[i + 1])
    return row * 8 + 7 - column


def check_grid(grid, sig, where):
    """A signal's rectangles cover exactly its bits inside the grid, its ends marked in the right cells."""
    xs, ys = grid_cells(grid)
    drawn = set()
    for x, y, w, h in grid["signals"][sig["name"]]["rects"]:
        for row in range(len(ys) - 1):
            for column in range(8):
                if x <= xs[column] and xs[column + 1] <= x + w and y <= ys[row] and ys[row + 1] <= y + h:
                    drawn.add(row * 8 + 7 - column)
    little = sig["byte_order"] == 1
    inside = {b for b in bits_of(sig["start_bit"], sig["length"], little) if b < (len(ys) - 1) * 8}
    assert drawn == inside, f"{where}: {sig['name']} drawn on {sorted(drawn)}, its bits are {sorted(inside)}"
    lsb, msb = ends(sig["start_bit"], sig["length"], little)
    marks = {label: cell_at(xs, ys, x, y) for label, x, y in grid["signals"][sig["name"]]["ends"]}
    want = {label: bit for label, bit in (("lsb", lsb), ("msb", msb)) if bit < (len(ys) - 1) * 8}
    assert marks == want, f"{where}: {sig['name']} marks {marks}, expected {want}"


def check_html(dump, dbc, out, db):
    path = os.path.join(out, "report.html")
    run(dump, "--export", "html", "-o", path, dbc)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    assert "url(" not in text and "@import" not in text and "<script" not in text
    parser = Html()
    parser.feed(text)
    parser.close()
    assert parser.stack == [], parser.stack
    assert len(parser.sections) == len(db["messages"])
    signals_of = {}
    for sig in db["signals"]:
        signals_of.setdefault(sig["message"], []).append(sig)
    for index, (msg, section) in enumerate(zip(db["messages"], parser.sections)):
        if msg["signal_count"]:
            assert section["svg"] >= 1 and section["rect"] >= 1, (msg["name"], section)
            assert section["rows"] == 1 + msg["signal_count"], (msg["name"], section)
        # Each signal is in some grid of its message, and wherever it is, it
        # is drawn on its own bits.
        for sig in signals_of.get(index, []):
            grids = [g for g in section["grids"] if sig["name"] in g["signals"]]
            assert grids, f"{msg['name']}: {sig['name']} is in no grid"
            for grid in grids:
                check_grid(grid, sig, msg["name"])
    # Every signal's title names its bits, once per grid that shows it.
    bits = {}
    for title in parser.titles:
        m = re.match(r"(.*): start bit (\d+), lsb (\d+), msb (\d+), (little|big)-endian$", title)
        assert m, title
        bits.setdefault(m.group(1), set()).add((int(m.group(2)), int(m.group(3)), int(m.group(4))))
    for sig in db["signals"]:
        lsb, msb = ends(sig["start_bit"], sig["length"], sig["byte_order"] == 1)
        assert (sig["start_bit"], lsb, msb) in bits.get(sig["name"], set()), (sig["name"], bits.get(sig["name"]))


def check_md(dump, dbc, out, db):
    text = run(dump, "--export", "md", dbc).decode("utf-8")
    headings = re.findall(r"^### (0x[0-9A-F]+) (.*)$", text, re.M)
    assert [h[1] for h in headings] == [m["name"] for m in db["messages"]], headings
    assert text.count("```") % 2 == 0
    grids = text.count("```\nbit")
    assert grids >= sum(1 for m in db["messages"] if m["signal_count"]), grids


def main():
    mode, dump, dbc, out = sys.argv[1:5]
    os.makedirs(out, exist_ok=True)
    check = {"csv": check_csv, "xlsx": check_xlsx, "html": check_html, "md": check_md}[mode]
    if not dbc.endswith(".dbc"):
        # A folder of real files, each checked in turn; absent, the test is skipped.
        if not os.path.isdir(dbc):
            print(f"no folder {dbc}: skipped")
            sys.exit(77)
        files = sorted(os.path.join(d, f) for d, _, names in os.walk(dbc) for f in names if f.endswith(".dbc"))
    else:
        files = [dbc]
    for path in files:
        try:
            check(dump, path, out, json.loads(run(dump, "--json", path)))
        except AssertionError as e:
            sys.exit(f"{path}: {e}")


if __name__ == "__main__":
    main()
