#!/usr/bin/env bash
# A private print system for the tests and benchmarks: a CUPS server of its own (its own
# settings, spool and log folders, reached through a socket in its folder, no system
# service) with three PDF queues (cups-pdf): "Merlo_PDF", its default printer, and
# "Merlo_PDF_2", both printing on the whole sheet, and "Merlo_PDF_Margins", whose
# printable area leaves margins (left 18, bottom 36, right 12, top 24 points on every
# paper). Needs root (or sudo): cupsd and the cups-pdf backend run as root.
#
#   print-server.sh start DIR   starts it in the empty folder DIR
#   print-server.sh stop DIR    stops it and removes what it set up
#
# With it running, CUPS_SERVER=DIR/cups.sock reaches it; each finished job's PDF lands in
# DIR/out (Merlo_PDF) or DIR/out2 (Merlo_PDF_2), and DIR/log/page_log records each job
# (queue, user, job id, time, copies, title...).
#
# A start that cannot work on this machine (no CUPS scheduler or cups-pdf, neither root
# nor sudo, a folder whose socket path is too long) says why and ends with status 3,
# before it changes anything.
set -euo pipefail
cmd=$1
dir=$(realpath -m "$2")
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  # Without a terminal to ask on, sudo must not ask for a password.
  if [ -t 0 ]; then sudo_cmd=(sudo); else sudo_cmd=(sudo -n); fi
fi
# cups-pdf reads the settings of a queue whose device is cups-pdf:/NAME from
# /etc/cups/cups-pdf-NAME.conf; NAME is this server's own (from its folder's full path, so
# that servers in folders of the same name apart do not share it).
name="merlo-$(printf '%s' "$dir" | md5sum | cut -c1-12)"
# The queues: name, device, output folder, printer description.
pdf_ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
queues=("Merlo_PDF cups-pdf:/$name out $pdf_ppd" "Merlo_PDF_2 cups-pdf:/$name-2 out2 $pdf_ppd"
  "Merlo_PDF_Margins cups-pdf:/$name-3 out3 $dir/conf/margins.ppd")
pdf_conf() { echo "/etc/cups/cups-pdf-${1#cups-pdf:/}.conf"; }
# Whether process $1 is this server's cupsd and still runs (an ended one left unreaped
# counts as ended).
ours() {
  [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" &&
    tr '\0' ' ' < "/proc/$1/cmdline" 2>/dev/null | grep -qF -- "$dir/conf/cupsd.conf"
}
cannot() {
  echo "the print server cannot start here: $*" >&2
  exit 3
}

case "$cmd" in
start)
  [ -e /usr/sbin/cupsd ] || cannot "no CUPS scheduler (/usr/sbin/cupsd; Debian package cups)"
  command -v lpadmin > /dev/null && command -v lpstat > /dev/null ||
    cannot "no CUPS commands lpadmin and lpstat (Debian package cups-client)"
  [ -e /usr/lib/cups/backend/cups-pdf ] && [ -r "$pdf_ppd" ] ||
    cannot "no PDF printer backend (/usr/lib/cups/backend/cups-pdf; Debian package printer-driver-cups-pdf)"
  if [ ${#sudo_cmd[@]} -gt 0 ]; then
    command -v sudo > /dev/null || cannot "cupsd must run as root: run as root (sudo is not installed)"
    [ -t 0 ] || sudo -n true 2> /dev/null ||
      cannot "cupsd must run as root: run as root, or with sudo that asks no password"
  fi
  # A Unix socket's path holds at most 107 bytes.
  [ "$(printf '%s' "$dir/cups.sock" | wc -c)" -le 107 ] ||
    cannot "the path of its socket $dir/cups.sock is longer than a socket's path can be (107 bytes)"
  mkdir -p "$dir"/{conf,spool,cache,state,tmp,log,pdfspool,bin/backend}
  chmod 755 "$dir" "$dir"/{conf,cache,state,log,bin,bin/backend}
  chmod 1777 "$dir/tmp"
  # The scheduler and the PDF backend run as copies of their own: a security profile
  # that confines the system's cupsd and cups-pdf to the system's folders (AppArmor)
  # does not apply to them. The filters are the system's.
  cp /usr/sbin/cupsd "$dir/bin/cupsd"
  cp -p /usr/lib/cups/backend/cups-pdf "$dir/bin/backend/cups-pdf"
  for d in cgi-bin daemon driver filter monitor notifier; do ln -sfn "/usr/lib/cups/$d" "$dir/bin/$d"; done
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
  # The PDF printer's description with margins round the printable area of every paper
  # (an imageable area is "left bottom right top" in points from the bottom-left corner).
  awk -v l=18 -v b=36 -v r=12 -v t=24 '
    /^\*NickName:/ { print "*NickName: \"Generic CUPS-PDF Printer with margins\""; next }
    /^\*HWMargins:/ { print "*HWMargins: " l " " b " " r " " t; next }
    /^\*ImageableArea / {
      split($0, q, "\""); split(q[2], a, " ")
      printf "%s\"%g %g %g %g\"\n", q[1], a[1] + l, a[2] + b, a[3] - r, a[4] - t; next
    }
    { print }' "$pdf_ppd" > "$dir/conf/margins.ppd"
  for q in "${queues[@]}"; do
    read -r queue device out ppd <<< "$q"
    mkdir -p "$dir/$out" "$dir/pdfspool/$queue"
    chmod 755 "$dir/$out"
    "${sudo_cmd[@]}" tee "$(pdf_conf "$device")" > /dev/null <<EOF
Out $dir/$out
AnonDirName $dir/$out
Spool $dir/pdfspool/$queue
Log $dir/log
EOF
  done
  "${sudo_cmd[@]}" "$dir/bin/cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf" \
    < /dev/null > "$dir/log/cupsd.out" 2>&1 &
  pid=$!
  echo "$pid" > "$dir/cupsd.pid"
  # Ready once it answers; failed if it ends first or has not answered within a minute.
  for ((tries = 0; ; ++tries)); do
    lpstat -h "$dir/cups.sock" -r 2>/dev/null | grep -q "is running" && break
    if ! ours "$pid" || [ "$tries" -ge 600 ]; then
      echo "cupsd did not start:"
      cat "$dir/log/cupsd.out"
      exit 1
    fi
    sleep 0.1
  done
  # lpadmin warns that printer drivers are deprecated; any other output is shown, and its
  # failure fails the start.
  for q in "${queues[@]}"; do
    read -r queue device out ppd <<< "$q"
    out=$("${sudo_cmd[@]}" lpadmin -h "$dir/cups.sock" -p "$queue" -v "$device" -P "$ppd" -E 2>&1) ||
      { echo "$out"; exit 1; }
    grep -v "deprecated" <<< "$out" || true
  done
  "${sudo_cmd[@]}" lpadmin -h "$dir/cups.sock" -d Merlo_PDF
  ;;
stop)
  # The folder goes once cupsd has ended, not while it still writes there; a recorded
  # process that is not this server's (an old folder's, its number reused) is left alone.
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    if ours "$pid"; then
      "${sudo_cmd[@]}" kill "$pid" 2>/dev/null || true
      while ours "$pid"; do sleep 0.1; done
    fi
  fi
  for q in "${queues[@]}"; do
    read -r queue device out ppd <<< "$q"
    "${sudo_cmd[@]}" rm -f "$(pdf_conf "$device")"
  done
  "${sudo_cmd[@]}" rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
