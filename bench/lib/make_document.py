#!/usr/bin/env python3
"""Writes the benchmark's mixed-content PostScript document.

make_document.py PROLOG OUT PAGES [--unique-images]

Every page has a headline, paragraphs in three fonts, a photo-like RGB image,
a chart, a pie and an ornament. With --unique-images each page stamps its
number into the image, so a PDF made from it holds one image object per page
(that is what makes the large PDF large).
"""
import sys


def main() -> None:
    prolog, out, pages = sys.argv[1], sys.argv[2], int(sys.argv[3])
    unique = "--unique-images" in sys.argv[4:]
    with open(out, "w") as f:
        f.write(f"%!PS-Adobe-3.0\n%%Title: benchmark mixed-content document\n%%Pages: {pages}\n"
                "%%DocumentMedia: A4 595 842 80 white ()\n%%EndComments\n%%BeginProlog\n")
        f.write(open(prolog).read())
        if unique:
            f.write("/photo0 /photo load def /pgno 0 def\n"
                    "/photo { /pgno pgno 1 add def rows 0 get 0 pgno 10 string cvs putinterval photo0 } bind def\n")
        f.write("%%EndProlog\n%%BeginSetup\n<< /PageSize [595 842] >> setpagedevice\n%%EndSetup\n")
        for p in range(1, pages + 1):
            ornament = "470 130 ornament" if p % 2 else "120 120 ornament"
            f.write(f"""%%Page: {p} {p}
gsave /Helvetica-Bold findfont 18 scalefont setfont 0 setgray
50 800 moveto (Benchmark document - page {p} of {pages}) show
0 0.3 0.6 setrgbcolor 2 setlinewidth 50 792 moveto 545 792 lineto stroke
0 setgray /Times-Roman findfont 10 scalefont setfont 50 775 495 11 paragraph pop
gsave 295 455 translate 250 188 scale photo grestore
0 setgray 0.5 setlinewidth 295 455 250 188 rectstroke 50 460 chart
/Helvetica-Oblique findfont 8 scalefont setfont 295 445 moveto (Figure {p}: synthetic photo) show
/Times-Roman findfont 10 scalefont setfont 50 425 300 20 paragraph pop 440 350 70 pie
/Courier findfont 9 scalefont setfont 50 170 495 8 paragraph pop {ornament}
/Helvetica findfont 8 scalefont setfont 280 30 moveto ({p}) show grestore showpage
""")
        f.write("%%Trailer\n%%EOF\n")


if __name__ == "__main__":
    main()
