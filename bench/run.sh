#!/usr/bin/env bash
# Benchmarks the console converter against other converters and against the
# floor of its own chain (FreeImage decoding alone), printing medians of wall
# time, CPU time and peak memory.
#   bench/run.sh [runs] [job]
# runs: runs of each command (default 5); job: "all" (default), "plain" for
# the plain 24-megapixel conversion alone, or "geometry" for it and the
# stage-heavy job, against ImageMagick, GraphicsMagick (and netpbm).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
job=${2:-all}
case $job in all | plain | geometry) ;; *) echo "job: all, plain or geometry" >&2; exit 2 ;; esac
work=bench/work
mkdir -p "$work"

packages=(g++ cmake make pkg-config libfreeimage-dev libdevil-dev libjpeg62-turbo-dev libcairo2-dev libpango1.0-dev
          libfontconfig-dev fonts-liberation2 imagemagick graphicsmagick
          netpbm libjpeg-turbo-progs time bc)
scripts/install-packages.sh "${packages[@]}"

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench -j2 >/dev/null
zorvane=$PWD/build-bench/zorvane
g++ -O2 -std=c++17 bench/floor.cpp -o "$work/floor" -lfreeimage -lIL
gcc -O2 bench/hello.c -o "$work/hello"
# The same line from a program that loads the converter's own libraries but no window toolkit.
gcc -O2 bench/hello.c -o "$work/hello-core" -Wl,--no-as-needed -lfreeimage -ljpeg -lpthread

# Test pictures: a 24-megapixel and a 1-megapixel photo made from a sample,
# and the first coded progressively and with arithmetic coding.
if [ ! -f "$work/photo24a.jpg" ]; then
  convert samples/landscape.jpg -auto-orient -resize '6000x4000!' -quality 92 "$work/photo24.jpg"
  convert samples/landscape.jpg -auto-orient -resize '1224x816!' -quality 92 "$work/photo1.jpg"
  djpeg -dct int -pnm "$work/photo24.jpg" > "$work/photo24.ppm"
  jpegtran -progressive "$work/photo24.jpg" > "$work/photo24p.jpg"
  jpegtran -arithmetic "$work/photo24.jpg" > "$work/photo24a.jpg"
fi

median() { sort -g | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# Wall seconds, CPU seconds (user and system, children included) and peak
# kilobytes of one run of a shell command.
run_once() {
  local start end peak user system
  start=$(date +%s%N)
  /usr/bin/time -f '%M %U %S' -o "$work/time.txt" sh -c "$1" >/dev/null 2>&1
  end=$(date +%s%N)
  read -r peak user system < <(tail -n 1 "$work/time.txt")
  echo "$(echo "($end - $start) / 1000000000" | bc -l) $(echo "$user + $system" | bc -l) $peak"
}

# Median wall seconds and peak kilobytes of a shell command over the runs.
measure() {
  local command=$1 times=() peaks=() wall cpu peak
  for ((i = 0; i < runs; i++)); do
    read -r wall cpu peak < <(run_once "$command")
    times+=("$wall")
    peaks+=("$peak")
  done
  echo "$(printf '%s\n' "${times[@]}" | median) $(printf '%s\n' "${peaks[@]}" | median)"
}

# Runs the commands in turn, one round after another, so that they share
# the machine's load alike. For command i it sets wall[i] and cpu[i] (median
# seconds, cpu being user + system), peak[i] (median megabytes) and load[i]
# (the lowest and highest 1-minute load average at the starts of its runs).
compare() {
  local n=$# i r w c p walls=() peaks=() cpus=() loads=()
  local commands=("$@")
  for ((r = 0; r < runs; r++)); do
    for ((i = 0; i < n; i++)); do
      loads[i]+="$(cut -d' ' -f1 /proc/loadavg) "
      read -r w c p < <(run_once "${commands[i]}")
      walls[i]+="$w " cpus[i]+="$c " peaks[i]+="$(echo "$p / 1024" | bc -l) "
    done
  done
  wall=() cpu=() peak=() load=()
  for ((i = 0; i < n; i++)); do
    wall[i]=$(printf '%s\n' ${walls[i]} | median)
    cpu[i]=$(printf '%s\n' ${cpus[i]} | median)
    peak[i]=$(printf '%s\n' ${peaks[i]} | median)
    load[i]="$(printf '%s\n' ${loads[i]} | sort -g | head -n 1)-$(printf '%s\n' ${loads[i]} | sort -g | tail -n 1)"
  done
}

compared_header() {
  printf '%-34s %9s %10s %9s %11s %11s\n' "command" "wall (s)" "peak (MB)" "cpu (s)" "cores busy" "load"
}

# One row of compare's figures: the label, then command i's.
compared_row() {
  printf '%-34s %9.3f %10.0f %9.3f %11.2f %11s\n' "$1" "${wall[$2]}" "${peak[$2]}" "${cpu[$2]}" \
    "$(echo "${cpu[$2]} / ${wall[$2]}" | bc -l)" "${load[$2]}"
}

ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }

