#!/usr/bin/python3
"""Writes the same frames as candump, ASC, BLF, TRC and CSV logs with
python-can, an independent writer, for the trace tests.

usage: write_logs.py FOLDER

common.EXT holds classic frames, received and sent, that every writer
writes; fd.EXT adds CAN FD frames for the writers that write them (candump,
ASC, BLF); events.EXT adds remote requests and error frames (candump, ASC,
BLF, CSV). Without python-can the folder is left empty and the tests that
read it skip.
"""
import os
import random
import sys


def frames(kind):
    import can
    rng = random.Random(28)
    out = []
    t = 1700000000.0
    for i in range(300):
        t += rng.choice([0.001, 0.002, 0.0105, 0.25])
        ext = rng.random() < 0.3
        ident = rng.randrange(0x1FFFFFFF if ext else 0x7FF)
        common = dict(timestamp=round(t, 6), arbitration_id=ident, is_extended_id=ext, channel=i % 2,
                      is_rx=rng.random() < 0.7)
        if kind == 'fd' and i % 3 == 0:
            length = rng.choice([12, 16, 24, 32, 48, 64])
            out.append(can.Message(is_fd=True, bitrate_switch=rng.random() < 0.5, data=rng.randbytes(length),
                                   **common))
        elif kind == 'events' and i % 5 == 0:
            out.append(can.Message(is_remote_frame=True, dlc=rng.randrange(9), **common))
        elif kind == 'events' and i % 7 == 0:
            common['arbitration_id'] = 0
            out.append(can.Message(is_error_frame=True, data=bytes(8), **common))
        else:
            out.append(can.Message(data=rng.randbytes(rng.randrange(9)), **common))
    return out


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    try:
        import can
    except ImportError:
        print('write_logs.py: python-can is missing; no logs written')
        return
    for name, exts in (('common', ('log', 'asc', 'blf', 'trc', 'csv')), ('fd', ('log', 'asc', 'blf')),
                       ('events', ('log', 'asc', 'blf', 'csv'))):
        msgs = frames(name)
        for ext in exts:
            writer = can.Logger(os.path.join(folder, name + '.' + ext))
            for m in msgs:
                writer.on_message_received(m)
            writer.stop()


if __name__ == '__main__':
    main()
