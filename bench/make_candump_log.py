#!/usr/bin/env python3
"""Writes a candump -L log of random frames of a DBC file's messages, for
timing velmora-dump --decode and velmora_decode_bench.

usage: make_candump_log.py FILE.dbc FRAMES [SEED] [MESSAGES] > log.txt

Frames are of every message alike, or with MESSAGES of that many messages
picked at random (a bus carries some hundreds of a large file's messages).
"""
import random
import re
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    path, frames = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 15)
    messages = []
    with open(path, 'rb') as f:
        for line in f:
            m = re.match(rb'BO_ (\d+) \S+ *: *(\d+)', line)
            if not m:
                continue
            ident, length = int(m.group(1)), min(int(m.group(2)), 64)
            if ident == 0xC0000000:  # the signals of no message
                continue
            extended = bool(ident & 0x80000000)
            text = '%08X' % (ident & 0x1FFFFFFF) if extended else '%03X' % (ident & 0x7FF)
            sep = '##0' if length > 8 else '#'
            messages.append((text + sep, length))
    if not messages:
        sys.exit('no messages in ' + path)
    if len(sys.argv) > 4:
        messages = rng.sample(messages, min(int(sys.argv[4]), len(messages)))
    out = sys.stdout
    t = 1700000000.0
    for _ in range(frames):
        head, length = rng.choice(messages)
        t += 0.0001
        out.write('(%.6f) can0 %s%s\n' % (t, head, rng.randbytes(length).hex().upper()))


if __name__ == '__main__':
    main()
