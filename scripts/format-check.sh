#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what .clang-format makes of it, or when a
# text file holds a line that starts with a merge's conflict marker (seven "<", "|", "=" or ">"
# alone or before a space; a longer row of "=" is a heading's underline and passes). Checks the
# tracked files, or only the files named on the command line.
set -euo pipefail
if (($# > 0)); then
    files=("$@")
else
    cd "$(dirname "$0")/.."
    mapfile -d '' files < <(git ls-files -z)
fi

sources=()
for file in "${files[@]}"; do
    # A tracked file deleted in the working tree has nothing left to check.
    [[ -f $file && ($file == *.cpp || $file == *.h) ]] && sources+=("$file")
done
failed=0
if ((${#sources[@]} > 0)); then
    clang-format --dry-run -Werror "${sources[@]}" || failed=1
fi

# Binary files are skipped (-I); a file missing from the working tree is not an error (-s).
cr=$'\r'
marker="^(<<<<<<<|[|]{7}|>>>>>>>)( |$cr?\$)|^=======$cr?\$"
markers=$(grep -I -s -n -H -E "$marker" -- "${files[@]}" || true)
if [[ -n $markers ]]; then
    echo "conflict markers left from a merge:" >&2
    echo "$markers" >&2
    failed=1
fi
exit "$failed"
