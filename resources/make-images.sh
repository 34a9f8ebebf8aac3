#!/usr/bin/env bash
# Regenerates the program's pictures in resources/images from plain
# ImageMagick drawing commands. Run it from anywhere:
#   resources/make-images.sh
# Needs ImageMagick 6 (`convert`). The output is deterministic, so
# re-running it without edits leaves the PNG files unchanged.
#
# Toolbar icons are drawn once on a 64 x 64 canvas, where one pixel of the
# final 16 x 16 icon is a 4 x 4 block. Straight edges placed on that 4-pixel
# grid stay sharp after the box-filter reduction to 16 x 16 (and 32 x 32 for
# the @2x copy); curves come out smoothly anti-aliased.
set -euo pipefail

cd "$(dirname "$0")/images"

# Strip dates and other chunks that would change on every run.
# shellcheck disable=SC2054  # the commas belong to one ImageMagick option
readonly PNG_OPTS=(-define png:exclude-chunks=date,time -strip -depth 8)

# The splash's two pictures are made as 8-bit PNGs, then kept as 8-bit
# bitmaps, run-length encoded, of the same pixels: the first window reads them
# with a few lines of Qt's own code, where a PNG takes the PNG library and
# zlib (a sixth of the start's work before its first paint).
readonly SPLASH_OPTS=(-type Palette -compress None)

# Palette shared by the icons.
readonly INK='#2b2b2b'        # outlines
readonly LEATHER='#9a4e1c'    # ball
readonly LEATHER_DARK='#5e2c0c'
readonly GOLD='#f0b82a'
readonly GOLD_DARK='#9c6a08'
readonly BLUE='#2f6fc4'
readonly RED='#d2352b'
readonly GREEN='#3f9b3a'
readonly PAPER='#fbfbf6'
readonly LINE='#9aa3ad'

# icon NUMBER DRAW... : draws on the 64 x 64 master and writes
# iconNUMBER.png (16 x 16) and iconNUMBER@2x.png (32 x 32).
icon() {
    local number=$1
    shift
    convert -size 64x64 xc:none "$@" \
        \( +clone -filter box -resize 32x32 "${PNG_OPTS[@]}" -write "icon${number}@2x.png" +delete \) \
        -filter box -resize 16x16 "${PNG_OPTS[@]}" "icon${number}.png"
}

# The ball, centred on 0,0 and lying along the x axis; callers translate,
# rotate and scale it. Leather body, white end stripes, white laces.
ball_draw() {
    cat <<EOF
fill ${LEATHER} stroke ${LEATHER_DARK} stroke-width 3
ellipse 0,0 28,16 0,360
fill white stroke none
polygon -20,-11 -15,-14 -15,14 -20,11
polygon 20,-11 15,-14 15,14 20,11
fill none stroke white stroke-width 5 stroke-linecap round
line -9,0 9,0
stroke-width 4
line -6,-6 -6,6
line 0,-6 0,6
line 6,-6 6,6
EOF
}

# 1: the program's own icon, a ball.
icon 1 -draw "translate 32,32 rotate -40 scale 1.05,1.1 $(ball_draw)"

# 2: Over-All Statistics, a table with a heading row.
icon 2 -draw "
    fill ${INK} stroke none rectangle 0,4 63,59
    fill ${PAPER} rectangle 4,8 59,55
    fill ${BLUE} rectangle 4,8 59,19
    fill ${LINE}
    rectangle 4,28 59,31
    rectangle 4,40 59,43
    rectangle 20,20 23,55
    rectangle 40,20 43,55
    fill white
    rectangle 8,12 15,15
    rectangle 28,12 35,15
    rectangle 48,12 55,15"

# 3: Team Records, a trophy cup.
icon 3 -draw "
    stroke ${GOLD_DARK} stroke-width 4 fill none
    path 'M 16,12 C 0,12 0,34 20,34'
    path 'M 48,12 C 64,12 64,34 44,34'
    fill ${GOLD} stroke ${GOLD_DARK} stroke-width 3
    path 'M 12,4 L 52,4 L 52,14 C 52,32 42,40 32,40 C 22,40 12,32 12,14 Z'
    fill ${GOLD_DARK} stroke none
    rectangle 28,40 35,47
    fill ${GOLD} stroke ${GOLD_DARK} stroke-width 3
    rectangle 18,48 45,54
    fill ${GOLD_DARK} stroke none
    rectangle 12,56 51,62
    fill '#fff6c8' stroke none
    path 'M 20,10 L 26,10 L 26,24 C 26,28 24,30 22,28 C 20,24 20,18 20,10 Z'"

