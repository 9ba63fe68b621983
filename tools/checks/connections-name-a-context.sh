#!/usr/bin/env bash
# A lambda connection names its context (docs/coroutines.md): fails on a lambda that captures
# `this` or anything by reference and is given, without a context object, to a signal
# (`connect(sender, &S::signal, [&] {...})`) or to a timer (`QTimer::singleShot(ms, [this]
# {...})`). Such a connection lives as long as the sender, which may outlive what the lambda
# captures. Whether a named context dies early enough cannot be read here: the sanitizer run
# finds those.
#
#   tools/checks/connections-name-a-context.sh [repository root] [folder...]
#   tools/checks/connections-name-a-context.sh --self-test [repository root]
#
# The folders default to every source folder of the root. Prints one line per finding. The
# self test runs the check on fixtures/connections and fails unless it reports exactly the
# connections written there without a context.
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--self-test" ]; then
    root=${2:-$(cd "$here/../.." && pwd)}
    status=0
    out=$(bash "$0" "$root" "$here/fixtures/connections" 2>&1) || status=$?
    echo "$out"
    [ "$status" -eq 1 ] || { echo "self test: expected status 1, got $status" >&2; exit 1; }
    expected='Listeners.cpp:12:
Listeners.cpp:13:
Listeners.cpp:15:
Listeners.cpp:16:'
    found=$(grep -oE 'Listeners\.cpp:[0-9]+:' <<<"$out" || true)
    [ "$found" = "$expected" ] ||
        { echo "self test: expected findings at lines 12, 13, 15 and 16 only" >&2; exit 1; }
    echo "self test: every connection without a context reported, and only those"
    exit 0
fi

root=${1:-$(cd "$here/../.." && pwd)}
shift || true
folders=("$@")
if [ ${#folders[@]} -eq 0 ]; then
    for folder in apps shared_lib platform host backend tests tools bench; do
        [ -d "$root/$folder" ] && folders+=("$root/$folder")
    done
fi

# The fixtures hold the forbidden shapes on purpose: only the self test reads them.
files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(
    find "${folders[@]}" -path "$here/fixtures" -prune -o -type f \
        \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no sources under ${folders[*]}" >&2; exit 2; }

# Each file whole, its comments and literals blanked (their line breaks kept, so line numbers
# hold). The argument before the lambda is the signal (`&Class::signal`) or the delay, with at
# most a timer type after it: a context would stand between them.
findings=$(ROOT=$root perl -0777 -ne '
    my $text = $_;
    $text =~ s{//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\x27(?:[^\x27\\\n]|\\.)\x27}
              { my $c = $&; $c =~ s/[^\n]/ /g; $c }gse;
    my $file = $ARGV;
    $file =~ s{^\Q$ENV{ROOT}\E/}{};
    my $capture = qr{\[[^\]]*(?:&|\bthis\b)[^\]]*\]};
    my $sender = qr{[^,;()]*(?:\([^()]*\)[^,;()]*)*};
    while ($text =~ m{\bconnect\s*\(\s*$sender,\s*&[\w:]+\s*,\s*$capture}g) {
        my $line = 1 + (substr($text, 0, $-[0]) =~ tr/\n//);
        print "$file:$line: a lambda connected without a context; name the object it dies with\n";
    }
    while ($text =~ m{\bsingleShot\s*\(\s*[^,;]+,\s*(?:Qt::\w+\s*,\s*)?$capture}g) {
        my $line = 1 + (substr($text, 0, $-[0]) =~ tr/\n//);
        print "$file:$line: a lambda given to a timer without a context; name the object it dies with\n";
    }
' "${files[@]}")
if [ -n "$findings" ]; then
    echo "$findings"
    echo "$(wc -l <<<"$findings") finding(s): a lambda connection names its context" >&2
    exit 1
fi
echo "lambda connections name a context: no finding"
