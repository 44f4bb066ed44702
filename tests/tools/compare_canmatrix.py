#!/usr/bin/python3
"""Decodes random payloads of every message of the real DBC files with
velmora-dump --decode and with canmatrix (Debian's python3-canmatrix, an
independent reader and decoder) and compares each signal's raw and physical
value and whether it is in the frame. Not run by ctest: canmatrix is not
installed by scripts/setup.

usage: compare_canmatrix.py VELMORA_DUMP [FOLDER] [FRAMES_PER_MESSAGE]
Prints the agreement per file and the first disagreements of each kind
(SHOW=N in the environment: the first N, default 8);
exits 1 when some value differed.
"""
import collections
import json
import logging
import math
import os
import random
import struct
import subprocess
import sys

logging.disable(logging.CRITICAL)
import canmatrix.formats  # noqa: E402


def lines_for(frame, rng, count):
    size = max(0, min(int(frame.size), 64))
    ident = frame.arbitration_id.id
    if frame.arbitration_id.extended:
        head = '%08X' % ident
    else:
        head = '%03X' % ident
    sep = '##0' if size > 8 else '#'
    out = []
    for n in range(count):
        data = bytes(size) if n == 0 else bytes(rng.getrandbits(8) for _ in range(size))
        if n == 1:
            data = bytes([0xFF] * size)
        out.append((head + sep + data.hex().upper(), data))
    return out


def close(a, b, tolerance=1e-9):
    if a is None or b is None:
        return a is b
    a, b = float(a), float(b)
    if math.isnan(a) or math.isnan(b):
        return math.isnan(a) and math.isnan(b)
    return a == b or abs(a - b) <= tolerance * max(abs(a), abs(b), 1e-300)


def float32(x):
    """A float's value as velmora-dump prints it: the shortest text of the float."""
    return struct.unpack('<f', struct.pack('<f', float(x)))[0]


def compare_file(dump, path, frames, stats, examples):
    try:
        db = next(iter(canmatrix.formats.loadp(path).values()))
    except Exception as e:  # canmatrix cannot read it
        stats['files canmatrix cannot read'] += 1
        examples['file'].append('%s: %s' % (path, e))
        return
    rng = random.Random(15)
    work = []
    for frame in db.frames:
        if frame.name == 'VECTOR__INDEPENDENT_SIG_MSG' or frame.size == 0:
            continue
        for line, data in lines_for(frame, rng, frames):
            work.append((frame, line, data))
    if not work:
        return
    proc = subprocess.run([dump, '--decode', '-', '--json', path],
                          input='\n'.join(w[1] for w in work) + '\n', capture_output=True, text=True)
    ours = [json.loads(s) for s in proc.stdout.splitlines()]
    if len(ours) != len(work):
        stats['files with output of another length'] += 1
        examples['file'].append('%s: %d lines for %d frames: %s' % (path, len(ours), len(work), proc.stderr[:200]))
        return
    for (frame, line, data), got in zip(work, ours):
        stats['frames'] += 1
        if 'error' in got:
            stats['frames velmora could not decode'] += 1
            examples['undecoded'].append('%s %s: %s' % (os.path.basename(path), line, got['error']))
            continue
        if got['message'] != frame.name:
            stats['frames of another message'] += 1
            examples['message'].append('%s %s: %s, canmatrix %s' % (os.path.basename(path), line,
                                                                     got['message'], frame.name))
            continue
        try:
            ref = frame.decode(bytearray(data))
        except Exception as e:
            stats['frames canmatrix could not decode'] += 1
            examples['canmatrix'].append('%s %s: %r' % (os.path.basename(path), line, e))
            continue
        mine = {s['name']: s for s in got['signals']}
        for name, dec in ref.items():
            stats['signal values'] += 1
            s = mine.get(name)
            if s is None:
                stats['signals canmatrix decodes and velmora leaves out'] += 1
                examples['missing'].append('%s %s: %s' % (os.path.basename(path), line, name))
                continue
            if s['raw'] is None and s['in_range'] is not None:
                # NaN and infinities are null in JSON.
                s['raw'] = s['physical'] = float('nan')
                dec_raw = float(dec.raw_value)
                if math.isnan(dec_raw) or math.isinf(dec_raw):
                    stats['agree'] += 1
                    continue
            if s['raw'] is None:
                stats['signals velmora finds past the bytes'] += 1
                examples['absent'].append('%s %s: %s' % (os.path.basename(path), line, name))
                continue
            raw = dec.raw_value
            if dec.signal.is_float and int(dec.signal.size) == 32 and isinstance(s['raw'], float):
                # A float's shortest text reads back as that float.
                raw = float32(raw) if not math.isnan(float(raw)) else raw
                s['raw'] = float32(s['raw'])
            raw_ok = close(s['raw'], raw) if not isinstance(s['raw'], str) else True
            phys_ok = close(s['physical'], dec.phys_value) if s['physical'] is not None else True
            if raw_ok and phys_ok:
                stats['agree'] += 1
            else:
                stats['differ'] += 1
                examples['differ'].append('%s %s: %s velmora raw=%s phys=%s, canmatrix raw=%s phys=%s' % (
                    os.path.basename(path), line, name, s['raw'], s['physical'], dec.raw_value, dec.phys_value))
        for name in mine:
            if name not in ref:
                stats['signals velmora decodes and canmatrix leaves out'] += 1
                examples['extra'].append('%s %s: %s' % (os.path.basename(path), line, name))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    dump = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), '../../../shared/dbc')
    frames = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    stats = collections.Counter()
    examples = collections.defaultdict(list)
    files = sorted(os.path.join(d, f) for d, _, fs in os.walk(folder) for f in fs if f.endswith('.dbc'))
    for path in files:
        before = stats['differ']
        compare_file(dump, path, frames, stats, examples)
        stats['files'] += 1
        if stats['differ'] != before:
            print('%s: %d values differ' % (path, stats['differ'] - before))
    for key in sorted(stats):
        print('%-50s %d' % (key, stats[key]))
    for kind, lines in sorted(examples.items()):
        print('--- %s (%d), the first:' % (kind, len(lines)))
        for line in lines[:int(os.environ.get("SHOW", 8))]:
            print('  ' + line)
    return 1 if stats['differ'] else 0


if __name__ == '__main__':
    sys.exit(main())
