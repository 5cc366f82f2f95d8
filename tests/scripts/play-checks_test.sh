#!/usr/bin/env bash
# scripts/play's scenario headers on a small fixture: a copy of the runner in a scratch
# tree, stand-ins for zrclient (it says its arguments and the "say" lines of its script)
# and zrserver (it names its ports and waits). A "# client:" line adds client arguments;
# the check last-before reads the transcript up to the first line its A matches.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
fail=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/t/scripts" "$tmp/t/tests/play" "$tmp/bin"
cp "$root/scripts/play" "$tmp/t/scripts/play"
cat >"$tmp/bin/zrclient" <<'SH'
#!/usr/bin/env bash
echo "args: $*"
while [ $# -gt 0 ]; do [ "$1" = --script ] && script=$2; shift; done
sed -n 's/^say //p' "$script"
SH
cat >"$tmp/bin/zrserver" <<'SH'
#!/usr/bin/env bash
echo '{"tcp": 1, "http": 2}'
exec sleep 60
SH
chmod +x "$tmp/bin/zrclient" "$tmp/bin/zrserver"

rows=$'say row Long\nsay mark\nsay row Mile\nsay mark'
# header lines | script | exit code | text in the output ("" for none)
cases=(
  "# client: --local-time 10:15|say hello|0|"
  $'# client: --local-time 10:15\n# client: --quiet|say hello|0|'
  "# expect: /args: .* --local-time 10:15( .*)?/|say hello|1|lacks"
  "# check: last-before mark => /row .*/ => row Long|$rows|0|"
  "# check: last-before mark => /row .*/ => row Mile|$rows|1|the last \"/row .*/\" before \"mark\" is \"row Long\""
  "# check: last-before row Long => /row .*/ => row Long|$rows|1|before \"row Long\" is \"\""
  "# check: last-before nomark => /row .*/ => row Long|$rows|1|the transcript lacks \"nomark\""
)
for c in "${cases[@]}"; do
  IFS='|' read -r head script want text <<<"${c//$'\n'/$'\r'}"
  {
    echo "# a fixture"
    printf '%s\n' "${head//$'\r'/$'\n'}"
    printf '%s\n' "${script//$'\r'/$'\n'}"
  } >"$tmp/t/tests/play/s.play"
  out=$(bash "$tmp/t/scripts/play" --bin "$tmp/bin" s 2>&1)
  rc=$?
  # The client's arguments: every "# client:" word after the runner's own.
  case "$head" in
    *"# client: --local-time 10:15"*"--quiet"*) grep -q '^args: .* --local-time 10:15 --quiet$' <<<"$out" || rc=99 ;;
    *"# client: --local-time 10:15"*) grep -q '^args: .* --local-time 10:15$' <<<"$out" || rc=99 ;;
  esac
  if [ "$rc" -ne "$want" ] || { [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; }; then
    echo "FAIL: \"${head//$'\r'/; }\": exit $rc (want $want), output lacks \"$text\":"
    echo "$out"
    fail=1
  fi
done
[ "$fail" -eq 0 ] && echo "ok"
exit "$fail"
