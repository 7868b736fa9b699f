#!/usr/bin/env python3
"""Writes data/Default.msg.md from the names the program gives the message file's texts (the enums
of src/frame/MessageFile.h). With --check it writes nothing and fails when the page differs from
what the names give, showing the difference.

    python3 scripts/message-doc.py          # rewrite data/Default.msg.md
    python3 scripts/message-doc.py --check  # exit 1 when it is out of date
"""
import difflib
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = ROOT / "src/frame/MessageFile.h"
PAGE = ROOT / "data/Default.msg.md"

INTRO = """\
# Default.msg: where each text is used

`Default.msg` holds 185 items, one per line in double quotes (the format has no comments, so the
notes live here). The program reads it once at start-up (`src/frame/MessageFile.cpp`). Item numbers
below count from 1 in the file. The program reads each table by the names in the tables below
(`src/frame/MessageFile.h`, from which `scripts/message-doc.py` makes this page): `Messages(n)` is
item 94 + n for n ≤ 76 and item 99 + n for n ≥ 77.

## Rules the wording keeps

- **Sheet-kind names (items 5–9)** are window captions. The program knows a sheet's kind from the
  window's Tag, never from its caption, so the names only have to read well; still, no name may occur
  inside another, since a name is looked for inside captions.
- **Toggle captions name the next action**: `StretchCaptions(1)` shows while a picture keeps its
  proportions and choosing it stretches the picture; `SplineCaptions(1)` shows while the spine strips
  are shown; `Messages(39)` shows after the tool panel was hidden, `Messages(40)` after it was shown.
  The entries compare their own caption with these texts, so each pair must differ.
- **Joined texts**: some messages are followed by a variable part, so they are worded to read on:
  `Messages(24)` + " " + path + " " + `Messages(29)`, `Messages(30)` + " " + `Messages(29)`,
  `Messages(32)` + " ( 3/ 10)", `Messages(38)` + " (1-999)", splash text 3 + " " + " 5/ 120",
  " 121" + " " + splash text 4.
- `&` marks the accelerator of a menu entry; texts that also appear in message boxes or window
  captions carry none (`Messages(24)`, the kind names).
- Positions read and not used hold "(unused)".

## The items in order

| items | used for |
|---|---|
| 1–4 | splash texts: 1 while the file is read, 2 after it, 3 before each font's progress count, 4 after the font count |
| 5–9 | `SheetKindNames(1)`–`(5)` (below): sheet window captions, the Add sheet entries, the sheet switch entries of the sheet's Tools pop-up, the kind choices of the new-project dialog and the boxes of the print-selection dialog |
| 10–54 | one main-window menu entry each (52 and 53 unused) |
| 55–66 | the like entries of the pop-ups: Edit, Delete, Move, Resize, Change picture, Hide tool panel, the three print entries, Next value, Previous value, Reset |
| 67, 68 | `StretchCaptions` (below) |
| 69–94 | `ToolTips(1)`–`(26)` (below), the tool buttons' tips |
| 95–170 | `Messages(1)`–`(76)` (below) |
| 171, 172 | `SplineCaptions` (below) |
| 173 | Preview CD label (sheet Tools pop-up) |
| 174 | Files > Select scanner source |
| 175 | the picture selector's Scanner button |
| 176–185 | `Messages(77)`–`(86)` (below) |
"""

# Table, heading, its enum, the last number, and the file item of number n (None: made, not read).
TABLES = [
    ("SheetKindNames", "Sheet-kind names", "SheetKindName", 10, lambda n: 4 + n if n <= 5 else None),
    ("StretchCaptions", "Display-mode captions", "StretchCaption", 2, lambda n: 66 + n),
    ("SplineCaptions", "Spine captions", "SplineCaption", 2, lambda n: 170 + n),
    ("ToolTips", "Tool tips", "Tip", 26, lambda n: 68 + n),
    ("Messages", "Messages", "Msg", 86, lambda n: 94 + n if n <= 76 else 99 + n),
]


def read_enum(text, name):
    """The entries of `enum class name`: number -> (name, use). A comment line after an entry
    carries on that entry's use."""
    start = text.index(f"enum class {name} : int {{")
    body = text[start:text.index("};", start)].splitlines()[1:]
    entries, last = {}, None
    for line in body:
        m = re.match(r"\s*(\w+) = (\d+),\s*(?://\s?(.*))?$", line)
        if m:
            last = int(m.group(2))
            entries[last] = [m.group(1), (m.group(3) or "").strip()]
            continue
        m = re.match(r"\s*//\s?(.*)$", line)
        if m and last is not None:
            entries[last][1] += " " + m.group(1).strip()
        elif line.strip():
            raise SystemExit(f"{HEADER}: cannot read this line of {name}: {line!r}")
    return entries


def span(first, last):
    return str(first) if first == last else f"{first}, {last}" if last == first + 1 else f"{first}–{last}"


def page():
    text = HEADER.read_text(encoding="utf-8")
    out = [INTRO.rstrip("\n")]
    for table, heading, enum, count, item in TABLES:
        entries = read_enum(text, enum)
        out.append(f"\n## {heading}: `{table}(n)`, `{enum}::` in the program\n")
        out.append("| n | item | name | used for |")
        out.append("|---|---|---|---|")
        n = 1
        while n <= count:
            if n in entries:
                name, use = entries[n]
                at = item(n)
                use = use.replace("|", "\\|")
                out.append(f"| {n} | {at if at else 'made'} | `{name}` | {use} |")
                n += 1
                continue
            end = n
            while end + 1 <= count and end + 1 not in entries:
                end += 1
            out.append(f"| {span(n, end)} | {span(item(n), item(end))} | | not used by the program |")
            n = end + 1
    return "\n".join(out) + "\n"


def main():
    made = page()
    if sys.argv[1:] == ["--check"]:
        have = PAGE.read_text(encoding="utf-8") if PAGE.exists() else ""
        if have != made:
            sys.stdout.writelines(difflib.unified_diff(have.splitlines(True), made.splitlines(True),
                                                       str(PAGE), "from the names"))
            print(f"\n{PAGE.name} is out of date: run python3 scripts/message-doc.py")
            return 1
        return 0
    if sys.argv[1:]:
        print(__doc__)
        return 2
    PAGE.write_text(made, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
