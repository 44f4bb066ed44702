#!/usr/bin/env bash
# Checks a PDF the viewer printed: it has fonts, every one of them embedded,
# and its text holds each word given.
# usage: check_pdf.sh FILE.pdf WORD...
pdf=$1
shift
fonts=$(pdffonts "$pdf" | tail -n +3) || exit 1
if [ -z "$fonts" ]; then
    echo "no fonts in $pdf"
    exit 1
fi
# The emb column is the fifth from the end (a font's type may have a blank).
if awk '$(NF-4) != "yes" { bad = 1; print "not embedded: " $0 } END { exit !bad }' <<<"$fonts"; then
    exit 1
fi
text=$(pdftotext "$pdf" -) || exit 1
for word in "$@"; do
    if ! grep -qF -- "$word" <<<"$text"; then
        printf '%s is not in the text of %s:\n%s\n' "$word" "$pdf" "$text"
        exit 1
    fi
done
