#!/bin/bash
# One balance round of the campaign: every map played with the hero idle for 5 minutes, played by
# the AI for 12 minutes, left standing at the front for 90 seconds and played by the stand-in for a
# person (seed 1) for 15 minutes, each run stopped at its outcome, four processes at a time; prints
# one line per map.
#   tools/soak/round.sh [build folder] [output folder] [maps...]
B=${1:-build}
O=${2:-$B/soak-round}
shift 2 2>/dev/null
MAPS=${*:-1 2 3 4 5 6 7 8 9}
mkdir -p "$O"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for m in $MAPS; do
  echo "$B/tools/soak/orvantis_soak $B/data 7500 $m --hero idle --stop-at-outcome > $O/idle-$m.txt"
  echo "$B/tools/soak/orvantis_soak $B/data 18000 $m --hero ai --stop-at-outcome > $O/ai-$m.txt"
  echo "$B/tools/soak/orvantis_soak $B/data 2250 $m --hero stand-at-front --stop-at-outcome > $O/front-$m.txt"
  echo "$B/tools/soak/orvantis_soak $B/data 22500 $m --hero human --seed 1 --stop-at-outcome > $O/human-$m.txt"
done | xargs -P 4 -I{} sh -c '{}'
champ() { grep -o "$2=[^ ]*" "$O/$1" | head -1 | cut -d= -f2; }
printf '%-5s %-10s | %-26s | %-18s | %-20s | %-23s | %-23s\n' map "idle 5 min" "ai: outcome at s (deaths)" \
  "front: death at s" "human: outcome at s" "lull idle/ai/frnt/hum" "dry idle/ai/frnt/hum"
for m in $MAPS; do
  nom=$(grep -o 'Cartes/[^ .]*' "$O/ai-$m.txt" | head -1 | cut -d/ -f2)
  printf '%-5s %-10s | %-7s %7s s (%s)        | %-18s | %-20s | %-23s | %s\n' "$nom" "$(champ idle-$m.txt outcome)" \
    "$(champ ai-$m.txt outcome)" "$(champ ai-$m.txt game_seconds)" "$(champ ai-$m.txt hero_deaths)" \
    "$(champ front-$m.txt first_hero_death) ($(champ front-$m.txt outcome))" \
    "$(champ human-$m.txt outcome) $(champ human-$m.txt game_seconds) s" \
    "$(champ idle-$m.txt longest_lull)/$(champ ai-$m.txt longest_lull)/$(champ front-$m.txt longest_lull)/$(champ human-$m.txt longest_lull)" \
    "$(champ idle-$m.txt dry_seconds)/$(champ ai-$m.txt dry_seconds)/$(champ front-$m.txt dry_seconds)/$(champ human-$m.txt dry_seconds)"
done
