#!/bin/sh
# libjpeg's verdict on a JPEG file, read as djpeg reads a file: silent with
# status 0 when djpeg decodes it without an error and without a warning of
# lost data, so that a converter may call it converted; otherwise the
# objection and status 1. Accepted, as they lose nothing: the data ending
# after the last MCU (an end marker missing), extraneous bytes between
# segments before the first scan, an unknown JFIF revision.
#   djpeg_verdict.sh FILE
out=$(djpeg -verbose -verbose -verbose "$1" 2>&1 >/dev/null)
if [ $? -eq 1 ]; then
  printf 'error: %s\n' "$(printf '%s\n' "$out" | tail -n 1)"
  exit 1
fi
# Trace level 3 prints every warning, not only the first, among the trace.
printf '%s\n' "$out" | awk '
  /^Start Of Scan/ { scanning = 1 }
  /^Premature end of JPEG file/ || /^Warning: unknown JFIF revision/ { next }
  /^Corrupt JPEG data: [0-9]+ extraneous bytes before marker/ && !scanning { next }
  /^Corrupt JPEG data/ || /^Unknown Adobe color transform/ || /^Invalid SOS parameters/ ||
  /^Inconsistent progression/ || /^Application transferred too many/ { print "warning: " $0; bad = 1; exit }
  END { exit bad }'
