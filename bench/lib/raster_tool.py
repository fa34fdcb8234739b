#!/usr/bin/env python3
"""Copies an uncompressed CUPS raster stream (version 3, "RaS3"/"3SaR").

raster_tool.py IN OUT [--compression N] [--pages N]

--compression sets the header's cupsCompression field on every page (the pixels
stay as they are): the raster filters take their PCL compression method from it.
--pages keeps only the first N pages.
"""
import argparse
import struct

HEADER_SIZE = 1796
OFFSET_HEIGHT = 376
OFFSET_BYTES_PER_LINE = 392
OFFSET_COMPRESSION = 404


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("src")
    ap.add_argument("dst")
    ap.add_argument("--compression", type=int)
    ap.add_argument("--pages", type=int)
    a = ap.parse_args()
    with open(a.src, "rb") as fi, open(a.dst, "wb") as fo:
        sync = fi.read(4)
        if sync not in (b"RaS3", b"3SaR"):
            raise SystemExit(f"{a.src}: not an uncompressed version 3 CUPS raster stream")
        fo.write(sync)
        order = "<" if sync == b"3SaR" else ">"
        page = 0
        while a.pages is None or page < a.pages:
            header = bytearray(fi.read(HEADER_SIZE))
            if len(header) < HEADER_SIZE:
                break
            height, = struct.unpack_from(order + "I", header, OFFSET_HEIGHT)
            bpl, = struct.unpack_from(order + "I", header, OFFSET_BYTES_PER_LINE)
            if a.compression is not None:
                struct.pack_into(order + "I", header, OFFSET_COMPRESSION, a.compression)
            fo.write(header)
            left = bpl * height
            while left:
                chunk = fi.read(min(left, 1 << 24))
                if not chunk:
                    raise SystemExit(f"{a.src}: page {page + 1} is cut short")
                fo.write(chunk)
                left -= len(chunk)
            page += 1


if __name__ == "__main__":
    main()
