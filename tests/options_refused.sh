#!/usr/bin/env bash
# Start-up options that cannot work are refused at once with a clear error and exit status 2,
# before anything runs or is written.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
chmod 0755 "$work"  # the ordinary user below must reach the folders inside
touch "$work/file"
mkdir -p "$work/folder" "$work/locked"
chmod 0500 "$work/locked"
truncate -s 17M "$work/huge-input"
# Root writes into any folder: the "not writable" case then runs as an ordinary user.
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi

failed=0
# expected fragment of the error | arguments
while IFS='|' read -r fragment args; do
  [ -z "$fragment" ] && continue
  eval "set -- $args"
  runner=()
  [[ "$args" == *locked* ]] && runner=("${as_user[@]}")
  err="$("${runner[@]}" "$game" --headless --frames 1 "$@" 2>&1 >/dev/null)"
  code=$?
  if [ "$code" -ne 2 ] || [[ "$err" != *"$fragment"* ]]; then
    echo "FAILED: $args -> exit $code, expected 2 with '$fragment'; said: $(echo "$err" | head -1)"
    failed=1
  else
    echo "refused: $args"
  fi
done <<CASES
--data-dir wants a value, got an empty text|--data-dir ""
is a file, not a folder|--data-dir "$work/file"
cannot be created|--data-dir "$work/file/below"
cannot be created|--data-dir /proc/tarnwick-test
is not writable|--data-dir "$work/locked"
is a folder|--data-dir "$work/d1" --input "$work/folder"
MB cap|--data-dir "$work/d2" --input "$work/huge-input"
does not exist|--data-dir "$work/d3" --input "$work/missing"
--clock wants|--clock 2026-02-30T10:00:00
--clock wants|--clock 2025-02-29T10:00:00
--clock wants|--clock 2026-13-01T10:00:00
--clock wants|--clock 2026-12-23T24:00:00
--clock wants|--clock 2026-12-23T10:00:00junk
--seed wants|--seed -1
--seed wants|--seed 18446744073709551616
--seed wants|--seed " 5"
--lang wants a value, got an empty text|--lang ""
--scene wants a value, got an empty text|--scene ""
--replay wants --data-dir|--replay "$work/file"
CASES
# Nothing was created for the refused runs.
for d in d1 d2 d3; do
  if [ -n "$(ls -A "$work/$d" 2>/dev/null)" ]; then echo "FAILED: $d got files"; failed=1; fi
done
exit "$failed"
