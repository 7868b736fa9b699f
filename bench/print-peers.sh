#!/usr/bin/env bash
# The print benchmark: the program's print commands against two peers from Debian on the same
# generated inputs (an incompressible 400 x 400 RGB picture, as PNG and EPS), for N = 1, 10, 100
# and 500 copies.
#   labels  ours: a CD label with the picture, a text and a 4-digit numeric field, Print Selected
#           with the CD label ticked, N copies (a job each). Peer: glabels-3-batch on gLabels'
#           Avery L6043 CD template, the picture at 40 x 40 mm, "Backup" and a merge field from
#           "Disc 0001"..., N labels to one PDF.
#   covers  ours: a simple cover (picture, text, numeric field) and an inside cover of 20 lines,
#           Print Project, N copies (a job each). Peer: N runs of cdlabelgen (cover and tray card,
#           20 items, the picture) joined by Ghostscript into one PDF.
# Ours runs in one process through the real commands (bench/helpers/PrintRun.cpp) into a PDF queue
# of a private CUPS scheduler as scripts/test-services.sh makes it, with no limit on kept jobs.
# CPU seconds: ours, the process's own plus the scheduler's with its filters and backends (from
# /proc once the last job has left the queue); the peers', user + system with their children.
# Medians of PRINT_BENCH_REPS runs (3) after a warm-up. Also: PDF bytes per copy, images per job,
# and one copy of each of ours written to a file, checked for the picture held once at its own
# pixels and for its text as text. Ends non-zero when a goal is missed: our CPU below each peer's
# at N = 100 and 500, and those two checks.
#
#   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTROVA_TESTS=OFF -DKESTROVA_BENCH=ON
#   cmake --build build/bench --target print_run
#   bash bench/print-peers.sh        (as root: it installs the peers and starts the scheduler)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${KESTROVA_BENCH_DIR:-build/bench}
runner=$build/bench/helpers/print_run
if [ ! -x "$runner" ]; then
  echo "No $runner: build it first (see the top of this script)." >&2
  exit 1
fi
bash scripts/install-deps.sh --bench || exit 1

export QT_QPA_PLATFORM=offscreen
export KESTROVA_CUPS_MAX_JOBS=0
source scripts/test-services.sh
work=
trap 'kestrova_services_stop; [ -n "$work" ] && rm -rf "$work"' EXIT
kestrova_services_start >/dev/null || exit 1
if [ -z "$KESTROVA_CUPSD_PID" ]; then
  echo "The private CUPS scheduler needs root." >&2
  exit 1
fi
export KESTROVA_CUPSD_PID
work=$(mktemp -d /tmp/kestrova-print-bench.XXXXXX)

RUNNER=$(realpath "$runner") QUEUE=${KESTROVA_TEST_QUEUES%%,*} WORK=$work \
SIZES=${PRINT_BENCH_SIZES:-1 10 100 500} REPS=${PRINT_BENCH_REPS:-3} python3 - <<'EOF'
import glob, os, random, resource, statistics, struct, subprocess, sys, zlib

runner, queue, work = os.environ["RUNNER"], os.environ["QUEUE"], os.environ["WORK"]
pdf_dir = os.environ["KESTROVA_TEST_PDF_DIR"]
sizes = [int(n) for n in os.environ["SIZES"].split()]
reps = int(os.environ["REPS"])
w = h = 400

