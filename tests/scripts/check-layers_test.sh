#!/usr/bin/env bash
# The layering check passes on the tree and fails, naming the include, on a
# copy with a wrong include planted; the entry component and the composition
# root may include game headers; nothing includes the retired core/Common.h and
# only source files include the form catalogue; the game folders include only
# those before them; no function but the one door's returns a peer manager, and
# only the GUI manager casts forms; the local server names messages, and its
# world's parts include no other part.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
check="$root/scripts/check-layers"
fail=0

out=$("$check" "$root" 2>&1) || { echo "FAIL: the tree does not pass:"; echo "$out"; fail=1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
copy() {
  rm -rf "$tmp/t" && mkdir -p "$tmp/t"
  cp -r "$root/core" "$root/platform" "$tmp/t/"
  for d in "$root"/*/; do mkdir -p "$tmp/t/$(basename "$d")"; done
  mkdir -p "$tmp/t/tools" && cp -r "$root/tools/server" "$tmp/t/tools/"
}

# file | planted line | expected exit code
cases=(
  'core/zrProfile.cpp|#include "ui/zrGUIManager.h"|1'
  'core/zrSocketManager.h|#include <stable/zrHorseData.h>|1'
  'platform/engine/Engine.h|#include "core/Common.h"|1'
  'platform/engine/Engine.cpp|  #  include "startup/zrLoginManager.h"|1'
  'core/zrObjectManager.cpp|#include "ui/zrGUIManager.h"|0'
  'core/zrMain.cpp|#include "ui/zrGUIManager.h"|0'
  'core/zrProfile.cpp|#include "platform/engine/Engine.h"|0'
  'stable/zrNew.cpp|#include "core/Common.h"|1'
  'core/zrProfile.h|  #  include <core/Common.h>|1'
  'stable/zrNew.cpp|#include "core/CommonMessages.h"|0'
  'ui/zrNew.h|#include "ui/zrFormCatalogue.h"|1'
  'ui/zrNew.cpp|#include "ui/zrFormCatalogue.h"|0'
  'ui/zrNew.cpp|#include "stable/zrCharManager.h"|1'
  'race/zrNew.h|#include <events/zrTutorialManager.h>|1'
  'stable/zrNew.cpp|#include "tools/server/GameServer.h"|1'
  'events/zrNew.cpp|#include "stable/zrCharManager.h"|0'
  'core/zrObjectManagerForms.cpp|#include "events/zrFormTask.h"|0'
  'stable/zrNew.cpp|zrRaceManager* Race() {|1'
  'stable/zrNew.h|    static zrObjectManager* OM();|1'
  'stable/zrNew.cpp|inline zrGUIManager *zrFormNew::GUI() const {|1'
  'stable/zrNew.cpp|zrMapManager* Get_MapManager() {|0'
  'stable/zrNew.cpp|zrRaceManager* Race(int32_t iNo) {|0'
  'stable/zrNew.cpp|    auto* f = dynamic_cast<zrFormLineage*>(gui->Get_Form(8600));|1'
  'stable/zrNew.cpp|    auto* f = static_cast<const zrFormConfirm *>(p);|1'
  'ui/zrGUIManager.h|        if (auto* f = dynamic_cast<T*>(&*p)) return f;|0'
  'stable/zrNew.cpp|    auto* b = dynamic_cast<zrIFormBase*>(p);|0'
  'events/zrNew.cpp|    auto* r = dynamic_cast<zrLuckyReveal*>(gui->Get_Form(form));|1'
  'tools/server/TrialPart.cpp|    srv.onMessage(853, Reply::of({{.type = 854}}));|1'
  'app/zrNew.cpp|    auto* c = dynamic_cast<zrFormChat*>(gui->Get_Form(C::ZR_FORM_CHAT));|1'
  'bench/bench_new.cpp|    auto* c = gui->Get_Form<zrFormChat>();|0'
  'tools/server/TrialPart.cpp|    return {.type = 854, .da1 = 1};|1'
  'tools/server/TrialPart.cpp|    push(423, 0, text);|1'
  'tools/server/StableWorldSeeds.cpp|#include "tools/server/TrialPart.h"|0'
  'tools/server/TrialPart.cpp|    for (uint16_t type : {uint16_t(876), uint16_t(878)})|1'
  'tools/server/TrialPart.cpp|    srv.onMessage(C::ZRC_TRACE_LIST, Reply::of({{.type = C::ZRS_TRACE_LIST, .da1 = 166}}));|0'
  'tools/server/TrialPart.cpp|    // 853 -> 854 with two courses|0'
  'tools/server/TrialPart.h|#include "tools/server/TrialPart.h"|0'
  'tools/server/WorldCore.cpp|#include "tools/server/TrialPart.h"|1'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file line want <<<"$c"
  copy
  printf '%s\n' "$line" >>"$tmp/t/$file"
  out=$("$check" "$tmp/t" 2>/dev/null)
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $file + '$line': exit $got, want $want"; echo "$out"; fail=1
  elif [ "$want" = 1 ] && ! grep -qF "$file:" <<<"$out"; then
    echo "FAIL: $file + '$line': the offending include is not named:"; echo "$out"; fail=1
  fi
done
[ $fail -eq 0 ] && echo "check-layers: all cases pass"
exit $fail
