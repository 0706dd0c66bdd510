#!/usr/bin/env bash
# Writes the sample scenarios of samples/Maps: three maps made by scenario-gen and one small
# map written here by hand, whose description is Russian text in Windows-1251 bytes.
# Usage: bash scripts/make-samples.sh [BUILD_DIR]   (default build/release)
set -euo pipefail

cd "$(dirname "$0")/.."
build_dir="${1:-build/release}"
maps=samples/Maps
mkdir -p "$maps"

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build_dir" --target scenario-gen -j2
gen="$build_dir/tools/scenario_gen/scenario-gen"

"$gen" --width 12 --height 12 --players 2 --seed 12 "$maps/Duel_12x12.CivBeyondSwordWBSave"
"$gen" --width 20 --height 12 --players 4 --seed 20 "$maps/Small_20x12.CivBeyondSwordWBSave"
"$gen" --width 40 --height 24 --players 6 --settlers 2 --seed 40 --line-end crlf \
    "$maps/Continents_40x24.CivBeyondSwordWBSave"

# One plot block: x, y, terrain, plot type, then any further lines of the block.
plot() {
    local x=$1 y=$2 terrain=$3 type=$4
    shift 4
    printf 'BeginPlot\n\tx=%s,y=%s\n\tTerrainType=%s\n\tPlotType=%s\n' "$x" "$y" "$terrain" "$type"
    local line
    for line in "$@"; do
        printf '%s\n' "$line"
    done
    printf 'EndPlot\n'
}

# A unit block: type, owner, AI type.
unit() {
    printf '\tBeginUnit\n\t\tUnitType=%s, UnitOwner=%s\n\t\tDamage=0\n\t\tLevel=1, Experience=0\n' \
        "$1" "$2"
    printf '\t\tFacingDirection=4\n\t\tUnitAIType=%s\n\tEndUnit' "$3"
}

# A 5 x 4 island for two players: player 0 starts at x=1, y=1, player 1 at x=3, y=2.
hand_written() {
    cat <<'HEAD'
Version=11
BeginGame
	Era=ERA_ANCIENT
	Speed=GAMESPEED_NORMAL
	Calendar=CALENDAR_DEFAULT
	Option=GAMEOPTION_LEAD_ANY_CIV
	Option=GAMEOPTION_NO_EVENTS
	Victory=VICTORY_TIME
	Victory=VICTORY_CONQUEST
	Victory=VICTORY_CULTURAL
	GameTurn=0
	MaxTurns=500
	MaxCityElimination=0
	NumAdvancedStartPoints=600
	TargetScore=0
	StartYear=-4000
HEAD
    # "Остров для двоих: маленькая карта с русским описанием" in Windows-1251.
    printf '\tDescription='
    printf '\xce\xf1\xf2\xf0\xee\xe2 \xe4\xeb\xff \xe4\xe2\xee\xe8\xf5: '
    printf '\xec\xe0\xeb\xe5\xed\xfc\xea\xe0\xff \xea\xe0\xf0\xf2\xe0 '
    printf '\xf1 \xf0\xf3\xf1\xf1\xea\xe8\xec \xee\xef\xe8\xf1\xe0\xed\xe8\xe5\xec\n'
    cat <<'PLAYERS'
	ModPath=
EndGame
BeginTeam
	TeamID=0
	Tech=TECH_FISHING
	ContactWithTeam=0
	ContactWithTeam=1
	RevealMap=0
EndTeam
BeginTeam
	TeamID=1
	Tech=TECH_HUNTING
	ContactWithTeam=0
	ContactWithTeam=1
	RevealMap=0
EndTeam
BeginPlayer
	Team=0
	LeaderType=LEADER_PETER
	CivType=CIVILIZATION_RUSSIA
	Color=PLAYERCOLOR_DARK_RED
	ArtStyle=ARTSTYLE_EUROPEAN
	PlayableCiv=1
	StartingX=1, StartingY=1
	Handicap=HANDICAP_NOBLE
EndPlayer
BeginPlayer
	Team=1
	LeaderType=LEADER_VICTORIA
	CivType=CIVILIZATION_ENGLAND
	Color=PLAYERCOLOR_DARK_BLUE
	ArtStyle=ARTSTYLE_EUROPEAN
	PlayableCiv=1
	StartingX=3, StartingY=2
	Handicap=HANDICAP_NOBLE
EndPlayer
BeginMap
	grid width=5
	grid height=4
	top latitude=60
	bottom latitude=-60
	wrap X=1
	wrap Y=0
	world size=WORLDSIZE_DUEL
	climate=CLIMATE_TEMPERATE
	sealevel=SEALEVEL_MEDIUM
	num plots written=20
	num signs written=0
	Randomize Resources=false
EndMap

### Plot Info ###
PLAYERS
    local x y
    for x in 0 1 2 3 4; do
        for y in 0 1 2 3; do
            if [ "$x" = 1 ] && [ "$y" = 1 ]; then
                plot 1 1 TERRAIN_GRASS 2 "$(unit UNIT_WARRIOR 0 UNITAI_ATTACK)" \
                    "$(unit UNIT_SETTLER 0 UNITAI_SETTLE)" $'\tTeamReveal=0,'
            elif [ "$x" = 3 ] && [ "$y" = 2 ]; then
                plot 3 2 TERRAIN_PLAINS 2 "$(unit UNIT_SETTLER 1 UNITAI_SETTLE)" $'\tTeamReveal=1,'
            elif [ "$x" = 0 ] || [ "$x" = 4 ] || [ "$y" = 0 ] || [ "$y" = 3 ]; then
                plot "$x" "$y" TERRAIN_COAST 3
            else
                plot "$x" "$y" TERRAIN_GRASS 1
            fi
        done
    done
}

# The game on Windows ends its lines with CR LF.
hand_written | sed 's/$/\r/' >"$maps/Russian_5x4.CivBeyondSwordWBSave"
ls -l "$maps"
