#!/usr/bin/env bash
# Writes the seed inputs of the fuzz targets into OUTPUT/<target>/: small scenarios made by the
# project's generator (several sizes and seeds, LF and CR LF line ends) and a few malformed ones
# written here by hand. Crop seeds start with the two bytes that choose the edge and the tile
# count, or with a byte of 0x80 or more and the four that choose the tiles cut at the left, right,
# bottom and top edges; command line seeds with a line of arguments, "m" naming the scenario.
# Usage: make-seeds.sh OUTPUT SCENARIO_GEN
set -euo pipefail

output=$1
generator=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$output/summary" "$output/crop" "$output/cli"

# width height players slots settlers units seed line-end
generated=(
    "2 2 1 2 1 0 1 lf"
    "4 3 2 3 1 2 2 crlf"
    "5 4 3 4 2 1 3 lf"
    "3 6 2 2 1 1 4 crlf"
    "6 5 4 5 1 2 5 lf"
)
for row in "${generated[@]}"; do
    read -r width height players slots settlers units seed lineEnd <<<"$row"
    "$generator" --width "$width" --height "$height" --players "$players" --slots "$slots" \
        --settlers "$settlers" --units "$units" --seed "$seed" --line-end "$lineEnd" \
        "$work/gen-${width}x${height}-$lineEnd.txt"
done

# A 2 x 2 map with two teams, two players and a settler each, on which the malformed seeds vary
# one thing.
plots() {
    printf 'BeginPlot\n\tx=0,y=0\n\tTerrainType=TERRAIN_GRASS\n\tBeginUnit\n'
    printf '\t\tUnitType=UNIT_SETTLER, UnitOwner=0\n\tEndUnit\n\tTeamReveal=0,\nEndPlot\n'
    printf 'BeginPlot\n\tx=0,y=1\n\tPlotType=2\nEndPlot\n'
    printf 'BeginPlot\n\tx=1,y=0\n\tPlotType=1\nEndPlot\n'
    printf 'BeginPlot\n\tx=1,y=1\n\tTerrainType=TERRAIN_PLAINS\n\tBeginUnit\n'
    printf '\t\tUnitType=UNIT_SETTLER, UnitOwner=1\n\tEndUnit\nEndPlot\n'
}
teams() {
    printf 'BeginTeam\n\tTeamID=0\n\tContactWithTeam=1\nEndTeam\n'
    printf 'BeginTeam\n\tTeamID=1\n\tContactWithTeam=0\n\tAtWar=0\nEndTeam\n'
}
players() {
    printf 'BeginPlayer\n\tTeam=0\n\tCivType=CIVILIZATION_RUSSIA\n\tStartingX=0, StartingY=0\nEndPlayer\n'
    printf 'BeginPlayer\n\tTeam=1\n\tCivType=CIVILIZATION_EGYPT\n\tStartingX=1, StartingY=1\nEndPlayer\n'
}
header() {
    printf 'BeginMap\n\tgrid width=2\n\tgrid height=2\n\twrap X=1\n\tnum plots written=4\n'
    printf '\tnum signs written=1\nEndMap\n'
}
sign() {
    printf 'BeginSign\n\tplotX=1\n\tplotY=0\n\tplayerType=1\n\tcaption=Here\nEndSign\n'
}
small() {
    printf 'Version=11\nBeginGame\n\tEra=ERA_ANCIENT\nEndGame\n'
    teams
    players
    header
    printf '### Plot Info ###\n'
    plots
    sign
}

small >"$work/small-lf.txt"
small | sed 's/$/\r/' >"$work/small-crlf.txt"
small | sed '/^EndPlot$/{x;s/^/x/;/^xxxx$/{x;d};x}' >"$work/unterminated-last-plot.txt"
small | head -n -1 >"$work/unterminated-sign.txt"
small | sed '0,/^EndTeam$/{/^EndTeam$/d}' >"$work/unterminated-team.txt"
small | sed '0,/^\tPlotType=2$/{s/^\tPlotType=2$/\tPlotType=2\nEndTeam/}' >"$work/end-team-in-plot.txt"
small | sed '0,/^\tCivType=CIVILIZATION_RUSSIA$/{s/$/\nBeginUnit\nEndUnit/}' >"$work/unit-in-player.txt"
small | sed '0,/^\tTeamID=1$/{s/$/\nBeginPlayer\nEndPlayer/}' >"$work/player-in-team.txt"
small | sed 's/^\twrap X=1$/\twrap X=1 EndTeam/' >"$work/end-team-on-wrap-line.txt"
small | sed 's/^\tTeamReveal=0,$/\tTeamReveal=0, EndUnit/' >"$work/end-unit-on-reveal-line.txt"
small | sed 's/^\tx=0,y=1$/BeginPlot x=0,y=1/' >"$work/marker-on-coordinate-line.txt"
small | sed 's/^### Plot Info ###$/BeginMap\n\tgrid width=2/' >"$work/second-map-header.txt"
small | sed 's/^\t\tUnitType=UNIT_SETTLER, UnitOwner=1$/\t\tUnitType=gridwUnitType=idth=5, UnitOwner=1/' \
    >"$work/key-made-by-removal.txt"
# Lines that hold keys the game does not read: a team and a start on one line, a start over two
# lines, a sign's player beside its row; the game's blanks where a TAB usually stands.
small | sed 's/^\tTeam=0$/\tTeam=0, StartingX=1, StartingY=1/' >"$work/team-and-start-on-one-line.txt"
small | sed 's/^\tStartingX=1, StartingY=1$/\tStartingX=1\n\tStartingY=1/' >"$work/start-over-two-lines.txt"
small | sed 's/^\tplotY=0$/\tplotY=0, playerType=0/' >"$work/sign-player-beside-its-row.txt"
small | sed 's/^\t/\x0b/' >"$work/vertical-tabs.txt"
# Counts that do not follow the blocks: one plot block fewer, a sign past its count.
small | sed 's/num plots written=4/num plots written=3/; s/num signs written=1/num signs written=0/' \
    >"$work/counts-below-the-blocks.txt"

argument_lines=(
    "summary m"
    "summary --json m"
    "crop --edge left --tiles 1 m"
    "crop --json --edge=bottom --tiles=1 m"
    "crop --edge top --tiles 0 -- m"
    "crop --edge right --tiles x m"
    "crop --edge top --tiles 1 --keep-wrap --keep-starts m"
    "preview --json --left 1 --keep-starts m"
    "--help"
)
index=0
for scenario in "$work"/*.txt; do
    name=$(basename "$scenario" .txt)
    cp "$scenario" "$output/summary/$name"
    for edge in 0 1 2 3; do
        { printf "\\x0$edge\\x02"; cat "$scenario"; } >"$output/crop/$name-edge$edge"
    done
    # Boxes that cut nothing, one plot off the left and the bottom, one plot off every edge.
    for box in "nothing \\x01\\x01\\x01\\x01" "corner \\x02\\x01\\x02\\x01" "ring \\x02\\x02\\x02\\x02"; do
        read -r label counts <<<"$box"
        { printf "\\x80$counts"; cat "$scenario"; } >"$output/crop/$name-box-$label"
    done
    line=${argument_lines[$((index % ${#argument_lines[@]}))]}
    { printf '%s\n' "$line"; cat "$scenario"; } >"$output/cli/$name"
    index=$((index + 1))
done
