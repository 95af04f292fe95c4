#!/usr/bin/env bash
# Usage: tools/check-format.sh
# The C++ files that were formatted at the last formatted commit and have changed since stay as clang-format
# writes them. The last formatted commit is the newest one that touches .ci/format-base: a commit that
# formats files touches that file too. Needs nothing but the clone's own history; in a shallow clone that
# lacks the commit, the work tree's changes against HEAD are checked.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || {
    echo "check-format: clang-format is missing (tools/install-deps.sh)" >&2
    exit 1
}
base=$(git log -1 --format=%H -- .ci/format-base)
[ -n "$base" ] || base=$(git rev-parse HEAD)
before=$(mktemp)
trap 'rm -f "$before"' EXIT
formatted() { # name file: the file's bytes are as clang-format writes the named source
    clang-format --assume-filename="$1" <"$2" | cmp -s - "$2"
}
checked=0
unformatted=()
while IFS= read -r f; do
    git show "$base:$f" >"$before" 2>/dev/null && formatted "$f" "$before" || continue
    checked=$((checked + 1))
    formatted "$f" "$f" || unformatted+=("$f")
done < <(git diff --name-only --diff-filter=MR "$base" -- '*.cpp' '*.h')
short=$(git rev-parse --short "$base")
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "check-format: formatted at $short, changed since and no longer formatted (clang-format -i FILE):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "check-format: $checked changed C++ files were formatted at $short and still are"
