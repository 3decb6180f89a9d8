#!/usr/bin/env bash
# A private print system for the tests and benchmarks: a CUPS server of its own (its own
# settings, spool and log folders, reached through a socket in its folder, no system
# service) with one PDF queue, "Merlo_PDF" (cups-pdf), its default printer. Needs root
# (or sudo): cupsd and the cups-pdf backend run as root.
#
#   print-server.sh start DIR   starts it in the empty folder DIR
#   print-server.sh stop DIR    stops it and removes what it set up
#
# With it running, CUPS_SERVER=DIR/cups.sock reaches it; each finished job's PDF lands in
# DIR/out, and DIR/log/page_log records each job (queue, user, job id, time, copies,
# title...).
set -euo pipefail
cmd=$1
dir=$(realpath "$2")
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
# cups-pdf reads the settings of a queue whose device is cups-pdf:/NAME from
# /etc/cups/cups-pdf-NAME.conf; NAME is this server's own.
name="merlo-$(basename "$dir" | tr -c 'A-Za-z0-9\n' '-')"
pdf_conf="/etc/cups/cups-pdf-$name.conf"
# Whether process $1 still runs (an ended one left unreaped counts as ended).
running() { [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status"; }

case "$cmd" in
start)
  mkdir -p "$dir"/{conf,spool,cache,state,tmp,log,out,pdfspool,bin/backend}
  chmod 755 "$dir" "$dir"/{conf,cache,state,log,out,bin,bin/backend}
  chmod 1777 "$dir/tmp"
  # The scheduler and the PDF backend run as copies of their own: a security profile
  # that confines the system's cupsd and cups-pdf to the system's folders (AppArmor)
  # does not apply to them. The filters are the system's.
  cp /usr/sbin/cupsd "$dir/bin/cupsd"
  cp -p /usr/lib/cups/backend/cups-pdf "$dir/bin/backend/cups-pdf"
  for d in cgi-bin daemon driver filter monitor notifier; do ln -s "/usr/lib/cups/$d" "$dir/bin/$d"; done
  cat > "$dir/conf/cups-files.conf" <<EOF
ServerRoot $dir/conf
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
ServerBin $dir/bin
SystemGroup root
EOF
  cat > "$dir/conf/cupsd.conf" <<EOF
Listen $dir/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  "${sudo_cmd[@]}" tee "$pdf_conf" > /dev/null <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $dir/pdfspool
Log $dir/log
EOF
  "${sudo_cmd[@]}" "$dir/bin/cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
    < /dev/null > "$dir/log/cupsd.out" 2>&1 &
  pid=$!
  echo "$pid" > "$dir/cupsd.pid"
  # Ready once it answers; failed if it ends first or has not answered within a minute.
  for ((tries = 0; ; ++tries)); do
    lpstat -h "$dir/cups.sock" -r 2>/dev/null | grep -q "is running" && break
    if ! running "$pid" || [ "$tries" -ge 600 ]; then
      echo "cupsd did not start:"
      cat "$dir/log/cupsd.out"
      exit 1
    fi
    sleep 0.1
  done
  # lpadmin warns that printer drivers are deprecated; any other output is shown, and its
  # failure fails the start.
  out=$("${sudo_cmd[@]}" lpadmin -h "$dir/cups.sock" -p Merlo_PDF -v "cups-pdf:/$name" \
    -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd -E 2>&1) || { echo "$out"; exit 1; }
  grep -v "deprecated" <<< "$out" || true
  "${sudo_cmd[@]}" lpadmin -h "$dir/cups.sock" -d Merlo_PDF
  ;;
stop)
  # The folder goes once cupsd has ended, not while it still writes there.
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    "${sudo_cmd[@]}" kill "$pid" 2>/dev/null || true
    while running "$pid"; do sleep 0.1; done
  fi
  "${sudo_cmd[@]}" rm -f "$pdf_conf"
  "${sudo_cmd[@]}" rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
