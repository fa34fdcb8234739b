#pragma once

// The package as `cmake --install` lays it out, staged into a folder of its
// own (DESTDIR), and what the installed-package tests read from device files.

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"

#include <string>

namespace orv::install {

class StagedInstall {
public:
    StagedInstall();
    const test::ProcessResult& result() const { return m_result; }
    // An installed filter by the name the PPDs give it.
    std::string filter(const std::string& name) const;
    // Where an installed path lies in the stage.
    std::string staged(const std::string& installedPath) const { return m_stage.str() + installedPath; }
    std::string root() const { return m_stage.str(); }

private:
    test::TempDir m_stage{"orvstage"};
    test::ProcessResult m_result;
};

// Pages Ghostscript renders from a PostScript or PDF file (one bounding box
// each); -1 when Ghostscript refuses the file.
int renderedPages(const std::string& file);

// The PDF in a PDF-filter device stream: between the header's last line and the trailer.
std::string pdfOf(const std::string& out);

} // namespace orv::install
