"""Reads the barcodes of grey pictures with zxing-cpp for the barcode tests.

Usage: zxing_read.py PICTURE.pgm [PICTURE.pgm ...]

Each picture is a binary PGM (P5, 8 bits). For every symbol found the script
prints one line "PICTURE-NUMBER FORMAT:text" (number from 0 in the order
given), the text in UTF-8 as the reader decodes it: a Code 128 FNC4 character
as its ISO 8859-1 letter. Exit code 3 means that zxingcpp or numpy cannot be
imported; any other failure ends the script with a non-zero exit code.
"""
import sys

try:
    import numpy
    import zxingcpp
except ImportError:
    sys.exit(3)


def read_pgm(path: str):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    # Magic number, width, height and maximum, each after white space or a comment.
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P5" or int(fields[3]) > 255:
        raise ValueError(path + ": not an 8-bit binary PGM")
    width, height = int(fields[1]), int(fields[2])
    return numpy.frombuffer(data, dtype=numpy.uint8, count=width * height, offset=pos).reshape(height, width)


def main() -> None:
    out = []
    for number, path in enumerate(sys.argv[1:]):
        for result in zxingcpp.read_barcodes(read_pgm(path)):
            out.append("%d %s:%s" % (number, result.format.name, result.text))
    sys.stdout.buffer.write(("\n".join(out) + ("\n" if out else "")).encode("utf-8"))


if __name__ == "__main__":
    main()
