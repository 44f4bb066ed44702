#!/usr/bin/python3
"""Writes the same frames as candump, ASC, BLF, TRC and CSV logs with
python-can, an independent writer, for the trace tests.

usage: write_logs.py FOLDER

common.EXT holds classic frames every writer writes; fd.EXT adds CAN FD
frames for the writers that write them (candump, ASC, BLF). Without
python-can the folder is left empty and the tests that read it skip.
"""
import os
import random
import sys


def frames(fd):
    import can
    rng = random.Random(28)
    out = []
    t = 1700000000.0
    for i in range(300):
        t += rng.choice([0.001, 0.002, 0.0105, 0.25])
        ext = rng.random() < 0.3
        ident = rng.randrange(0x1FFFFFFF if ext else 0x7FF)
        if fd and i % 3 == 0:
            length = rng.choice([12, 16, 24, 32, 48, 64])
            out.append(can.Message(timestamp=round(t, 6), arbitration_id=ident, is_extended_id=ext, is_fd=True,
                                   bitrate_switch=rng.random() < 0.5, channel=i % 2, data=rng.randbytes(length)))
        else:
            out.append(can.Message(timestamp=round(t, 6), arbitration_id=ident, is_extended_id=ext,
                                   channel=i % 2, data=rng.randbytes(rng.randrange(9))))
    return out


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    try:
        import can
    except ImportError:
        print('write_logs.py: python-can is missing; no logs written')
        return
    for name, fd, exts in (('common', False, ('log', 'asc', 'blf', 'trc', 'csv')), ('fd', True, ('log', 'asc', 'blf'))):
        msgs = frames(fd)
        for ext in exts:
            writer = can.Logger(os.path.join(folder, name + '.' + ext))
            for m in msgs:
                writer.on_message_received(m)
            writer.stop()


if __name__ == '__main__':
    main()
