#!/usr/bin/env bash
# Screens stand apart: a file under apps/pro/screens/<folder>/ includes no header of another
# screen folder (shared parts live in apps/pro/widgets, helpers in apps/pro/utils), builds no
# page it opens (`pushPage(new ...)`) and casts nothing to the workspace (`BottomNavScreen`):
# screens open each other through a destination (apps/pro/navigation), which the composition
# root (apps/pro/main/Destinations) maps to its screen; texts live in apps/pro/l10n. The include
# links that remain (parts embedded across folders) are listed in screen-links.txt, one
# "file -> header" per line, paths below the screens folder. The check fails on a link missing
# from the list (a new one), on an entry no file makes any more (remove it), so the list only
# shrinks, and on any page built or workspace cast outside a comment.
#
#   tools/checks/screens-stand-apart.sh [repository root] [screens folder] [links list]
#   tools/checks/screens-stand-apart.sh --self-test [repository root]
#
# The folder defaults to apps/pro/screens of the root, the list to screen-links.txt beside this
# script. Prints one line per finding. The self test runs the check on fixtures/screens_apart
# against fixtures/screens_apart.links, and fails unless every kind of finding is reported.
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
        'clients/ClientPage.cpp -> agenda/AgendaTexts.h: listed, but no longer included' \
        'agenda/AgendaOpens.cpp:7: builds the page it opens' \
        'agenda/AgendaOpens.cpp:9: casts to the workspace' \
        'agenda/AgendaOpens.cpp:10: casts to the workspace'; do
        grep -qF -- "$expected" <<<"$out" ||
            { echo "self test: no finding \"$expected\"" >&2; exit 1; }
    done
    if grep -qF 'agenda/AgendaPage.cpp -> agenda/' <<<"$out" ||
        grep -qF 'clients/ClientPage.cpp -> clients/' <<<"$out" ||
        grep -qF 'ClientList.cpp' <<<"$out" || grep -qF 'AgendaOpens.cpp:8:' <<<"$out" ||
        grep -qF 'AgendaOpens.cpp:11:' <<<"$out"; then
        echo "self test: an include of the file's own folder, a listed link, a comment or a" \
            "destination was reported" >&2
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

# Pages built and workspace casts, as "file:line: finding", comment lines left out.
opens=$(cd "$screens" &&
    find . -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
    xargs -0 awk '
        /^[ \t]*\/\// { next }
        {
            file = FILENAME; sub(/^\.\//, "", file)
            if ($0 ~ /pushPage\([ \t]*new[ \t]/)
                print file ":" FNR ": builds the page it opens; open a destination (apps/pro/navigation)"
            if ($0 ~ /(qobject_cast|dynamic_cast|static_cast|reinterpret_cast)[ \t]*<[ \t]*BottomNavScreen[ \t]*\*/)
                print file ":" FNR ": casts to the workspace; open a destination (apps/pro/navigation)"
        }')

failures=0
if [ -n "$opens" ]; then
    printf '%s\n' "$opens"
    failures=$((failures + $(wc -l <<<"$opens")))
fi
if [ -n "$new" ]; then
    sed 's/$/: includes another screen folder; move the part to apps\/pro\/widgets or apps\/pro\/utils/' <<<"$new"
    failures=$((failures + $(wc -l <<<"$new")))
fi
if [ -n "$stale" ]; then
    sed "s|\$|: listed, but no longer included; remove the line from $(basename "$listed")|" <<<"$stale"
    failures=$((failures + $(wc -l <<<"$stale")))
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures finding(s): screens include no other screen folder beyond the listed links," \
        "build no page they open and cast nothing to the workspace" >&2
    exit 1
fi
count=$(printf '%s\n' "$links" | sed '/^$/d' | wc -l)
echo "screens stand apart: no new link ($count listed links remain), no page built, no workspace cast"
