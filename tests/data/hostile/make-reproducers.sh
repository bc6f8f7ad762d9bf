#!/bin/sh
# Makes the damaged and bombed JPEG files of this folder from the fixtures in
# tests/data, with libjpeg-turbo's cjpeg and jpegtran and perl:
#   make-reproducers.sh OUT_FOLDER [NAME...]   (every file when no name is given)
# The three DC bombs (2.3 and 1.5 MB of zeros after a few headers) are not
# kept here; the tests make them with this script. So does the
# benchmark with the 8192 x 8192 file of 2080 scans (330 KB).
set -eu
data=$(cd "$(dirname "$0")/.." && pwd)
out=$1
shift
[ $# -gt 0 ] || set -- luminance-ac-table-cut-out.jpg scan-bytes-overwritten.jpg \
  arithmetic-coded-flat-8192x8192.jpg arithmetic-coded-flat-8192x8192-progressive.jpg \
  arithmetic-coded-30000x30000-scan-ends-at-marker-0x2d.jpg progressive-2080-scans.jpg \
  progressive-dc-only-30000x40000-grey.jpg progressive-dc-only-16000x16000-rgb.jpg \
  progressive-dc-then-bad-ac-30000x40000-grey.jpg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 480 x 320 corner of a photo, with Huffman tables of its own (so that a
# table the file lacks is not the standard one the decoder falls back on).
photo_corner() {
  jpegtran -crop 480x320+0+0 -optimize "$data/orientation/Landscape_1.jpg"
}

# A flat grey 8192 x 8192 picture, arithmetic-coded: a few bytes of data.
flat_arithmetic() {
  { printf 'P5\n8192 8192\n255\n'; head -c 67108864 /dev/zero | tr '\0' '\100'; } | cjpeg -grayscale -arithmetic
}

# A DC scan and one AC scan of a grey picture, and the AC scan 2078 times
# again: each decodes to the same coefficients, so the picture is whole and
# right, after 2080 scans.
with_2080_scans() {
  printf '0: 0 0 0 0;\n0: 1 63 0 0;\n' > "$work/scans.txt"
  jpegtran -scans "$work/scans.txt" "$1" | perl -0777 -pe '
    my $at = rindex($_, "\xFF\xDA");
    my $end = rindex($_, "\xFF\xD9");
    my $scan = substr($_, $at, $end - $at);
    substr($_, $end, 0, $scan x 2078);'
}

# A progressive picture with only its DC scan: width, height, components,
# and "bad-ac" for an AC scan of the first component after it whose data
# is one bits, which no code of its table has. Its DC Huffman table codes
# a zero difference in one bit, 0, so the DC data is one zero bit a block: a
# flat picture without any AC coefficient.
dc_only() {
  perl -e '
    my ($w, $h, $n, $ac) = @ARGV;
    my $blocks = int(($w + 7) / 8) * int(($h + 7) / 8) * $n;
    print "\xFF\xD8";
    print "\xFF\xDB", pack("n", 67), "\x00", "\x01" x 64;
    print "\xFF\xC2", pack("n", 8 + 3 * $n), "\x08", pack("nn", $h, $w), chr($n);
    print chr($_ + 1), "\x11\x00" for 0 .. $n - 1;
    print "\xFF\xC4", pack("n", 20), "\x00", "\x01", "\x00" x 15, "\x00";
    print "\xFF\xDA", pack("n", 6 + 2 * $n), chr($n);
    print chr($_ + 1), "\x00" for 0 .. $n - 1;
    print "\x00\x00\x00", "\x00" x int(($blocks + 7) / 8);
    if ($ac) {
      print "\xFF\xC4", pack("n", 20), "\x10", "\x01", "\x00" x 15, "\x00";
      print "\xFF\xDA", pack("n", 8), "\x01\x01\x00", "\x01\x3F\x00", "\xFF\x00" x 4000;
    }
    print "\xFF\xD9";
  ' "$@"
}

make_one() {
  case $1 in
    luminance-ac-table-cut-out.jpg)
      # Without the second DHT segment, the decoder reads the luminance AC
      # codes with the standard table: bad codes all through the scan.
      photo_corner | perl -0777 -pe '
        my $n = 0;
        while (/\xFF\xC4(..)/sg) {
          next if ++$n < 2;
          my $at = pos() - 4;
          substr($_, $at, 2 + unpack("n", $1), "");
          last;
        }' ;;
    scan-bytes-overwritten.jpg)
      # Four bytes of the scan become two stuffed 0xFF bytes: a run of 32
      # one bits, which no Huffman code of the file has.
      photo_corner | perl -0777 -pe 'substr($_, 1500, 4, "\xFF\x00\xFF\x00")' ;;
    arithmetic-coded-flat-8192x8192.jpg)
      flat_arithmetic ;;
    arithmetic-coded-flat-8192x8192-progressive.jpg)
      flat_arithmetic > "$work/flat.jpg"
      jpegtran -progressive -arithmetic "$work/flat.jpg" ;;
    arithmetic-coded-30000x30000-scan-ends-at-marker-0x2d.jpg)
      # The last 1036 bytes of the scan's data become zeros and the unknown
      # marker 0xFF2D, where its end marker was.
      perl -0777 -pe 'my $end = length($_) - 2; substr($_, $end - 1034, 1036, "\x00" x 1034 . "\xFF\x2D")' \
        "$data/hostile/arithmetic-coded-header-claims-30000x30000.jpg" ;;
    progressive-2080-scans.jpg)
      with_2080_scans "$data/jfif_unit_cm.jpg" ;;
    progressive-2080-scans-8192x8192.jpg)
      # The same on a flat picture of 64 megapixels: each scan is a pass
      # over a million blocks.
      { printf 'P5\n8192 8192\n255\n'; head -c 67108864 /dev/zero | tr '\0' '\100'; } | cjpeg -grayscale > "$work/flat.jpg"
      with_2080_scans "$work/flat.jpg" ;;
    progressive-dc-only-30000x40000-grey.jpg)
      dc_only 30000 40000 1 ;;
    progressive-dc-only-16000x16000-rgb.jpg)
      dc_only 16000 16000 3 ;;
    progressive-dc-then-bad-ac-30000x40000-grey.jpg)
      # Its scans cover every coefficient; the damage shows only once the
      # DC scan has filled the whole picture's coefficients.
      dc_only 30000 40000 1 bad-ac ;;
    *)
      echo "make-reproducers.sh: no recipe for $1" >&2
      return 1 ;;
  esac > "$out/$1"
}

for name in "$@"; do make_one "$name"; done
