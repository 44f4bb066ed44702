#!/usr/bin/env python3
"""Writes a DBC file made to cost a reader memory or time, at any size.

usage: make_hostile_dbc.py KIND SIZE OUT
  val    one VAL_ line of about SIZE bytes (value descriptions of one signal)
  bo     SIZE bare "BO_" lines (statements the reader skips)
  mux    a chain of SIZE multiplexors, each selecting the next (SG_MUL_VAL_)
"""
import sys


def write_val(out, size):
    out.write('BU_: A\nBO_ 1 M: 8 A\n SG_ S : 0|8@1+ (1,0) [0|255] "" A\nVAL_ 1 S')
    chunk = ''.join(f' {i} "v{i}"' for i in range(256))
    written = 0
    while written < size:
        out.write(chunk)
        written += len(chunk)
    out.write(' ;\n')


def write_bo(out, count):
    out.write('BU_: A\n')
    out.write('BO_\n' * count)


def write_mux(out, depth):
    out.write('BU_: A\nBO_ 1 Chain: 8 A\n SG_ S0 M : 0|1@1+ (1,0) [0|1] "" A\n')
    for i in range(1, depth + 1):
        out.write(f' SG_ S{i} m1M : {i % 64}|1@1+ (1,0) [0|1] "" A\n')
    # Deepest first: no statement alone sees a chain longer than one link.
    for i in range(depth, 0, -1):
        out.write(f'SG_MUL_VAL_ 1 S{i} S{i - 1} 1-1;\n')


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ('val', 'bo', 'mux'):
        sys.exit(__doc__)
    kind, size, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(path, 'w', buffering=1 << 20) as out:
        {'val': write_val, 'bo': write_bo, 'mux': write_mux}[kind](out, size)


if __name__ == '__main__':
    main()
