#!/usr/bin/python3
"""velmora-dump --log LOG --signals against --decode of the same frames: each
row's values are the decoded physical values of its frame's signals, the
other columns the last value decoded before (empty before the first).

usage: check_log_signals.py VELMORA_DUMP FILE.dbc LOG SIGNALS
"""
import csv
import io
import json
import subprocess
import sys


def main():
    dump, dbc, log, signals = sys.argv[1:5]
    names = signals.split(',')
    out = subprocess.run([dump, '--log', log, '--signals', signals, dbc], capture_output=True, text=True)
    assert out.returncode in (0, 3), out.stderr
    rows = list(csv.reader(io.StringIO(out.stdout)))
    assert rows[0] == ['time'] + names, rows[0]
    # --decode reads frame lines, which carry no direction flag.
    lines = [line.rstrip('\n').removesuffix(' R').removesuffix(' T') + '\n' for line in open(log) if '#' in line]
    messages = {name.split('.')[0] for name in names}
    decoded = subprocess.run([dump, '--decode', '-', '--json', dbc], input=''.join(lines), capture_output=True,
                             text=True).stdout.splitlines()
    last = {name: '' for name in names}
    start = None
    expect = []
    for line, text in zip(lines, decoded):
        frame = json.loads(text)
        if 'error' in frame:
            continue
        seconds = float(line[1:line.index(')')])
        start = seconds if start is None else start
        mine = frame['message'] in messages
        for sig in frame['signals']:
            key = frame['message'] + '.' + sig['name']
            if key in last:
                if sig['physical'] is not None:
                    last[key] = sig['physical']
        if mine:
            expect.append((round(seconds - start, 6), [last[n] for n in names]))
    assert len(rows) - 1 == len(expect), (len(rows) - 1, len(expect))
    for row, (seconds, values) in zip(rows[1:], expect):
        assert abs(float(row[0]) - seconds) < 1e-6, (row, seconds)
        for got, want in zip(row[1:], values):
            assert (got == '' and want == '') or (want != '' and abs(float(got) - float(want)) < 1e-9), (row, values)
    print('checked', len(expect), 'rows')


if __name__ == '__main__':
    main()