out=$work/out
mkdir -p "$out"
row() { printf '%-34s %10.3f %12.0f\n' "$1" "$2" "$(echo "$3 / 1024" | bc -l)"; }

# The plain conversion, what most runs are, against the other converters.
# The floor is FreeImage's decoding alone; DevIL encoding the same pixels
# alone is the writer zorvane's PCX encoding replaced, and its file is the
# one zorvane's must equal but for the resolution (bytes 12 to 15, which
# DevIL leaves at 0). The first convert on a PATH may be a wrapper of its
# own, so ImageMagick is called by its full name.
plain_conversion() {
  echo "24-megapixel JPEG to 24-bit PCX, $runs rounds, medians"
  compared_header
  compare "$zorvane -q -i $PWD/$work/photo24.jpg -o $PWD/$out" "/usr/bin/convert $work/photo24.jpg $out/im.pcx" \
    "gm convert $work/photo24.jpg $out/gm.pcx" \
    "djpeg -dct int -pnm $work/photo24.jpg | ppmtopcx -24bit > $out/netpbm.pcx" \
    "$work/floor decode $work/photo24.jpg" "$work/floor encode $work/photo24.ppm $out/devil.pcx"
  compared_row "zorvane" 0
  compared_row "ImageMagick convert" 1
  compared_row "GraphicsMagick gm convert" 2
  compared_row "netpbm djpeg | ppmtopcx" 3
  compared_row "floor: FreeImage decode (process)" 4
  compared_row "DevIL encode alone (process)" 5
  local fastest=${wall[1]} k
  for k in 2 3; do fastest=$(echo "if (${wall[k]} < $fastest) ${wall[k]} else $fastest" | bc -l); done
  echo "zorvane / fastest other converter, wall: $(ratio "${wall[0]}" "$fastest") (goal: at most 0.90)"
  echo "zorvane / GraphicsMagick: wall $(ratio "${wall[0]}" "${wall[2]}"), cpu $(ratio "${cpu[0]}" "${cpu[2]}")"
  echo "zorvane / ImageMagick: peak memory $(ratio "${peak[0]}" "${peak[1]}") (goal: at most 1.00)," \
    "cpu $(ratio "${cpu[0]}" "${cpu[1]}")"
  if cmp -s -n 12 "$out/photo24.pcx" "$out/devil.pcx" && cmp -s -i 16 "$out/photo24.pcx" "$out/devil.pcx"; then
    echo "zorvane's file equals DevIL's but for the resolution: yes"
  else
    echo "zorvane's file equals DevIL's but for the resolution: NO"
  fi
  echo
}

# The same stage-heavy job for each: an advanced rotation by 30 degrees about
# the centre (size kept, corners mirrored), a resize to 50 percent with the
# Lanczos filter, and a colour correction. GraphicsMagick has no rotation
# that keeps the size, so its rotation grows the canvas.
stage_heavy() {
  echo "24-megapixel JPEG, rotate 30 + resize 50% (Lanczos) + colour correction, $runs rounds, medians"
  compared_header
  compare "$zorvane -q -i $PWD/$work/photo24.jpg -o $PWD/$out --filename-mask=stages.%ext% \
    --rotation=30 --rotation-type=advanced --width=50 --width-unit=percent --height=50 --height-unit=percent \
    --resize-algorithm=lanczos --brightness=10 --contrast=10 --gamma=1.2" \
    "/usr/bin/convert $work/photo24.jpg -virtual-pixel mirror -distort SRT -30 \
    -filter Lanczos -resize 50% -brightness-contrast 10x10 -gamma 1.2 $out/im-stages.pcx" \
    "gm convert $work/photo24.jpg -rotate -30 -filter Lanczos -resize 50% \
    -modulate 110 -contrast -gamma 1.2 $out/gm-stages.pcx"
  compared_row "zorvane" 0
  compared_row "ImageMagick convert" 1
  compared_row "GraphicsMagick gm convert" 2
  echo "zorvane / ImageMagick: wall $(ratio "${wall[0]}" "${wall[1]}") (goal: at most 0.30)," \
    "peak memory $(ratio "${peak[0]}" "${peak[1]}") (goal: at most 0.75)," \
    "cpu $(ratio "${cpu[0]}" "${cpu[1]}"); zorvane's cores busy: $(ratio "${cpu[0]}" "${wall[0]}") (goal: over 1.5)"
  echo "zorvane / GraphicsMagick: wall $(ratio "${wall[0]}" "${wall[2]}"), peak memory $(ratio "${peak[0]}" "${peak[2]}")"
  echo
}

# Other work on the machine lengthens every figure, two-thread ones most;
# CPU time suffers less. Each command runs once a round, in turn.
echo "Load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
plain_conversion
[ "$job" = plain ] && exit 0
stage_heavy
[ "$job" = geometry ] && exit 0

