/*
 * Installs the package into a temporary stage with `cmake --install` and DESTDIR, maps installed
 * paths into that stage, and reads device output by counting Ghostscript-rendered pages and
 * cutting the PDF out of a PJL stream.
 */
#include "tests/install/StagedInstall.h"

namespace orv::install {

StagedInstall::StagedInstall()
{
    test::ProcessSpec spec;
    spec.program = ORV_CMAKE_COMMAND;
    spec.argv = {"cmake", "--install", ORV_TEST_BINARY_DIR};
    spec.env = test::filterEnv({{"DESTDIR", m_stage.str()}});
    m_result = test::runProcess(spec);
}

std::string StagedInstall::filter(const std::string& name) const
{
    return m_stage.str() + ORV_CUPS_SERVERBIN "/filter/" + name;
}

int renderedPages(const std::string& file)
{
    test::ProcessSpec gs;
    gs.program = "/usr/bin/gs";
    gs.argv = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=bbox", file};
    gs.env = test::filterEnv();
    test::ProcessResult r = test::runProcess(gs);
    if (r.exitStatus != 0)
        return -1;
    int pages = 0;
    // The bbox device writes one %%BoundingBox line per page to stderr, so three lines count as 3
    // pages.
    for (std::size_t at = r.err.find("%%BoundingBox:"); at != std::string::npos;
         at = r.err.find("%%BoundingBox:", at + 1))
        ++pages;
    return pages;
}

std::string pdfOf(const std::string& out)
{
    const std::string enter = "@PJL ENTER LANGUAGE=PDF\n";
    const std::size_t from = out.find(enter);
    // Taking the last trailer keeps earlier matching bytes inside the PDF; a missing or misordered
    // end yields an empty string.
    const std::size_t to = out.rfind("\033%-12345X@PJL\n@PJL EOJ");
    if (from == std::string::npos || to == std::string::npos || to < from)
        return {};
    return out.substr(from + enter.size(), to - from - enter.size());
}

} // namespace orv::install
