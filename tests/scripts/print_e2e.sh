#!/usr/bin/env bash
# Prints through the program's real printing code onto a real print queue and
# reads the printed PDFs back.
#
# Starts a private print server (cupsd) whose configuration, state, spool and
# logs all live in a temporary folder, listening on a socket in that folder;
# adds a PDF printer (the cups-pdf backend) writing into the same folder and
# makes it the default printer; then runs the print test binary against it.
# Nothing of the machine's own print setup is used or changed, except one
# uniquely named cups-pdf configuration file in /etc/cups (the backend reads
# its configuration only from there), which is removed again on every exit.
#
# Usage: print_e2e.sh <program> <tests build folder>
# Exit codes: 0 passed, 1 failed, 77 skipped (the reason is printed).
set -uo pipefail

tests_dir="${2:-}"
test_binary="$tests_dir/print_e2e_test"
readonly ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
readonly backend=/usr/lib/cups/backend/cups-pdf

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

[ -x "$test_binary" ] || fail "no print test binary at '$test_binary' (pass the tests build folder)"
[ "$(id -u)" -eq 0 ] || skip "needs root: the print server and the cups-pdf backend run as root"
for tool in cupsd lpadmin lpstat pdftotext pdfinfo pdftocairo gs timeout; do
  command -v "$tool" >/dev/null || skip "'$tool' is not installed (scripts/install-deps --test)"
done
[ -x "$backend" ] || skip "the cups-pdf backend is not installed (printer-driver-cups-pdf)"
[ -r "$ppd" ] || skip "the CUPS-PDF printer description '$ppd' is missing"
[ -d /etc/cups ] && [ -w /etc/cups ] || skip "/etc/cups is not writable for the cups-pdf configuration"

work="$(mktemp -d /tmp/tolvane-print.XXXXXX)" || fail "cannot make a temporary folder"
queue="tolvane_e2e_$$"
pdf_conf="/etc/cups/cups-pdf-$queue.conf"
cupsd_pid=""

cleanup() {
  # TOLVANE_E2E_KEEP_DIR: a folder that keeps the printed PDFs, to look at them.
  if [ -n "${TOLVANE_E2E_KEEP_DIR:-}" ] && [ -d "$work/out" ]; then
    mkdir -p "$TOLVANE_E2E_KEEP_DIR" && cp "$work"/out/*.pdf "$TOLVANE_E2E_KEEP_DIR"/ 2>/dev/null
  fi
  if [ -n "$cupsd_pid" ] && kill -0 "$cupsd_pid" 2>/dev/null; then
    kill "$cupsd_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$cupsd_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
  fi
  rm -f "$pdf_conf"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# The print server's filters run as user lp: they must reach the spool folder.
chmod 0755 "$work"
mkdir -p "$work/etc/ppd" "$work/state" "$work/cache" "$work/spool/tmp" "$work/log" \
         "$work/out" "$work/cups-pdf-spool" "$work/home"
socket="$work/cups.sock"

cat >"$work/etc/cups-files.conf" <<EOF
ServerRoot $work/etc
StateDir $work/state
CacheDir $work/cache
RequestRoot $work/spool
TempDir $work/spool/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
LogFileGroup root
SystemGroup root
FileDevice Yes
Printcap $work/state/printcap
EOF

cat >"$work/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel debug
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
MaxJobTime 120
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

# cups-pdf reads /etc/cups/cups-pdf-<name>.conf for the device cups-pdf:/<name>.
cat >"$pdf_conf" <<EOF
Out $work/out
AnonDirName $work/out
Spool $work/cups-pdf-spool
Log $work/log
LogType 3
Label 2
Grp root
EOF

show_logs() {
  echo "--- print server log (last lines) ---"
  tail -n 40 "$work/log/error_log" 2>/dev/null
  [ -r "$work/log/cups-pdf_log" ] && { echo "--- cups-pdf log ---"; tail -n 20 "$work/log/cups-pdf_log"; }
  for log in "$work"/log/cups-pdf-*_log; do
    [ -r "$log" ] && { echo "--- $(basename "$log") ---"; tail -n 20 "$log"; }
  done
}

cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!

export CUPS_SERVER="$socket"
export CUPS_SERVERROOT="$work/etc"   # client side: no lpoptions/client.conf of the machine
export HOME="$work/home"             # no user lpoptions naming another default printer
unset PRINTER LPDEST

scheduler_runs() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }
for _ in $(seq 100); do
  scheduler_runs && break
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.2
done
if ! scheduler_runs; then
  cat "$work/log/cupsd.out"; show_logs
  skip "the private print server did not start"
fi

# The queue turns the program's PDF into PostScript with pdftocairo: the
# default renderer loses the fonts' character mapping, so the text of the
# PDF that comes out could not be read back.
if ! timeout 60 lpadmin -p "$queue" -v "cups-pdf:/$queue" -P "$ppd" \
       -o pdftops-renderer-default=pdftocairo -E >"$work/log/lpadmin.out" 2>&1 \
   || ! timeout 30 lpadmin -d "$queue" >>"$work/log/lpadmin.out" 2>&1; then
  cat "$work/log/lpadmin.out"; show_logs
  fail "could not add the PDF printer to the private print server"
fi
echo "Private print server at $socket; default printer: $(lpstat -d 2>&1)"

export TOLVANE_E2E_PRINT=1
export TOLVANE_E2E_PRINTER="$queue"
export TOLVANE_E2E_PDF_DIR="$work/out"
export QT_QPA_PLATFORM=offscreen
timeout 300 "$test_binary"
status=$?
if [ "$status" -ne 0 ]; then
  show_logs
  fail "the print test failed (exit code $status)"
fi
echo "PASSED"
