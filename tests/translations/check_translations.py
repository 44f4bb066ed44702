#!/usr/bin/env python3
"""Checks the translations against the sources, without lupdate.

usage: check_translations.py TS... SOURCE_DIR...

The program's texts are written in two languages: Chinese (the menus and
messages it started with) and English (everything added since). Each .ts
translates the texts of the other language into its own (its language
attribute: "en" or "zh_CN"):

- every source text of the other language has a finished translation (each
  plural form), with the same %1 %2 ... and the same key name after a tab;
- every Chinese string literal of the sources is a source text of the English
  .ts, and every English text given to tr(), translate(), QT_TR_NOOP() or
  QT_TRANSLATE_NOOP() one of the Chinese .ts, so none is shown untranslated
  (run scripts/translations after adding one).
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

CJK = re.compile(r'[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]')
ARG = re.compile(r'%(L?\d+|n)')
# A C++ string literal (not raw), and comments to skip.
LITERAL = r'"((?:[^"\\\n]|\\.)*)"'
TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|' + LITERAL + r'|\'(?:[^\'\\\n]|\\.)*\'', re.S)
# The text handed to a translation call: tr("a" "b"), translate("ctx", "a"),
# QT_TRANSLATE_NOOP("ctx", "a") ...; adjacent literals join.
CALL = re.compile(r'\b(?:tr|QT_TR_NOOP|QT_TR_N_NOOP)\s*\(\s*((?:' + LITERAL + r'\s*)+)|'
                  r'\b(?:translate|QT_TRANSLATE_NOOP|QT_TRANSLATE_N_NOOP|QT_TRANSLATE_NOOP3)\s*\(\s*' + LITERAL +
                  r'\s*,\s*((?:' + LITERAL + r'\s*)+)')
ESCAPES = {'n': '\n', 't': '\t', '"': '"', '\\': '\\', "'": "'", 'r': '\r', '0': '\0'}


def unescape(text):
    def one(m):
        if m.group(1):
            return chr(int(m.group(1), 16))
        return ESCAPES.get(m.group(2), m.group(0))
    return re.sub(r'\\(?:u([0-9a-fA-F]{4})|(.))', one, text)


def strip_comments(text):
    return TOKENS.sub(lambda m: m.group(0) if m.group(1) is not None or m.group(0)[0] == "'" else ' ', text)


def literals(text):
    for m in TOKENS.finditer(text):
        if m.group(1) is not None:
            yield unescape(m.group(1))


def translated_texts(text):
    """The texts of the sources' translation calls that are literals."""
    for m in CALL.finditer(strip_comments(text)):
        joined = m.group(1) if m.group(1) is not None else m.group(4)
        yield ''.join(unescape(part) for part in re.findall(LITERAL, joined))


def check_catalogue(ts, errors):
    """The source texts of ts, after checking its translations."""
    root = ET.parse(ts).getroot()
    into_chinese = (root.get('language') or '').startswith('zh')
    sources = set()
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = message.findtext('source') or ''
            sources.add(source)
            # Each catalogue translates the texts written in the other language.
            if bool(CJK.search(source)) == into_chinese:
                continue
            where = f'{ts}: {name}: {source!r}'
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
    return into_chinese, sources


def main():
    catalogues = [a for a in sys.argv[1:] if a.endswith('.ts')]
    dirs = [a for a in sys.argv[1:] if not a.endswith('.ts')]
    errors = []
    chinese_sources, english_sources = {}, {}
    for ts in catalogues:
        into_chinese, sources = check_catalogue(ts, errors)
        (english_sources if into_chinese else chinese_sources)[ts] = sources
    for folder in dirs:
        for path in sorted(pathlib.Path(folder).rglob('*')):
            if path.suffix not in ('.cpp', '.h'):
                continue
            text = path.read_text(encoding='utf-8')
            for ts, sources in chinese_sources.items():
                for literal in literals(text):
                    if CJK.search(literal) and literal not in sources:
                        errors.append(f'{path}: {literal!r} is not in {ts} (run scripts/translations)')
            for ts, sources in english_sources.items():
                for source in translated_texts(text):
                    if source and not CJK.search(source) and source not in sources:
                        errors.append(f'{path}: {source!r} is not in {ts} (run scripts/translations)')
    for error in errors:
        print('FAIL:', error)
    if errors:
        return 1
    print('ok:', ' '.join(catalogues))
    return 0


if __name__ == '__main__':
    sys.exit(main())
