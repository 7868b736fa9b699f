# Services for one test run, sourced by scripts/test.sh:
#   kestrova_services_start   private HOME and XDG folders, a private CUPS scheduler with two
#                             cups-pdf queues writing into a temporary folder, a small tmpfs for
#                             the full-disk tests; exports CUPS_SERVER, KESTROVA_TEST_QUEUES,
#                             KESTROVA_TEST_PDF_DIR, KESTROVA_TEST_SMALL_FS
#   kestrova_services_stop    stops the scheduler and removes everything the start made
# KESTROVA_CUPS_MAX_JOBS, when set, replaces the scheduler's limit of 500 jobs kept (0: none).
# Nothing of the system's own CUPS set-up is read or changed: the scheduler has its own ServerRoot,
# spool, cache, state, logs and a listening socket under the run folder, and no TCP port.

KESTROVA_RUN_DIR=
KESTROVA_CUPSD_PID=
KESTROVA_CUPS_PDF_CONF=   # set only when the fallback had to put a file into /etc/cups
KESTROVA_SMALL_FS=        # the tmpfs mounted for the full-disk tests, while it is mounted

kestrova_services_start() {
  KESTROVA_RUN_DIR=$(mktemp -d /tmp/kestrova-test.XXXXXX)
  # The filters run as lp and must reach the spool below; nothing here is listable by others.
  chmod 711 "$KESTROVA_RUN_DIR"
  local run=$KESTROVA_RUN_DIR

  mkdir -p "$run/home" "$run/xdg-runtime" "$run/pdf"
  chmod 700 "$run/home" "$run/xdg-runtime"
  export HOME="$run/home"                      # libcups writes $HOME/.cups/lpoptions
  export XDG_CONFIG_HOME="$run/home/.config" XDG_DATA_HOME="$run/home/.local/share"
  export XDG_CACHE_HOME="$run/home/.cache" XDG_STATE_HOME="$run/home/.local/state"
  export XDG_RUNTIME_DIR="$run/xdg-runtime"
  export KESTROVA_TEST_PDF_DIR="$run/pdf"

  if [ "$(id -u)" -ne 0 ]; then
    echo "test-services: not root, so no private CUPS scheduler; the print-queue tests will skip" >&2
    echo "test-services: not root, so no small tmpfs; the full-disk tests use a file size limit" >&2
    return 0
  fi
  kestrova_mount_small_fs
  kestrova_start_cups
}

# A file system that really fills up: the full-disk tests fill it to the byte they want.
kestrova_mount_small_fs() {
  local dir=$KESTROVA_RUN_DIR/small-fs
  mkdir -p "$dir"
  if mount -t tmpfs -o size=1m,mode=0777 kestrova-small-fs "$dir" 2>/dev/null; then
    KESTROVA_SMALL_FS=$dir
    export KESTROVA_TEST_SMALL_FS=$dir
  else
    echo "test-services: cannot mount a tmpfs here; the full-disk tests use a file size limit" >&2
  fi
}

