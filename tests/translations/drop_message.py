#!/usr/bin/env python3
"""Copies a .ts file without the message whose source text is SOURCE.

usage: drop_message.py IN.ts OUT.ts SOURCE

The translation test runs check_translations.py on the copy, to show that a
text of the sources missing from the catalogue is found.
"""
import re
import sys
from xml.sax.saxutils import escape


def main():
    path_in, path_out, source = sys.argv[1:4]
    text = open(path_in, encoding='utf-8').read()
    quoted = escape(source, {"'": '&apos;', '"': '&quot;'})
    pattern = r'    <message>\n        <source>' + re.escape(quoted) + r'</source>\n.*?    </message>\n'
    text, count = re.subn(pattern, '', text, count=1, flags=re.S)
    if count != 1:
        print(f'drop_message: no message {source!r} in {path_in}', file=sys.stderr)
        return 1
    open(path_out, 'w', encoding='utf-8').write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
