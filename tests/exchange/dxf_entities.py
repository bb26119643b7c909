"""Reads a DXF drawing with ezdxf and lists its entities for the DXF tests.

Usage: dxf_entities.py DRAWING.dxf LISTING.txt [DRAWING.dxf LISTING.txt ...]

The drawing is read strictly (ezdxf.readfile, not the recover module, and a
byte that Windows-1252 lacks is an error) and audited. The listing holds one
line per entity in the order of the file, "|"-separated and written in
Windows-1252:
    LINE|layer|x1|y1|x2|y2
    TEXT|layer|x|y|height|text
    OTHER|type
and, when the audit found errors, a last line "AUDIT|number of errors".
Any failure to read ends the script with a non-zero exit code; exit code 3
means that ezdxf cannot be imported.
"""
import sys

try:
    import ezdxf
except ImportError:
    sys.exit(3)


def list_entities(source: str, listing: str) -> None:
    doc = ezdxf.readfile(source, encoding="cp1252", errors="strict")
    auditor = doc.audit()
    rows = []
    for e in doc.modelspace():
        kind = e.dxftype()
        if kind == "LINE":
            s, t = e.dxf.start, e.dxf.end
            rows.append("|".join(["LINE", e.dxf.layer, repr(s.x), repr(s.y), repr(t.x), repr(t.y)]))
        elif kind == "TEXT":
            p = e.dxf.insert
            rows.append("|".join(["TEXT", e.dxf.layer, repr(p.x), repr(p.y), repr(e.dxf.height), e.dxf.text]))
        else:
            rows.append("OTHER|" + kind)
    if auditor.has_errors:
        rows.append("AUDIT|%d" % len(auditor.errors))
    with open(listing, "w", encoding="cp1252", newline="\n") as f:
        f.write("".join(r + "\n" for r in rows))


def main() -> int:
    args = sys.argv[1:]
    if not args or len(args) % 2:
        return 2
    for i in range(0, len(args), 2):
        list_entities(args[i], args[i + 1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
