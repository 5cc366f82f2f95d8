#!/usr/bin/env bash
# scripts/play --coverage on a small fixture: a copy of the runner in a scratch
# tree, a stand-in zrclient that prints three forms and three messages as its
# full lists (and plays a scenario by saying its "say" lines), and transcripts.
# Only "opened" and "<-" lines count; a missing item the exceptions file does
# not list fails, and so does an exception that is covered, unknown, twice or
# without a reason, and a failed scenario.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
fail=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/t/scripts" "$tmp/t/tests/play" "$tmp/bin" "$tmp/kept"
cp "$root/scripts/play" "$tmp/t/scripts/play"
cat >"$tmp/bin/zrclient" <<'SH'
#!/usr/bin/env bash
case "$1" in
  --list-forms) printf '100 zrFormA\n200 zrFormB\n300 zrFormC\n'; exit 0 ;;
  --list-handled) printf '2 ZRS_ONE\n4 ZRS_TWO\n6 ZRS_THREE\n'; exit 0 ;;
esac
while [ $# -gt 0 ]; do [ "$1" = --script ] && script=$2; shift; done
sed -n 's/^say //p' "$script"
! grep -qx fail "$script"
SH
# The server stand-in names its ports and waits to be stopped.
cat >"$tmp/bin/zrserver" <<'SH'
#!/usr/bin/env bash
echo '{"tcp": 1, "http": 2}'
exec sleep 60
SH
chmod +x "$tmp/bin/zrclient" "$tmp/bin/zrserver"

# Form 300 is only closed and boxed, message 4 only sent; 30600 is no catalogue form.
printf '%s\n' 'opened 100 zrFormA' 'opened 200 zrFormB "Welcome back!"' 'opened 30600 zrFormRaceWait' \
  '<- 2 ZRS_ONE' '-> 4 ZRS_TWO' 'closed 300 zrFormC' >"$tmp/kept/a.txt"
printf '%s\n' '<- 6 ZRS_THREE' 'box 300 zrFormC "Sure?" [OK]' >"$tmp/kept/b.txt"

both=$'form 300 only a store opens it\nmessage 4 the client takes no reply'
# exceptions file | failed scenario b (rc file) | exit code | text in the output
cases=(
  "$both||0|  300 zrFormC   (only a store opens it)"
  "$both||0|messages: 2 of 3 received, 1 missing"
  $'# comment\n\nform 300 only a store opens it\n  # indented comment\nmessage 4 the client takes no reply||0|forms: 2 of 3 opened, 1 missing'
  'form 300 only a store opens it||1|  4 ZRS_TWO   NOT EXCEPTED'
  'form 300 only a store opens it||1|coverage: 1 missing, NOT EXCEPTED above'
  "$both"$'\nform 100 not yet in a scenario||1|coverage-exceptions:3: form 100 zrFormA is covered (a)'
  "$both"$'\nmessage 6 not yet in a scenario||1|message 6 ZRS_THREE is covered (b)'
  "$both"$'\nform 999 gone||1|form 999 is no catalogue form or handled message'
  "$both"$'\nmessage 4 again||1|message 4 is listed twice'
  $'form 300\nmessage 4 the client takes no reply||1|coverage-exceptions:1: form 300 has no reason'
  $'forms 300 a typo\nmessage 4 the client takes no reply||1|not "form ID reason"'
  "$both|1|1|scenarios that failed: b"
)
for c in "${cases[@]}"; do
  IFS='|' read -r exc failed want text <<<"${c//$'\n'/$'\r'}"
  printf '%s\n' "${exc//$'\r'/$'\n'}" >"$tmp/t/tests/play/coverage-exceptions"
  rm -f "$tmp/kept/"*.rc
  [ -z "$failed" ] || echo 1 >"$tmp/kept/b.rc"
  out=$(bash "$tmp/t/scripts/play" --coverage --bin "$tmp/bin" "$tmp/kept" 2>&1)
  rc=$?
  if [ "$rc" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: exceptions \"${exc//$'\r'/; }\": exit $rc (want $want), output lacks \"$text\":"
    echo "$out"
    fail=1
  fi
done

# A run plays every scenario and keeps each transcript beside its exit code.
printf '%s\n' '# opens A' 'say opened 100 zrFormA' 'say <- 2 ZRS_ONE' >"$tmp/t/tests/play/a.play"
printf '%s\n' '# opens B and fails' 'say opened 200 zrFormB' 'say <- 6 ZRS_THREE' fail >"$tmp/t/tests/play/b.play"
printf '%s\n' "$both" >"$tmp/t/tests/play/coverage-exceptions"
out=$(ZR_PLAY_JOBS=2 bash "$tmp/t/scripts/play" --coverage --bin "$tmp/bin" 2>&1)
rc=$?
kept="$tmp/bin/play-coverage"
if [ "$rc" -ne 1 ] || ! grep -q 'scenarios that failed: b ' <<<"$out" || ! grep -q 'forms: 2 of 3 opened' <<<"$out" ||
  [ "$(cat "$kept/a.rc" 2>/dev/null)" != 0 ] || ! grep -qx 'opened 200 zrFormB' "$kept/b.txt" 2>/dev/null; then
  echo "FAIL: a run of two scenarios, b failing: exit $rc (want 1):"
  echo "$out"
  ls -l "$kept" 2>&1
  fail=1
fi
[ "$fail" -eq 0 ] && echo "ok"
exit "$fail"
