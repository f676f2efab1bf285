# The figures of bench/all as bars: gnuplot -e "figures='FILE.tsv'; output='FILE.png'" bench/plot.gnuplot
# FILE.tsv: panel, label, value, yardstick (tab separated), as bench/all writes it.
set terminal pngcairo size 1400,1300 font "sans,10"
set output output
set datafile separator "\t"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set boxwidth 0.9
set grid ytics
set key top left
set yrange [0:*]
set xtics noenhanced
set multiplot layout 3,3 title "Lumorra: bench/all" font ",13"

panel(p) = sprintf("< awk -F'\t' '$1 == \"%s\"' '%s'", p, figures)

set title "Cold start against a minimal SDL2 program (ratio)"
plot panel("startup") using 3:xtic(2) title "first frame", '' using 4 title "peak memory", \
     1.2 with lines dt 2 lw 2 lc "red" title "goal 1.2 (first frame)", \
     1.25 with lines dt 3 lw 2 lc "dark-red" title "goal 1.25 (memory)"

set title "Level list: 50 levels against 12 (ratio)"
plot panel("levels") using 3:xtic(2) title "50 / 12", 1.1 with lines dt 2 lw 2 lc "red" title "goal 1.1"

set title "Still window over 10 s (% of a core)"
set yrange [0:3]
plot panel("idle") using 3:xtic(2) title "whole process", '' using 4 title "frame thread", \
     2 with lines dt 2 lw 2 lc "red" title "goal 2%"
set yrange [0:*]

set title "Area painted per drawn frame (x the window)"
plot panel("painted") using 3:xtic(2) title "frames while measured (0: none drawn)", '' using 4 title "last frame drawn", \
     1.5 with lines dt 2 lw 2 lc "red" title "goal 1.5x"

set title "Web page left alone in Chromium (% of a core)"
plot panel("page") using 3:xtic(2) title "game page", '' using 4 title "a page that drew once"

set title "Frame thread while tapping, 20-word board (us)"
plot panel("frames") using 3:xtic(2) title "median", '' using 4 title "p99", \
     4000 with lines dt 2 lw 2 lc "red" title "goal p99 4 ms"

set title "Durable save against a bare write-fsync-rename (us)"
plot panel("save") using 3:xtic(2) title "durable save", '' using 4 title "bare write-fsync-rename"

set title "Save round trip: .NET's time over ours (ratio)"
plot panel("roundtrip") using 3:xtic(2) title ".NET / ours", 50 with lines dt 2 lw 2 lc "red" title "goal 50"

unset multiplot
