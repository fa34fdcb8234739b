#!/usr/bin/env python3
"""Decodes the PCL raster of a filter's output and compares it with the raster input.

pcl_check.py OUTPUT.pcl INPUT.ras

Understands raster transfers with compression methods 0 (none), 1 (run-length),
2 (PackBits) and 3 (delta row), vertical skips, the end of a page (form feed or
a back-side move), direct-by-pixel colour configuration and 2-bit rows sent as
a low and a high bit plane. Every page's rows
must equal the input's (blank 1-bit rows the filter left out at the page's
end count as white). Prints one line: MATCH or MISMATCH with the count of differing rows.
"""
import re
import struct
import sys

HEADER_SIZE = 1796


def packbits(s):
    out, i = bytearray(), 0
    while i < len(s):
        c = s[i]
        i += 1
        if c < 128:
            out += s[i:i + c + 1]
            i += c + 1
        elif c > 128:
            out += s[i:i + 1] * (257 - c)
            i += 1
    return bytes(out)


def runlength(s):
    return b"".join(s[i + 1:i + 2] * (s[i] + 1) for i in range(0, len(s) - 1, 2))


def delta(s, seed):
    row, i, pos = bytearray(seed), 0, 0
    while i < len(s):
        c = s[i]
        i += 1
        count, offset = (c >> 5) + 1, c & 31
        if offset == 31:
            while True:
                b = s[i]
                i += 1
                offset += b
                if b != 255:
                    break
        pos += offset
        row[pos:pos + count] = s[i:i + count]
        i += count
        pos += count
    return bytes(row)


def join_planes(low, high):
    """The 2-bit row two bit planes hold, four pixels a byte, first in bits 7-6."""
    out = bytearray(len(low) * 2)
    for x in range(len(low) * 8):
        bit = 7 - x % 8
        value = (high[x // 8] >> bit & 1) << 1 | (low[x // 8] >> bit & 1)
        out[x // 4] |= value << (6 - 2 * (x % 4))
    return bytes(out)


def decode(data):
    """Pages of the PCL stream as lists of rows (bytes)."""
    pages, page, mode, width, bits, seed, i = [], None, 0, 0, 1, b"", 0
    planes = []  # the V planes of the row being sent
    param = re.compile(rb"([+-]?[0-9.]*)([@-^`-~])")
    row_bytes = lambda: (width * bits + 7) // 8
    while i < len(data):
        if data[i] != 0x1B:
            if data[i] == 0x0C:
                page = None
            i += 1
            continue
        if data.startswith(b"\x1b%-12345X", i):  # PJL up to the next escape
            j = data.find(b"\x1b", i + 9)
            i = len(data) if j < 0 else j
            continue
        if data[i + 1] in b"E9=":
            i += 2
            continue
        group = data[i + 1:i + 3]
        i += 3
        while True:
            m = param.match(data, i)
            if not m:
                break
            value, cmd = float(m.group(1) or 0), group + m.group(2).upper()
            i = m.end()
            if cmd in (b"*bW", b"*bV", b"*vW", b"*oW", b"*gW"):
                payload = data[i:i + int(value)]
                i += int(value)
                if cmd == b"*vW" and len(payload) >= 6 and payload[1] in (2, 3):
                    bits = sum(payload[3:6])  # direct by pixel: bits of the three primaries
                elif cmd[:2] == b"*b":
                    if page is None:
                        page = []
                        pages.append(page)
                    row = {0: lambda s: s, 1: runlength, 2: packbits,
                           3: lambda s: delta(s, seed)}.get(mode, lambda s: None)(payload)
                    if row is None:
                        sys.exit(f"compression method {mode} not understood")
                    seed = bytes(row).ljust(row_bytes(), b"\0")[:row_bytes()]
                    if cmd == b"*bV":
                        planes.append(seed)
                    elif len(planes) == 1:
                        page.append(join_planes(planes.pop(), seed))
                    else:
                        planes.clear()
                        page.append(seed)
            elif cmd == b"*bM":
                mode = int(value)
            elif cmd == b"*bY":
                if page is None:
                    page = []
                    pages.append(page)
                page += [bytes(row_bytes())] * int(value)
                seed = bytes(row_bytes())
            elif cmd == b"*rS":
                width = int(value)
            elif cmd == b"*rA":
                seed = bytes(row_bytes())
                if page is None:
                    page = []
                    pages.append(page)
            elif cmd == b"&aG":
                page = None
            if m.group(2).isupper():
                break
    return pages


def main() -> None:
    pages = decode(open(sys.argv[1], "rb").read())
    with open(sys.argv[2], "rb") as f:
        order = "<" if f.read(4) == b"3SaR" else ">"
        bad = compared = 0
        for page in pages:
            header = f.read(HEADER_SIZE)
            if len(header) < HEADER_SIZE:
                bad += len(page)
                break
            height, = struct.unpack_from(order + "I", header, 376)
            bpl, = struct.unpack_from(order + "I", header, 392)
            ref = [f.read(bpl) for _ in range(height)]
            got = page + [bytes(bpl)] * (height - len(page))
            bad += sum(1 for a, g in zip(ref, got) if a != g.ljust(bpl, b"\0")[:bpl]) + abs(len(got) - height)
            compared += 1
        missing = len(f.read(1)) > 0
    name = sys.argv[1].rsplit("/", 1)[-1]
    verdict = "MATCH" if bad == 0 and not missing else f"MISMATCH ({bad} rows{', pages missing' if missing else ''})"
    print(f"{name}: {compared} pages decoded again: {verdict}")


if __name__ == "__main__":
    main()
