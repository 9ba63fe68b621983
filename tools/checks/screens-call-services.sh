#!/usr/bin/env bash
# Screens call services, never the backend client: fails when a source file under the screens
# folder reaches the backend client, builds a query, or spells as a string literal a table,
# column, status, role, metadata key or preference key that a constant of the shared core
# names (the list is read from the constants headers, so a new constant is checked at once).
#
#   tools/checks/screens-call-services.sh [repository root] [screens folder]
#   tools/checks/screens-call-services.sh --self-test [repository root]
#
# The folder defaults to apps/pro/screens of the root. Prints one line per finding. The self
# test runs the check on fixtures/screens, a screen written the forbidden way, and fails
# unless every kind of finding is reported there.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = "--self-test" ]; then
    root=${2:-$(cd "$here/../.." && pwd)}
    status=0
    out=$("$0" "$root" "$here/fixtures/screens" 2>&1) || status=$?
    echo "$out"
    [ "$status" -eq 1 ] || { echo "self test: expected status 1, got $status" >&2; exit 1; }
    for expected in 'reaches the backend client' '"professionals"' '"market"' '"role"' \
        '"owner"' '"theme_mode"'; do
        grep -qF -- "$expected" <<<"$out" ||
            { echo "self test: no finding for $expected" >&2; exit 1; }
    done
    echo "self test: every kind of finding reported"
    exit 0
fi

root=${1:-$(cd "$here/../.." && pwd)}
screens=${2:-$root/apps/pro/screens}
constants=$root/shared_lib/constants

[ -d "$screens" ] || { echo "no screens folder: $screens" >&2; exit 2; }
ls "$constants"/*.h >/dev/null 2>&1 || { echo "no constants headers in $constants" >&2; exit 2; }

# Every name a string constant spells (QLatin1StringView name{"value"}, possibly wrapped over
# two lines), kept when it looks like a name: lower-case words joined by "_", or camelCase
# keys. Formats, error codes and display texts are not names.
names=$(cat "$constants"/*.h | tr '\n' ' ' |
    grep -oE 'StringView[[:space:]]+[A-Za-z_][A-Za-z_0-9]*[[:space:]]*\{[[:space:]]*u?"[^"]*"' |
    sed -E 's/.*"([^"]*)"$/\1/' | grep -E '^[a-z][a-zA-Z0-9_]*$' | sort -u)
[ -n "$names" ] || { echo "no names read from $constants" >&2; exit 2; }

# Reaching the client or building a request: the client itself, its service clients, and the
# query builder's steps.
client_use='SupabaseConfig::client[[:space:]]*\(|backendClient[[:space:]]*\(|platform/backend_client/(SupabaseClient|rest/|realtime/|storage/|streams/|functions/)|(\.|->)(auth|rest|storage|functions|realtime)[[:space:]]*\([[:space:]]*\)|(\.|->)(from|select|rpc|maybeSingle|upsert|execute|stream|channel|eq|neq|gte|lte|ilike)[[:space:]]*\('

files=()
while IFS= read -r -d '' file; do files+=("$file"); done \
    < <(find "$screens" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no sources under $screens" >&2; exit 2; }

# One pass over every file: line comments dropped (a "//" inside a string literal is rare in
# screens and only hides the rest of its line); each string literal, and each item of a list
# literal ("id, market"), looked up among the names.
findings=$(CLIENT_USE=$client_use awk -v root="$root/" '
    NR == FNR { named[$0] = 1; next }
    {
        file = FILENAME; sub("^" root, "", file)
        code = $0; sub(/\/\/.*$/, "", code)
        if (code ~ ENVIRON["CLIENT_USE"])
            print file ":" FNR ": reaches the backend client or builds a query; call a service"
        rest = code
        while (match(rest, /"([^"\\]|\\.)*"/)) {
            literal = substr(rest, RSTART + 1, RLENGTH - 2)
            rest = substr(rest, RSTART + RLENGTH)
            n = split(literal, parts, ",")
            for (i = 1; i <= n; i++) {
                part = parts[i]; gsub(/^[ \t]+|[ \t]+$/, "", part)
                if (part != "" && (part in named))
                    print file ":" FNR ": spells \"" part "\"; use the shared core\x27s constant"
            }
        }
    }' <(printf '%s\n' "$names") "${files[@]}")
failures=0
if [ -n "$findings" ]; then
    echo "$findings"
    failures=$(wc -l <<<"$findings")
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures finding(s): screens call services; names live in shared_lib/constants" >&2
    exit 1
fi
echo "screens call services: no finding"
