#!/usr/bin/env bash
# Benchmarks the console converter against other converters and against the
# floor of its own chain (FreeImage decoding alone), printing medians of wall
# time and peak memory.
#   bench/run.sh [runs] [job]   (default 5 runs of each command; job "plain"
#                                runs only the plain 24-megapixel conversion)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
job=${2:-all}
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

out=$work/out
mkdir -p "$out"
row() { printf '%-34s %10.3f %12.0f\n' "$1" "$2" "$(echo "$3 / 1024" | bc -l)"; }

# The plain conversion, what most runs are, against the other converters.
# Each round runs every command once in turn, so that other work on the
# machine weighs on all of them alike. The floor is FreeImage's decoding
# alone; DevIL encoding the same pixels alone is the writer zorvane's PCX
# encoding replaced, and its file is the one zorvane's must equal but for
# the resolution (bytes 12 to 15, which DevIL leaves at 0).
plain_conversion() {
  local names=("zorvane" "ImageMagick convert" "GraphicsMagick gm convert" "netpbm djpeg | ppmtopcx"
               "floor: FreeImage decode (process)" "DevIL encode alone (process)")
  local commands=("$zorvane -q -i $PWD/$work/photo24.jpg -o $PWD/$out"
                  "/usr/bin/convert $work/photo24.jpg $out/im.pcx"
                  "gm convert $work/photo24.jpg $out/gm.pcx"
                  "djpeg -dct int -pnm $work/photo24.jpg | ppmtopcx -24bit > $out/netpbm.pcx"
                  "$work/floor decode $work/photo24.jpg"
                  "$work/floor encode $work/photo24.ppm $out/devil.pcx")
  local walls=() cpus=() peaks=() wall=() cpu=() peak=() i k w c p
  echo "Load average before the plain conversion: $(cut -d' ' -f1-3 /proc/loadavg)"
  for ((i = 0; i < runs; i++)); do
    for k in "${!commands[@]}"; do
      read -r w c p < <(run_once "${commands[$k]}")
      walls[k]+="$w " cpus[k]+="$c " peaks[k]+="$p "
    done
  done
  echo "Load average after it:                    $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "24-megapixel JPEG to 24-bit PCX, $runs rounds, medians"
  printf '%-34s %10s %10s %12s\n' "command" "wall (s)" "CPU (s)" "peak (MB)"
  for k in "${!commands[@]}"; do
    wall[k]=$(printf '%s\n' ${walls[k]} | median)
    cpu[k]=$(printf '%s\n' ${cpus[k]} | median)
    peak[k]=$(printf '%s\n' ${peaks[k]} | median)
    printf '%-34s %10.3f %10.3f %12.0f\n' "${names[k]}" "${wall[k]}" "${cpu[k]}" "$(echo "${peak[k]} / 1024" | bc -l)"
  done
  local fastest=${wall[1]}
  for k in 2 3; do fastest=$(echo "if (${wall[k]} < $fastest) ${wall[k]} else $fastest" | bc -l); done
  echo
  printf 'zorvane / fastest other converter, wall: %.2f (goal: at most 0.90)\n' "$(echo "${wall[0]} / $fastest" | bc -l)"
  printf 'zorvane / GraphicsMagick: wall %.2f, CPU %.2f\n' "$(echo "${wall[0]} / ${wall[2]}" | bc -l)" \
    "$(echo "${cpu[0]} / ${cpu[2]}" | bc -l)"
  printf 'zorvane / ImageMagick: peak memory %.2f (goal: at most 1.00), CPU %.2f\n' \
    "$(echo "${peak[0]} / ${peak[1]}" | bc -l)" "$(echo "${cpu[0]} / ${cpu[1]}" | bc -l)"
  if cmp -s -n 12 "$out/photo24.pcx" "$out/devil.pcx" && cmp -s -i 16 "$out/photo24.pcx" "$out/devil.pcx"; then
    echo "zorvane's file equals DevIL's but for the resolution: yes"
  else
    echo "zorvane's file equals DevIL's but for the resolution: NO"
  fi
  echo
}

if [ "$job" = plain ]; then
  plain_conversion
  exit 0
fi

# Other work on the machine lengthens every figure, two-thread ones most.
echo "Load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
plain_conversion

# The same stage-heavy job for each: an advanced rotation by 30 degrees about
# the centre (size kept, corners mirrored), a resize to 50 percent with the
# Lanczos filter, and a colour correction. GraphicsMagick has no rotation
# that keeps the size, so its rotation grows the canvas.
echo "24-megapixel JPEG, rotate 30 + resize 50% (Lanczos) + colour correction, $runs runs each, medians"
printf '%-34s %10s %12s\n' "command" "wall (s)" "peak (MB)"
read -r zs_time zs_peak < <(measure "$zorvane -q -i $PWD/$work/photo24.jpg -o $PWD/$out --filename-mask=stages.%ext% \
  --rotation=30 --rotation-type=advanced --width=50 --width-unit=percent --height=50 --height-unit=percent \
  --resize-algorithm=lanczos --brightness=10 --contrast=10 --gamma=1.2")
row "zorvane" "$zs_time" "$zs_peak"
read -r ims_time ims_peak < <(measure "convert $work/photo24.jpg -virtual-pixel mirror -distort SRT -30 \
  -filter Lanczos -resize 50% -brightness-contrast 10x10 -gamma 1.2 $out/im-stages.pcx")
row "ImageMagick convert" "$ims_time" "$ims_peak"
read -r gms_time gms_peak < <(measure "gm convert $work/photo24.jpg -rotate -30 -filter Lanczos -resize 50% \
  -modulate 110 -contrast -gamma 1.2 $out/gm-stages.pcx")
row "GraphicsMagick gm convert" "$gms_time" "$gms_peak"
printf 'zorvane / ImageMagick: wall %.2f (goal: at most 0.75), peak memory %.2f (goal: at most 1.00)\n' \
  "$(echo "$zs_time / $ims_time" | bc -l)" "$(echo "$zs_peak / $ims_peak" | bc -l)"
printf 'zorvane / GraphicsMagick: wall %.2f, peak memory %.2f\n' "$(echo "$zs_time / $gms_time" | bc -l)" \
  "$(echo "$zs_peak / $gms_peak" | bc -l)"
echo

echo "1-megapixel JPEG to PCX, $runs runs each, medians"
printf '%-34s %10s %12s\n' "command" "wall (s)" "peak (MB)"
read -r z1_time z1_peak < <(measure "$zorvane -q -i $PWD/$work/photo1.jpg -o $PWD/$out")
row "zorvane" "$z1_time" "$z1_peak"
read -r gm1_time gm1_peak < <(measure "gm convert $work/photo1.jpg $out/gm1.pcx")
row "GraphicsMagick gm convert" "$gm1_time" "$gm1_peak"
echo

# The check of the coded data runs beside the decode for one Huffman-coded
# scan, before it for progressive and arithmetic-coded files.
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
