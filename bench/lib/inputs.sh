# Sourced by bench/run: generates the benchmark inputs into $W once and reuses
# them while they are newer than what they are made from. Nothing is downloaded.
# Needs: W LIB JOB_PPD DOC_PAGES DPI JOB_COPIES BIG_PAGES, and log().

# stale OUT SRC...: OUT is missing, empty or older than one of the SRCs.
stale() {
  local out=$1; shift
  [[ -s $out ]] || return 0
  local src
  for src in "$@"; do [[ $src -nt $out ]] && return 0; done
  return 1
}

GSPDF=(gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -dOmitInfoDate -dOmitID -dOmitXMP)
EMBED_ALL=(-c "<< /NeverEmbed [ ] >> setdistillerparams" -f)

make_inputs() {
  mkdir -p "$W/ppd"
  local gen=("$LIB/document.ps" "$LIB/make_document.py")

  # The mixed document: PostScript, then a PDF with every font embedded.
  if stale "$W/doc.ps" "${gen[@]}"; then
    log "doc.ps ($DOC_PAGES pages)"
    python3 "$LIB/make_document.py" "$LIB/document.ps" "$W/doc.ps" "$DOC_PAGES"
  fi
  if stale "$W/doc.pdf" "$W/doc.ps"; then
    log "doc.pdf"
    "${GSPDF[@]}" -sOutputFile="$W/doc.pdf" "${EMBED_ALL[@]}" "$W/doc.ps"
  fi

  # Its CUPS raster: 1-bit black, 2-bit black, 8-bit black, 8-bit RGB;
  # PackBits named in the page headers; the first page alone and the first
  # three for the short runs.
  local name space bits
  for spec in k1:3:1 k2:3:2 k8:3:8 rgb8:1:8; do
    IFS=: read -r name space bits <<< "$spec"
    if stale "$W/$name.ras" "$W/doc.pdf" "$LIB/raster_tool.py"; then
      log "$name.ras (${DPI} dpi)"
      gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=cups -r"$DPI" -dcupsColorSpace="$space" \
         -dcupsBitsPerColor="$bits" -dcupsColorOrder=0 -sOutputFile="$W/$name.raw.ras" "$W/doc.pdf" 2>/dev/null
      python3 "$LIB/raster_tool.py" "$W/$name.raw.ras" "$W/$name.ras" --compression 2
      rm -f "$W/$name.raw.ras"
    fi
    for n in 1 3; do
      if stale "$W/$name-p$n.ras" "$W/$name.ras"; then
        python3 "$LIB/raster_tool.py" "$W/$name.ras" "$W/$name-p$n.ras" --pages "$n"
      fi
    done
  done

  # PostScript jobs as CUPS's pstops hands them to a PostScript filter: the
  # document's pages through pdftops, then pstops with our PostScript PPD. The
  # long job repeats the document JOB_COPIES times.
  if stale "$W/job-short.ps" "$W/doc.pdf" "$JOB_PPD"; then
    log "job-short.ps"
    pdftops -level3 "$W/doc.pdf" "$W/doc-pdftops.ps"
    PPD=$JOB_PPD /usr/lib/cups/filter/pstops 1 bench Benchmark 1 "" "$W/doc-pdftops.ps" > "$W/job-short.ps" 2>/dev/null
    rm -f "$W/doc-pdftops.ps"
  fi
  if stale "$W/job.ps" "$W/doc.pdf" "$JOB_PPD"; then
    log "job.ps ($((DOC_PAGES * JOB_COPIES)) pages)"
    local copies=()
    for ((i = 0; i < JOB_COPIES; i++)); do copies+=("$W/doc.pdf"); done
    qpdf --empty --pages "${copies[@]}" -- "$W/long.pdf"
    pdftops -level3 "$W/long.pdf" "$W/long.ps"
    PPD=$JOB_PPD /usr/lib/cups/filter/pstops 1 bench Benchmark 1 "" "$W/long.ps" > "$W/job.ps" 2>/dev/null
    rm -f "$W/long.pdf" "$W/long.ps"
  fi

  # The large PDF: its own Flate-compressed image on every page.
  if stale "$W/big.pdf" "${gen[@]}"; then
    log "big.pdf ($BIG_PAGES pages; about a minute at full size)"
    python3 "$LIB/make_document.py" "$LIB/document.ps" "$W/big.ps" "$BIG_PAGES" --unique-images
    "${GSPDF[@]}" -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode \
      -sOutputFile="$W/big.pdf" "${EMBED_ALL[@]}" "$W/big.ps"
    rm -f "$W/big.ps"
  fi

  # Peer PPDs: rastertohp's LaserJet queue from CUPS's sample driver, two
  # rastertopclx queues from our own driver file.
  [[ -s $W/ppd/laserjet.ppd ]] || ppdc -d "$W/ppd" /usr/share/cups/drv/sample.drv
  if stale "$W/ppd/pclxmono.ppd" "$BENCH/peers/pclx.drv"; then
    ppdc -d "$W/ppd" "$BENCH/peers/pclx.drv"
  fi
}
