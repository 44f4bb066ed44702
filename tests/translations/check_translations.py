#!/usr/bin/env python3
"""Checks the English translation against the sources, without lupdate.

usage: check_translations.py EN_TS SOURCE_DIR...

- every Chinese text of the .ts has a finished English translation (each
  plural form), with the same %1 %2 ... and the same key name after a tab;
- every Chinese string literal of the sources is a source text of the .ts,
  so none is shown untranslated (run scripts/translations after adding one).
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

CJK = re.compile(r'[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]')
ARG = re.compile(r'%(\d+|n)')
# A C++ string literal (not raw), and comments to skip.
TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'', re.S)
ESCAPES = {'n': '\n', 't': '\t', '"': '"', '\\': '\\', "'": "'", 'r': '\r', '0': '\0'}


def unescape(text):
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(0)), text)


def literals(path):
    for m in TOKENS.finditer(path.read_text(encoding='utf-8')):
        if m.group(1) is not None:
            yield unescape(m.group(1))


def main():
    ts, dirs = sys.argv[1], sys.argv[2:]
    errors = []
    sources = set()
    for context in ET.parse(ts).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = message.findtext('source') or ''
            sources.add(source)
            if not CJK.search(source):
                continue
            where = f'{name}: {source!r}'
            translation = message.find('translation')
            forms = [f.text or '' for f in translation.iter('numerusform')] or [translation.text or '']
            if translation.get('type') in ('unfinished', 'vanished', 'obsolete') or not all(forms):
                errors.append(f'{where} is not translated')
                continue
            for form in forms:
                if sorted(ARG.findall(form)) != sorted(ARG.findall(source)):
                    errors.append(f'{where}: {form!r} has other arguments')
                if source.partition('\t')[2] != form.partition('\t')[2]:
                    errors.append(f'{where}: {form!r} names another key')
    for folder in dirs:
        for path in sorted(pathlib.Path(folder).rglob('*')):
            if path.suffix not in ('.cpp', '.h'):
                continue
            for text in literals(path):
                if CJK.search(text) and text not in sources:
                    errors.append(f'{path}: {text!r} is not in {ts} (run scripts/translations)')
    for error in errors:
        print('FAIL:', error)
    if errors:
        return 1
    print(f'ok: {ts}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
