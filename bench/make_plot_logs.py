#!/usr/bin/python3
"""Writes a short recording of a DBC file's messages with python-can (Debian's
python3-can, an independent writer) in each format it knows: candump -l
(.log), Vector ASC and BLF, PEAK TRC and CSV, for looking at the Trace sheet.
Each payload byte follows a slow wave of its own, so that signals placed on
whole bytes draw smooth curves and bit fields step.

usage: make_plot_logs.py FILE.dbc OUT_PREFIX [SECONDS] [MESSAGES]
"""
import math
import re
import sys

import can


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    path, prefix = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 20.0
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 12
    messages = []
    with open(path, 'rb') as f:
        for line in f:
            m = re.match(rb'BO_ (\d+) \S+ *: *(\d+)', line)
            if m and int(m.group(1)) != 0xC0000000 and 0 < int(m.group(2)) <= 8:
                ident = int(m.group(1))
                messages.append((ident & 0x1FFFFFFF, bool(ident & 0x80000000), int(m.group(2))))
    messages = messages[:count]
    frames = []
    for k, (ident, extended, length) in enumerate(messages):
        period = [0.01, 0.02, 0.05, 0.1, 0.2][k % 5]
        t = 0.0
        while t < seconds:
            data = bytes(int(127.5 + 127.5 * math.sin(t * (0.3 + 0.17 * i + 0.05 * k))) & 0xFF
                         for i in range(length))
            frames.append(can.Message(timestamp=1700000000.0 + t, arbitration_id=ident,
                                      is_extended_id=extended, dlc=length, data=data, channel=0))
            t += period
    frames.sort(key=lambda msg: msg.timestamp)
    for ext in ('log', 'asc', 'blf', 'trc', 'csv'):
        with can.Logger(prefix + '.' + ext) as writer:
            for msg in frames:
                writer.on_message_received(msg)
    print('%d frames of %d messages in %s.{log,asc,blf,trc,csv}' % (len(frames), len(messages), prefix))


if __name__ == '__main__':
    main()