# 4: Match upcoming games, a calendar page.
icon 4 -draw "
    fill ${INK} stroke none rectangle 0,8 63,63
    fill ${PAPER} rectangle 4,12 59,59
    fill ${RED} rectangle 4,12 59,23
    fill ${INK}
    rectangle 12,0 19,15
    rectangle 44,0 51,15
    fill ${LINE}
    rectangle 8,28 15,35  rectangle 20,28 27,35 rectangle 32,28 39,35 rectangle 44,28 51,35
    rectangle 8,40 15,47  rectangle 20,40 27,47 rectangle 44,40 51,47
    rectangle 8,52 15,55  rectangle 20,52 27,55 rectangle 32,52 39,55
    fill ${GREEN} rectangle 32,40 39,47"

# 5: Match a single game, a blue V against a red S.
icon 5 -draw "
    fill ${BLUE} stroke none
    polygon 2,12 11,12 17,38 23,12 32,12 21,52 13,52
    fill ${RED}
    rectangle 40,12 59,19
    rectangle 36,16 43,27
    rectangle 40,28 55,35
    rectangle 52,32 59,47
    rectangle 36,44 55,51
    rectangle 52,20 59,23
    rectangle 36,40 43,43"

# 6: Single Team Statistics, a bar chart with one team's bar picked out.
icon 6 -draw "
    fill ${INK} stroke none
    rectangle 0,0 3,63
    rectangle 0,60 63,63
    fill '#c9cfd6'
    rectangle 12,32 23,59
    rectangle 44,20 55,59
    fill ${LINE}
    rectangle 16,32 23,59
    rectangle 48,20 55,59
    fill ${BLUE}
    rectangle 28,4 39,59
    fill '#7fb0ee'
    rectangle 28,4 31,59"

# 7: Enter Last games Statistics, a pencil on a form.
icon 7 -draw "
    fill ${INK} stroke none rectangle 0,0 47,63
    fill ${PAPER} rectangle 4,4 43,59
    fill ${LINE}
    rectangle 8,12 39,15
    rectangle 8,24 39,27
    rectangle 8,36 27,39
    rectangle 8,48 19,51
    push graphic-context
      translate 38,38 rotate -45
      fill '#f2c230' stroke ${INK} stroke-width 3
      rectangle -16,-7 16,7
      fill '#e98c9a' rectangle 16,-7 24,7
      fill '#bcbcbc' rectangle 12,-7 16,7
      fill '#f1d3a4' polygon -16,-7 -30,0 -16,7
      fill ${INK} stroke none polygon -24,-3 -31,0 -24,3
    pop graphic-context"

# Main window background, 629 x 30: a field strip seen from above with the
# goal line near the right end. The window prints the yard numbers over the
# right two thirds, centred on x = 251, 335, 419, 503 and 587, so the
# ten-yard lines sit under those centres and stop short of the top band.
background_draw() {
    local x
    # End zone beyond the goal line, with diagonal stripes; the field
    # stripes drawn next cover what spills to the left of the goal line.
    echo "fill '#2f6e2a' rectangle 586,0 628,29"
    for ((x = 562; x < 629; x += 12)); do
        echo "fill '#367a31' polygon $x,0 $((x + 6)),0 $((x + 32)),26 $((x + 26)),26"
    done
    # Mowing stripes, one per five yards (42 pixels), aligned to the lines.
    for ((x = -1; x < 587; x += 42)); do
        if (( (x + 1) % 84 == 0 )); then
            echo "fill '#3d8a35' rectangle $x,0 $((x + 41)),29"
        else
            echo "fill '#469a3d' rectangle $x,0 $((x + 41)),29"
        fi
    done
    # Sideline along the bottom.
    echo "fill white rectangle 0,26 628,27"
    echo "fill '#2a5f26' rectangle 0,28 628,29"
    # One-yard ticks along the sideline (a yard is 8.4 pixels).
    local yard
    for ((yard = 1; yard < 70; yard++)); do
        (( yard % 5 == 0 )) && continue
        x=$(( (84 * yard + 5) / 10 - 1 ))
        echo "fill '#e8f2e6' rectangle $x,24 $x,25"
    done
    # Five-yard lines (thin) and ten-yard lines (thicker), kept below the
    # band where the numbers go.
    for ((x = 41; x < 587; x += 84)); do
        echo "fill '#eef6ec' rectangle $x,19 $x,25"
    done
    for ((x = -1; x < 587; x += 84)); do
        echo "fill white rectangle $((x - 1)),19 $((x + 1)),25"
    done
    # Goal line.
    echo "fill white rectangle 586,19 589,27"
}

