#!/usr/bin/env python3
"""Writes the frames of a candump -l log (make_candump_log.py makes one) as
Vector ASC, PEAK TRC 2.1 and Vector BLF (zlib containers) beside it, for
timing the log readers on the same frames in each format.

usage: make_trace_logs.py LOG.txt [FORMATS]   (FORMATS: asc,trc,blf by default)
"""
import re
import struct
import sys
import zlib

LINE = re.compile(rb'\((\d+)\.(\d+)\) (\S+) ([0-9A-Fa-f]+)#(#?)([0-9A-Fa-f]*)')
FD_DLC = {12: 9, 16: 10, 20: 11, 24: 12, 32: 13, 48: 14, 64: 15}


def frames(path):
    start = None
    with open(path, 'rb') as f:
        for line in f:
            m = LINE.match(line)
            if not m:
                continue
            micros = int(m.group(1)) * 1000000 + int(m.group(2)[:6].ljust(6, b'0'))
            start = micros if start is None else start
            ident = m.group(4)
            data = m.group(6)
            fd = bool(m.group(5))
            if fd:
                data = data[1:]  # the flags nibble
            yield micros - start, int(ident, 16), len(ident) > 3, fd, bytes.fromhex(data.decode())


def write_asc(src, out):
    with open(out, 'w') as f:
        f.write('date Tue Nov 14 10:13:20.000 pm 2023\nbase hex  timestamps absolute\n'
                'internal events logged\nBegin Triggerblock Tue Nov 14 10:13:20.000 pm 2023\n'
                '   0.000000 Start of measurement\n')
        for micros, ident, ext, fd, data in frames(src):
            t = '%d.%06d' % divmod(micros, 1000000)
            hexid = '%X%s' % (ident, 'x' if ext else '')
            hexdata = data.hex(' ').upper()
            if fd:
                f.write('%11s CANFD   1 Rx %s  0 0 %X %d %s  0 0 1000 0 0 0 0 0\n'
                        % (t, hexid, FD_DLC.get(len(data), 8), len(data), hexdata))
            else:
                f.write('%11s 1  %-15s Rx   d %d %s\n' % (t, hexid, len(data), hexdata))
        f.write('End TriggerBlock\n')


def write_trc(src, out):
    with open(out, 'w') as f:
        f.write(';$FILEVERSION=2.1\n;$STARTTIME=45244.9259259259\n;$COLUMNS=N,O,T,B,I,d,R,L,D\n')
        for n, (micros, ident, ext, fd, data) in enumerate(frames(src), 1):
            dlc = FD_DLC.get(len(data), len(data)) if fd else len(data)
            f.write('%7d %13.3f %s 1 %s Rx - %-2d %s\n' % (n, micros / 1000, 'FD' if fd else 'DT',
                                                         ('%08X' if ext else '%04X') % ident, dlc,
                                                         data.hex(' ').upper()))


def write_blf(src, out):
    objects = []
    size = 0
    containers = []
    count = 0

    def flush():
        nonlocal objects, size
        raw = b''.join(objects)
        packed = zlib.compress(raw, 6)
        head = b'LOBJ' + struct.pack('<HHLL', 16, 1, 32 + len(packed), 10) + struct.pack('<H6xL4x', 2, len(raw))
        body = head + packed
        containers.append(body + b'\0' * (len(body) % 4))
        objects, size = [], 0

    for micros, ident, ext, fd, data in frames(src):
        ident |= 0x80000000 if ext else 0
        if fd:
            body = struct.pack('<HBBLLBBB5x64s', 1, 0, FD_DLC.get(len(data), 8), ident, 0, 0, 1, len(data), data)
            kind = 100
        else:
            body = struct.pack('<HBBL8s', 1, 0, len(data), ident, data)
            kind = 1
        obj = b'LOBJ' + struct.pack('<HHLL', 32, 1, 32 + len(body), kind) + \
            struct.pack('<LHHQ', 2, 0, 0, micros * 1000) + body
        obj += b'\0' * (len(obj) % 4)
        objects.append(obj)
        size += len(obj)
        count += 1
        if size >= 128 * 1024:
            flush()
    if objects:
        flush()
    with open(out, 'wb') as f:
        header = b'LOGG' + struct.pack('<L', 144) + bytes(8) + struct.pack('<QQLL', 0, 0, count, 0)
        header += struct.pack('<8H', 2023, 11, 2, 14, 22, 13, 20, 0) + bytes(16)
        f.write(header + bytes(144 - len(header)))
        for c in containers:
            f.write(c)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    src = sys.argv[1]
    base = re.sub(r'\.[^./]*$', '', src)
    for fmt in (sys.argv[2] if len(sys.argv) > 2 else 'asc,trc,blf').split(','):
        {'asc': write_asc, 'trc': write_trc, 'blf': write_blf}[fmt](src, base + '.' + fmt)


if __name__ == '__main__':
    main()