kestrova_start_cups() {
  local c=$KESTROVA_RUN_DIR/cups
  mkdir -p "$c/root/ppd" "$c/spool" "$c/cache" "$c/state" "$c/tmp" "$c/log" "$c/run" \
           "$c/bin/backend" "$c/pdf-spool"
  chmod 700 "$c/run"
  chown root:lp "$c/tmp" && chmod 1770 "$c/tmp"
  # Our own ServerBin: the system's filters and helpers, and a cups-pdf backend that reads the
  # run's configuration instead of /etc/cups/cups-pdf.conf.
  local d
  for d in filter daemon cgi-bin driver monitor notifier; do
    ln -s "/usr/lib/cups/$d" "$c/bin/$d"
  done
  printf 'Out %s\nAnonDirName %s\nSpool %s\nLog %s\n' \
    "$KESTROVA_TEST_PDF_DIR" "$KESTROVA_TEST_PDF_DIR" "$c/pdf-spool" "$c/log" > "$c/cups-pdf.conf"

  local uri=cups-pdf:/
  if unshare --mount sh -c "mount --bind '$c/cups-pdf.conf' /etc/cups/cups-pdf.conf" 2>/dev/null; then
    # cups-pdf reads its configuration from a fixed place; a mount seen by that one backend
    # process alone gives it the run's file.
    cat > "$c/bin/backend/cups-pdf" <<EOF
#!/bin/sh
[ \$# -eq 0 ] && exec /usr/lib/cups/backend/cups-pdf
exec unshare --mount sh -c 'mount --bind "\$0" /etc/cups/cups-pdf.conf && exec /usr/lib/cups/backend/cups-pdf "\$@"' '$c/cups-pdf.conf' "\$@"
EOF
    chmod 700 "$c/bin/backend/cups-pdf"
  else
    # No private mounts here: fall back to one per-run file beside the system's, removed on stop.
    local id
    id=kestrova-$(basename "$KESTROVA_RUN_DIR" | cut -d. -f2)
    KESTROVA_CUPS_PDF_CONF=/etc/cups/cups-pdf-$id.conf
    cp "$c/cups-pdf.conf" "$KESTROVA_CUPS_PDF_CONF"
    ln -s /usr/lib/cups/backend/cups-pdf "$c/bin/backend/cups-pdf"
    uri=cups-pdf:/$id
    echo "test-services: private mounts not permitted; using $KESTROVA_CUPS_PDF_CONF for this run" >&2
  fi

  cat > "$c/cups-files.conf" <<EOF
ServerRoot $c/root
RequestRoot $c/spool
CacheDir $c/cache
StateDir $c/state
TempDir $c/tmp
ServerBin $c/bin
ErrorLog $c/log/error_log
AccessLog $c/log/access_log
PageLog $c/log/page_log
SystemGroup root
EOF
  cat > "$c/cupsd.conf" <<EOF
LogLevel warn
MaxJobs ${KESTROVA_CUPS_MAX_JOBS:-500}
Listen $c/run/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

  /usr/sbin/cupsd -f -c "$c/cupsd.conf" -s "$c/cups-files.conf" &
  KESTROVA_CUPSD_PID=$!
  export CUPS_SERVER="$c/run/cups.sock"
  local i
  for i in $(seq 200); do
    lpstat -r 2>/dev/null | grep -q 'scheduler is running' && break
    if ! kill -0 "$KESTROVA_CUPSD_PID" 2>/dev/null; then break; fi
    sleep 0.05
  done
  if ! lpstat -r 2>/dev/null | grep -q 'scheduler is running'; then
    echo "test-services: the private CUPS scheduler did not start:" >&2
    cat "$c/log/error_log" >&2 2>/dev/null || true
    return 1
  fi

  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd q
  for q in Kestrova_PDF Kestrova_PDF_2; do
    # "Printer drivers are deprecated" is only a warning.
    lpadmin -p "$q" -E -v "$uri" -P "$ppd" 2>&1 | grep -v 'deprecated' >&2 || true
    if ! lpstat -p "$q" >/dev/null 2>&1; then
      echo "test-services: could not add the queue $q" >&2
      return 1
    fi
  done
  lpadmin -d Kestrova_PDF
  export KESTROVA_TEST_QUEUES=Kestrova_PDF,Kestrova_PDF_2
  echo "test-services: CUPS scheduler $KESTROVA_CUPSD_PID on $CUPS_SERVER, queues $KESTROVA_TEST_QUEUES, PDFs in $KESTROVA_TEST_PDF_DIR"
}

kestrova_services_stop() {
  if [ -n "$KESTROVA_CUPSD_PID" ]; then
    kill "$KESTROVA_CUPSD_PID" 2>/dev/null || true
    local i
    for i in $(seq 100); do
      kill -0 "$KESTROVA_CUPSD_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill -9 "$KESTROVA_CUPSD_PID" 2>/dev/null || true
    wait "$KESTROVA_CUPSD_PID" 2>/dev/null || true
    KESTROVA_CUPSD_PID=
  fi
  if [ -n "$KESTROVA_SMALL_FS" ]; then
    umount "$KESTROVA_SMALL_FS" 2>/dev/null || umount -l "$KESTROVA_SMALL_FS" 2>/dev/null || true
    KESTROVA_SMALL_FS=
    unset KESTROVA_TEST_SMALL_FS
  fi
  if [ -n "$KESTROVA_CUPS_PDF_CONF" ]; then
    rm -f "$KESTROVA_CUPS_PDF_CONF"
    KESTROVA_CUPS_PDF_CONF=
  fi
  if [ -n "$KESTROVA_RUN_DIR" ] && [ -d "$KESTROVA_RUN_DIR" ]; then
    rm -rf "$KESTROVA_RUN_DIR"
    KESTROVA_RUN_DIR=
  fi
}
