#!/usr/bin/env bash
# Screens stand apart: a file under apps/pro/screens/<folder>/ includes no header of another
# screen folder (shared parts live in apps/pro/widgets, helpers in apps/pro/utils). The links
# that remain (screens that still open each other) are listed in
# screen-links.txt, one "file -> header" per line, paths below the screens folder. The check
# fails on a link missing from the list (a new one) and on an entry no file makes any more
# (remove it), so the list only shrinks.
#
#   tools/checks/screens-stand-apart.sh [repository root] [screens folder] [links list]
#   tools/checks/screens-stand-apart.sh --self-test [repository root]
#
# The folder defaults to apps/pro/screens of the root, the list to screen-links.txt beside this
# script. Prints one line per finding. The self test runs the check on fixtures/screens_apart
# against fixtures/screens_apart.links, and fails unless both kinds of finding are reported.
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--self-test" ]; then
    root=${2:-$(cd "$here/../.." && pwd)}
    status=0
    out=$(bash "$0" "$root" "$here/fixtures/screens_apart" "$here/fixtures/screens_apart.links" 2>&1) ||
        status=$?
    echo "$out"
    [ "$status" -eq 1 ] || { echo "self test: expected status 1, got $status" >&2; exit 1; }
    for expected in 'agenda/AgendaPage.cpp -> clients/ClientBadge.h: includes another screen folder' \
        'agenda/AgendaPage.h -> clients/ClientBadge.h: includes another screen folder' \
        'clients/ClientPage.cpp -> agenda/AgendaTexts.h: listed, but no longer included'; do
        grep -qF -- "$expected" <<<"$out" ||
            { echo "self test: no finding \"$expected\"" >&2; exit 1; }
    done
    if grep -qF 'agenda/AgendaPage.cpp -> agenda/' <<<"$out" ||
        grep -qF 'clients/ClientPage.cpp -> clients/' <<<"$out" ||
        grep -qF 'ClientList.cpp' <<<"$out"; then
        echo "self test: an include of the file's own folder or a listed link was reported" >&2
        exit 1
    fi
    echo "self test: every kind of finding reported"
    exit 0
fi

root=${1:-$(cd "$here/../.." && pwd)}
screens=${2:-$root/apps/pro/screens}
listed=${3:-$here/screen-links.txt}

[ -d "$screens" ] || { echo "no screens folder: $screens" >&2; exit 2; }
[ -f "$listed" ] || { echo "no list of remaining links: $listed" >&2; exit 2; }

# Every include of a screen folder's header, as "file -> header" below the screens folder,
# kept when the header's folder is not the file's own.
links=$(cd "$screens" &&
    find . -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 awk '
        match($0, /^[ \t]*#[ \t]*include[ \t]*["<]apps\/pro\/screens\/[^">]+[">]/) {
            header = substr($0, RSTART, RLENGTH)
            sub(/^[^"<]*["<]apps\/pro\/screens\//, "", header)
            sub(/[">]$/, "", header)
            file = FILENAME; sub(/^\.\//, "", file)
            split(file, own, "/"); split(header, other, "/")
            if (own[1] != other[1])
                print file " -> " header
        }' | sort -u)

# The list without comments and blank lines.
allowed=$(sed -e 's/#.*$//' -e 's/[[:space:]]*$//' -e '/^$/d' "$listed" | sort -u)

new=$(comm -23 <(printf '%s\n' "$links" | sed '/^$/d') <(printf '%s\n' "$allowed" | sed '/^$/d'))
stale=$(comm -13 <(printf '%s\n' "$links" | sed '/^$/d') <(printf '%s\n' "$allowed" | sed '/^$/d'))

failures=0
if [ -n "$new" ]; then
    sed 's/$/: includes another screen folder; move the part to apps\/pro\/widgets or apps\/pro\/utils/' <<<"$new"
    failures=$((failures + $(wc -l <<<"$new")))
fi
if [ -n "$stale" ]; then
    sed "s|\$|: listed, but no longer included; remove the line from $(basename "$listed")|" <<<"$stale"
    failures=$((failures + $(wc -l <<<"$stale")))
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures finding(s): screens include no other screen folder beyond the listed links" >&2
    exit 1
fi
count=$(printf '%s\n' "$links" | sed '/^$/d' | wc -l)
echo "screens stand apart: no new link ($count listed links remain)"