echo "1-megapixel JPEG to PCX, $runs runs each, medians"
printf '%-34s %10s %12s\n' "command" "wall (s)" "peak (MB)"
read -r z1_time z1_peak < <(measure "$zorvane -q -i $PWD/$work/photo1.jpg -o $PWD/$out")
row "zorvane" "$z1_time" "$z1_peak"
read -r gm1_time gm1_peak < <(measure "gm convert $work/photo1.jpg $out/gm1.pcx")
row "GraphicsMagick gm convert" "$gm1_time" "$gm1_peak"
echo

# Progressive and arithmetic-coded files: the check of the coded data and
# the decode cost more than for one Huffman-coded scan.
echo "24-megapixel JPEG coded otherwise, to 24-bit PCX, $runs runs each, medians"
printf '%-34s %10s %12s\n' "command" "wall (s)" "peak (MB)"
for coding in progressive arithmetic; do
  photo=$work/photo24${coding:0:1}.jpg
  read -r c_time c_peak < <(measure "$zorvane -q -i $PWD/$photo -o $PWD/$out")
  row "zorvane, $coding" "$c_time" "$c_peak"
  read -r f_time f_peak < <(measure "$work/floor decode $photo")
  row "floor: FreeImage decode (process)" "$f_time" "$f_peak"
done
echo

# Hostile files (tests/data/hostile/, and the large ones its script makes):
# every bomb must be refused within 2 s and 500 MB, and the flat pictures
# converted.
hostile=$work/hostile
if [ ! -f "$hostile/progressive-2080-scans-8192x8192.jpg" ]; then
  mkdir -p "$hostile"
  sh tests/data/hostile/make-reproducers.sh "$hostile" progressive-dc-only-30000x40000-grey.jpg \
    progressive-dc-only-16000x16000-rgb.jpg progressive-dc-then-bad-ac-30000x40000-grey.jpg \
    progressive-2080-scans-8192x8192.jpg
fi
echo "Hostile files, $runs runs each, medians"
printf '%-60s %8s %10s  %s\n' "file" "wall (s)" "peak (MB)" "outcome"
for file in tests/data/hostile/*.jpg "$hostile"/*.jpg; do
  read -r h_time h_peak < <(measure "$zorvane -q -i $PWD/$file -o $PWD/$out --filename-mask=hostile.%ext%; true")
  outcome=$("$zorvane" -q -i "$PWD/$file" -o "$PWD/$out" --filename-mask=hostile.%ext% 2>&1 >/dev/null |
            sed 's/^zorvane: [^:]*: //')
  printf '%-60s %8.3f %10.0f  %s\n' "${file##*/}" "$h_time" "$(echo "$h_peak / 1024" | bc -l)" "${outcome:-converted}"
  rm -f "$out/hostile.pcx"
done
echo

# A script's batch: 100 files, one process each; the peak is that of the
# largest process.
batch=$work/batch
if [ ! -f "$batch/photo100.jpg" ]; then
  mkdir -p "$batch"
  for ((k = 1; k <= 100; k++)); do cp "$work/photo1.jpg" "$batch/photo$k.jpg"; done
fi
mkdir -p "$out/batch-z" "$out/batch-gm"
echo "100 1-megapixel JPEGs to PCX, one process per file, $runs runs each, medians"
printf '%-34s %10s %12s\n' "command" "wall (s)" "peak (MB)"
read -r zb_time zb_peak < <(measure "for f in $PWD/$batch/*.jpg; do $zorvane -q -i \$f -o $PWD/$out/batch-z; done")
row "zorvane" "$zb_time" "$zb_peak"
read -r gmb_time gmb_peak < <(measure "for f in $batch/*.jpg; do n=\${f##*/}; gm convert \$f $out/batch-gm/\${n%.jpg}.pcx; done")
row "GraphicsMagick gm convert" "$gmb_time" "$gmb_peak"
printf 'zorvane / GraphicsMagick: wall %.2f, peak memory %.2f\n' "$(echo "$zb_time / $gmb_time" | bc -l)" \
  "$(echo "$zb_peak / $gmb_peak" | bc -l)"
echo

# Start-up: many short runs, so the time of one is measured over a batch.
startup_ms() {
  local command=$1 batch=200 samples=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    for ((k = 0; k < batch; k++)); do $command >/dev/null; done
    end=$(date +%s%N)
    samples+=("$(echo "($end - $start) / $batch / 1000000" | bc -l)")
  done
  printf '%s\n' "${samples[@]}" | median
}
echo "Start-up, one printed line, median of $runs batches of 200 runs"
v=$(startup_ms "$zorvane -v")
h=$(startup_ms "$work/hello")
c=$(startup_ms "$work/hello-core")
printf '%-44s %8.2f ms\n' "zorvane -v" "$v" "a program linking no library" "$h" \
  "a program linking FreeImage and libjpeg only" "$c"
printf 'zorvane -v minus the program linking FreeImage and libjpeg: %.2f ms (goal: at most 5)\n' "$(echo "$v - $c" | bc -l)"
printf 'zorvane -v minus the program linking no library:          %.2f ms\n' "$(echo "$v - $h" | bc -l)"
