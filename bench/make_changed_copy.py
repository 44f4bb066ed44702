#!/usr/bin/env python3
"""Writes a changed copy of a DBC file, for timing a comparison of the two.

Every EVERY-th message gets one change in turn: its first signal renamed
(same bits and scaling), its signals' factors doubled, its last signal
dropped, a signal added, or a new identifier (the message moved). Every
200th single-line comment gets more text, every 100th cycle time doubles, and
ADD new messages go in after the last one.

usage: make_changed_copy.py OLD.dbc NEW.dbc [--every N] [--add N]
"""
import argparse
import re

MSG = re.compile(r'^BO_ (\d+) (\S+?)\s*:\s*(\d+)\s+(\S+)')
SIG = re.compile(r'^(\s+SG_ )(\S+)(.*?\()([^,]+),([^)]+)(\).*)$')
CYCLE = re.compile(r'^(BA_ "GenMsgCycleTime" BO_ \d+ )(\d+)(\s*;.*)$')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('old')
    parser.add_argument('new')
    parser.add_argument('--every', type=int, default=100)
    parser.add_argument('--add', type=int, default=50)
    args = parser.parse_args()

    with open(args.old, 'rb') as f:
        lines = f.read().decode('latin-1').split('\n')
    out = []
    counts = {'renamed signal': 0, 'scaled': 0, 'dropped signal': 0, 'added signal': 0, 'moved': 0,
              'comment': 0, 'cycle time': 0, 'added message': 0}
    msg_index = -1
    action = None
    pending_sig = None  # the last signal line of a message whose last signal is dropped
    comments = cycles = 0
    added = False
    for line in lines:
        m = MSG.match(line)
        if m or not line.startswith((' SG_', '\tSG_', '  SG_')):
            if pending_sig is not None:  # the message ended: its last signal stays out
                counts['dropped signal'] += 1
                pending_sig = None
            if action == 'add':
                out.append(' SG_ Bench_Added : 63|1@1+ (1,0) [0|1] "" Vector__XXX')
                counts['added signal'] += 1
            action = None
        if m:
            msg_index += 1
            if msg_index % args.every == 0:
                action = ['rename', 'scale', 'drop', 'add', 'move'][(msg_index // args.every) % 5]
                if action == 'move':
                    new_id = (int(m.group(1)) & 0x1FFFFFFF) ^ 0x15A5A000 | 0x80000000
                    line = 'BO_ %d %s: %s %s' % (new_id, m.group(2), m.group(3), m.group(4))
                    counts['moved'] += 1
            first_sig = True
            out.append(line)
            continue
        s = SIG.match(line)
        if s and action:
            if action == 'rename' and first_sig:
                line = s.group(1) + s.group(2) + '_v2' + s.group(3) + s.group(4) + ',' + s.group(5) + s.group(6)
                counts['renamed signal'] += 1
            elif action == 'scale':
                factor = float(s.group(4)) * 2
                line = s.group(1) + s.group(2) + s.group(3) + repr(factor) + ',' + s.group(5) + s.group(6)
                counts['scaled'] += 1
            elif action == 'drop':
                if pending_sig is not None:
                    out.append(pending_sig)
                pending_sig = line
                first_sig = False
                continue
            first_sig = False
            out.append(line)
            continue
        if not added and msg_index >= 0 and line.startswith(('BO_TX_BU_', 'CM_', 'BA_DEF_', 'EV_', 'VAL_')):
            for i in range(args.add):
                out.append('BO_ %d Bench_New_%d: 8 Vector__XXX' % (0x9FFF0000 + i, i))
                out.append(' SG_ Bench_Value_%d : 0|16@1+ (0.1,0) [0|6553.5] "" Vector__XXX' % i)
                out.append('')
                counts['added message'] += 1
            added = True
        if line.startswith(('CM_ BO_', 'CM_ SG_')) and line.rstrip().endswith('";'):
            comments += 1
            if comments % 200 == 0:
                line = line.rstrip()[:-2] + ' (rev B)";'
                counts['comment'] += 1
        c = CYCLE.match(line)
        if c:
            cycles += 1
            if cycles % 100 == 0:
                line = c.group(1) + str(int(c.group(2)) * 2) + c.group(3)
                counts['cycle time'] += 1
        out.append(line)
    with open(args.new, 'wb') as f:
        f.write('\n'.join(out).encode('latin-1'))
    print(', '.join('%d %s' % (n, what) for what, n in counts.items()))


if __name__ == '__main__':
    main()