convert -size 629x30 xc:'#469a3d' -stroke none -draw "$(background_draw)" \
    "${PNG_OPTS[@]}" background.png

# About box picture button, 48 x 48: the ball over a round patch of field.
# Drawn at four times the size and reduced for smooth edges.
convert -size 192x192 xc:none -draw "
    fill '#469a3d' stroke '#2a5f26' stroke-width 6
    circle 96,96 96,8
    fill none stroke '#eef6ec' stroke-width 5
    line 40,32 40,160
    line 96,12 96,180
    line 152,32 152,160
    push graphic-context
      translate 100,104 scale 2.9,2.9
      fill '#1e4a1b' stroke none fill-opacity 0.35
      ellipse 2,14 26,7 0,360
    pop graphic-context
    push graphic-context
      translate 96,94 rotate -30 scale 2.8,2.8
      $(ball_draw)
    pop graphic-context" \
    -resize 48x48 "${PNG_OPTS[@]}" about.png

# Splash picture, 333 x 220: the field seen from the stands, looking at the
# far goal. Ground points are projected with a simple pinhole camera: a
# point x yards to the side and z yards ahead lands at
#   (166 + F * x / z, HORIZON + F * H / z).
splash_draw() {
    awk -v seed=7 '
    function px(x, z) { return sprintf("%.1f", 166 + F * x / z) }
    function py(z)    { return sprintf("%.1f", HORIZON + F * H / z) }
    function quad(x0, x1, z0, z1, colour) {
        printf "fill %s polygon %s,%s %s,%s %s,%s %s,%s\n", colour,
            px(x0, z0), py(z0), px(x1, z0), py(z0), px(x1, z1), py(z1), px(x0, z1), py(z1)
    }
    # Small exact random generator (products stay below 2^53), so every
    # awk gives the same crowd.
    function rnd() { seed = (seed * 16807) % 2147483647; return seed / 2147483647 }
    BEGIN {
        HORIZON = 60; F = 160; H = 8; NEAR = 8; GOAL = 35; ENDLINE = 45; HALF = 26.65
        printf "stroke none\n"
        # Stands behind the end zone: tiers of seats with a crowd on them.
        printf "fill \"#59606b\" rectangle 0,38 332,%s\n", py(ENDLINE)
        for (row = 0; row < 9; row++) {
            y = 42 + row * 5
            printf "fill \"%s\" rectangle 0,%d 332,%d\n", (row % 2 ? "#6c7480" : "#7b8390"), y, y + 3
            for (x = 2 + (row % 2) * 2; x < 332; x += 4) {
                r = rnd()
                colour = r < 0.25 ? "#d2352b" : r < 0.5 ? "#2f6fc4" : r < 0.65 ? "#f0b82a" : r < 0.8 ? "#f4f4f4" : "#3b3f46"
                printf "fill \"%s\" rectangle %d,%d %d,%d\n", colour, x, y, x + 1, y + 1
            }
        }
        printf "fill \"#3b3f46\" rectangle 0,35 332,38\n"
        # Padding wall along the end line.
        printf "fill \"#1f5a2c\" rectangle 0,%d 332,%s\n", py(ENDLINE) - 6, py(ENDLINE)
        # Grass beyond the sidelines, then the field in five-yard stripes.
        printf "fill \"#3d8a35\" rectangle 0,%s 332,219\n", py(ENDLINE)
        for (z = GOAL - 5; z > 0; z -= 5)
            quad(-HALF, HALF, (z < NEAR ? 1 : z), z + 5, (int((GOAL - z) / 5) % 2 ? "\"#4ea845\"" : "\"#40953a\""))
        quad(-HALF, HALF, GOAL, ENDLINE, "\"#2f6e2a\"")
        # Sidelines and end line.
        printf "fill white\n"
        quad(-HALF - 0.6, -HALF, 1, ENDLINE, "white")
        quad(HALF, HALF + 0.6, 1, ENDLINE, "white")
        quad(-HALF, HALF, ENDLINE - 0.3, ENDLINE, "white")
        # Yard lines every five yards; the goal line is wider.
        for (z = GOAL - 5; z >= NEAR; z -= 5)
            quad(-HALF, HALF, z, z + 0.25, "\"#f2f7f0\"")
        quad(-HALF, HALF, GOAL, GOAL + 0.5, "white")
        # Hash marks, one per yard, on both inbound lines.
        for (z = 1; z < GOAL; z++) {
            quad(-3.6, -2.6, z, z + 0.12, "\"#e8f2e6\"")
            quad(2.6, 3.6, z, z + 0.12, "\"#e8f2e6\"")
        }
        # The goal posts on the end line: a gooseneck, two uprights, a crossbar.
        base = py(ENDLINE); ground = base + 0
        s = F / ENDLINE          # pixels per yard at the end line
        cx = 166; bar = base - 3.33 * s * 1.4; top = base - 10 * s * 1.4
        half = 3.08 * s * 1.4
        printf "fill \"#00000040\" polygon %d,%s %d,%s %d,%s %d,%s\n", cx - 1, base, cx + 2, base, cx + 30, base + 6, cx + 26, base + 6
        printf "fill \"#e8b81c\" stroke \"#8f6a08\" stroke-width 1\n"
        printf "rectangle %.1f,%.1f %.1f,%.1f\n", cx - 1.5, bar, cx + 1.5, base
        printf "rectangle %.1f,%.1f %.1f,%.1f\n", cx - half, bar - 1.5, cx + half, bar + 1.5
        printf "rectangle %.1f,%.1f %.1f,%.1f\n", cx - half - 1.5, top, cx - half + 1.5, bar
        printf "rectangle %.1f,%.1f %.1f,%.1f\n", cx + half - 1.5, top, cx + half + 1.5, bar
        printf "stroke none\n"
        # Light towers at both ends of the stands.
        for (i = 0; i < 2; i++) {
            lx = i ? 300 : 22
            printf "fill \"#3b3f46\" rectangle %d,8 %d,38\n", lx - 1, lx + 1
            printf "fill \"#3b3f46\" rectangle %d,2 %d,12\n", lx - 12, lx + 12
            for (k = 0; k < 4; k++) {
                printf "fill \"#fff7c2\" rectangle %d,3 %d,6\n", lx - 11 + k * 6, lx - 8 + k * 6
                printf "fill \"#fff7c2\" rectangle %d,8 %d,11\n", lx - 11 + k * 6, lx - 8 + k * 6
            }
        }
    }'
}