# --- the inputs ---
random.seed(17)
pixels = bytes(random.getrandbits(8) for _ in range(w * h * 3))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
rows = b"".join(b"\0" + pixels[y * w * 3:(y + 1) * w * 3] for y in range(h))
png = os.path.join(work, "picture.png")
with open(png, "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
eps = os.path.join(work, "picture.eps")
hexed = pixels.hex()
with open(eps, "w") as f:
    f.write(f"%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 {w} {h}\n%%EndComments\ngsave\n{w} {h} scale\n"
            f"/line {w * 3} string def\n{w} {h} 8 [{w} 0 0 -{h} 0 {h}] {{currentfile line readhexstring pop}} "
            "false 3 colorimage\n")
    f.write("\n".join(hexed[i:i + 78] for i in range(0, len(hexed), 78)))
    f.write("\ngrestore\nshowpage\n%%EOF\n")
items = "%".join(f"Track {i:02d}" for i in range(1, 21))

GLABELS = """<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="L6043" size="A4" description="CD/DVD labels">
    <Meta category="label"/>
    <Meta category="media"/>
    <Label-cd id="0" radius="58.7mm" hole="20.6mm" waste="3.175mm">
      <Markup-margin size="3.2mm"/>
      <Layout nx="1" ny="2" x0="46mm" y0="21.8mm" dx="123.75mm" dy="137mm"/>
    </Label-cd>
  </Template>
  <Objects id="0" rotate="False">
    <Object-image x="38.7mm" y="10mm" w="40mm" h="40mm" src="PICTURE" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0"/>
    <Object-text x="30mm" y="62mm" w="60mm" h="10mm" justify="Center" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span color="0x000000ff" font_family="Liberation Sans" font_size="14" font_weight="Bold" font_italic="False" line_spacing="1">Backup</Span>
    </Object-text>
    <Object-text x="30mm" y="78mm" w="60mm" h="10mm" justify="Center" valign="Top" auto_shrink="False" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span color="0x000000ff" font_family="Liberation Sans" font_size="12" font_weight="Regular" font_italic="False" line_spacing="1"><Field name="disc"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="MERGE"/>
  <Data/>
</Glabels-document>
"""

def children_cpu():
    u = resource.getrusage(resource.RUSAGE_CHILDREN)
    return u.ru_utime + u.ru_stime

def run(args, **kw):
    subprocess.run(args, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, **kw)

def images(pdf):
    out = subprocess.run(["pdfimages", "-list", pdf], stdout=subprocess.PIPE, text=True).stdout.splitlines()[2:]
    return [line.split()[3] + "x" + line.split()[4] for line in out if line.strip()]

# --- the peers: CPU seconds, PDF bytes per copy, images in the job ---
def glabels(n):
    d = os.path.join(work, "glabels")
    os.makedirs(d, exist_ok=True)
    merge = os.path.join(d, "discs.csv")
    with open(merge, "w") as f:
        f.write("disc\n" + "".join(f"Disc {i:04d}\n" for i in range(1, n + 1)))
    doc = os.path.join(d, "cd.glabels")
    with open(doc, "w") as f:
        f.write(GLABELS.replace("PICTURE", png).replace("MERGE", merge))
    out = os.path.join(d, "labels.pdf")
    before = children_cpu()
    run(["glabels-3-batch", "-o", out, doc], cwd=d)
    cpu = children_cpu() - before
    return cpu, os.path.getsize(out) / n, len(images(out))

def cdlabelgen(n):
    d = os.path.join(work, "cdlabelgen")
    os.makedirs(d, exist_ok=True)
    before = children_cpu()
    parts = []
    for i in range(1, n + 1):
        ps = os.path.join(d, f"cover{i}.ps")
        run(["cdlabelgen", "-c", "Backup", "-s", f"Disc {i:04d}", "-i", items, "-e", eps, "-E", eps, "-o", ps])
        parts.append(ps)
    out = os.path.join(d, "covers.pdf")
    run(["gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=pdfwrite", "-o", out] + parts)
    cpu = children_cpu() - before
    result = (cpu, os.path.getsize(out) / n, len(images(out)))
    for p in parts:
        os.remove(p)
    return result

# --- ours: CPU seconds (own, the scheduler's), PDF bytes per copy, images per job ---
serial = [0]
def ours(what, n):
    serial[0] += 1
    title = f"kestrova-bench-{what}-{n}-{serial[0]}"
    out = subprocess.run([runner, what, str(n), png, queue, title], check=True, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout
    fields = dict(part.split("=", 1) for part in out.split())
    own = float(fields["self_cpu"])   # to the command's end: the wait for the queue is the benchmark's
    ids = [i for i in fields["ids"].split(",") if i]
    if len(ids) != n:
        sys.exit(f"{what}, N = {n}: {len(ids)} jobs landed, {n} wanted")
    landed = []
    for i in ids:
        found = glob.glob(os.path.join(pdf_dir, f"*-job_{i}.pdf"))
        if not found:
            sys.exit(f"{what}, N = {n}: job {i} left no PDF")
        landed.append(found[0])
    size = sum(os.path.getsize(p) for p in landed)
    per_job = len(images(landed[0]))
    for p in landed:
        os.remove(p)
    subprocess.run(["cancel", "-a", "-x", queue], stderr=subprocess.DEVNULL)
    return own, float(fields["cups_cpu"]), size / n, per_job

# The queue's own cost: what the scheduler, its filters and backend spend on a job of one empty page.
def cups_cpu():
    with open(f"/proc/{os.environ['KESTROVA_CUPSD_PID']}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return sum(float(x) for x in fields[11:15]) / os.sysconf("SC_CLK_TCK")

def queue_floor(jobs=10):
    empty = os.path.join(work, "empty.pdf")
    run(["gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=pdfwrite", "-o", empty, "-c", "showpage"])
    before = cups_cpu()
    for _ in range(jobs):
        run(["lp", "-d", queue, "-t", "kestrova-bench-empty", empty])
    while subprocess.run(["lpstat", "-o", queue], stdout=subprocess.PIPE, text=True).stdout.strip():
        subprocess.run(["sleep", "0.05"])
    cpu = (cups_cpu() - before) / jobs
    for p in glob.glob(os.path.join(pdf_dir, "kestrova-bench-empty*.pdf")):
        os.remove(p)
    subprocess.run(["cancel", "-a", "-x", queue], stderr=subprocess.DEVNULL)
    return cpu

print(f"The PDF queue spends {queue_floor():.2f} CPU s on a job of one empty page (its filters and backend).")

def median_of(fn, *args):
    fn(*args)   # the warm-up
    runs = [fn(*args) for _ in range(reps)]
    return tuple(statistics.median(r[k] for r in runs) for k in range(len(runs[0])))

missed = []
for what, peer_name, peer in (("labels", "glabels-3-batch", glabels), ("covers", "cdlabelgen + gs", cdlabelgen)):
    print(f"== {what}: ours against {peer_name}, medians of {reps} after a warm-up")
    print(f"{'N':>5} {'ours CPU s':>11} {'(own':>8} {'+ CUPS)':>8} {'peer CPU s':>11} {'ratio':>7} {'own/peer':>9}"
          f" {'ours B/copy':>12} {'peer B/copy':>12} {'ours img/job':>13} {'peer img/job':>13}")
    for n in sizes:
        own, cups, ours_bytes, ours_images = median_of(ours, what, n)
        peer_cpu, peer_bytes, peer_images = median_of(peer, n)
        total = own + cups
        ratio = total / peer_cpu if peer_cpu > 0 else float("inf")
        print(f"{n:>5} {total:>11.2f} {own:>8.2f} {cups:>8.2f} {peer_cpu:>11.2f} {ratio:>7.2f} {own / peer_cpu:>9.2f}"
              f" {ours_bytes:>12.0f} {peer_bytes:>12.0f} {ours_images:>13} {peer_images:>13}", flush=True)
        if n in (100, 500) and ratio >= 1:
            missed.append(f"{what} CPU at N = {n}: {ratio:.2f} x {peer_name}")
        if ours_images != 1:
            missed.append(f"{what} at N = {n}: {ours_images} images in a job")

    # One copy to a file: the picture once at its own pixels, the text as text.
    pdf = os.path.join(work, f"{what}.pdf")
    subprocess.run([runner, what, "1", png, "--file", pdf], check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    found = images(pdf)
    pictures = [size for size in found if size == f"{w}x{h}"]
    text = subprocess.run(["pdftotext", pdf, "-"], stdout=subprocess.PIPE, text=True).stdout
    words = [word for word in ("Backup", "0001") + (("Track 20",) if what == "covers" else ()) if word not in text]
    print(f"one copy written to a file: images {found or 'none'}; text as text: "
          + ("yes" if not words else "no, missing " + ", ".join(words)))
    if len(pictures) != 1:
        missed.append(f"{what}: the picture is not held once at {w} x {h}: {found}")
    if words:
        missed.append(f"{what}: text not printed as text")

if missed:
    print("Missed: " + "; ".join(missed))
    sys.exit(1)
print("Every goal of the print benchmark met.")
EOF