convert -size 333x40 gradient:'#4a8fd8'-'#cfe7fb' -background '#3d8a35' -extent 333x220 \
    -draw "
    fill '#ffffffd0' stroke none
    ellipse 92,16 16,6 0,360 ellipse 106,12 12,7 0,360 ellipse 118,17 14,5 0,360
    ellipse 226,22 14,5 0,360 ellipse 238,18 10,6 0,360 ellipse 250,22 12,4 0,360
    $(splash_draw)
    push graphic-context
      translate 246,196 scale 2.2,2.2
      fill '#1e4a1b' stroke none fill-opacity 0.4
      ellipse 0,7 24,5 0,360
    pop graphic-context
    push graphic-context
      translate 246,184 rotate -12 scale 1.9,1.55
      $(ball_draw)
    pop graphic-context
" \
    "${PNG_OPTS[@]}" PNG8:- | convert - "${SPLASH_OPTS[@]}" BMP3:splash.bmp

# ---------------------------------------------------------------------------
# The splash's title strip: the program's name and a byline on the splash's
# grey, as a picture so that the splash needs no fonts to appear.
# ---------------------------------------------------------------------------
convert -size 333x73 xc:'#C0C0C0' \
    -font DejaVu-Sans-Bold -pointsize 18 -fill black -gravity north -annotate +0+10 'FOOTBALL TOLVANE' \
    -font DejaVu-Sans -pointsize 11 -annotate +0+42 'Season records and game predictions' \
    "${PNG_OPTS[@]}" PNG8:- | convert - "${SPLASH_OPTS[@]}" BMP3:splash-title.bmp
