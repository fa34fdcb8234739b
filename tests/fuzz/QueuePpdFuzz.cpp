// A queue's PPD as the settings application loads it: read from the server's
// PPD folder (the direct path), localised, its group defaults marked, tested
// for the edition's listing, and every option and choice looked up, marked and
// unmarked through the application's own exact lookups.

#include "settings/core/PpdAccess.h"
#include "settings/core/PrinterList.h"
#include "settings/core/QueuePpd.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

#include <QFile>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::fuzz {

namespace {

// One server folder for the whole run; the PPD is written anew for each input.
const std::string& serverPpdFile()
{
    static const std::string file = [] {
        static char tmpl[] = "/tmp/orvfuzzppd-XXXXXX";
        require(mkdtemp(tmpl) != nullptr);
        require(mkdir((std::string(tmpl) + "/ppd").c_str(), 0700) == 0);
        setenv("CUPS_SERVERROOT", tmpl, 1);
        std::atexit([] {
            unlink((std::string(tmpl) + "/ppd/fuzzq.ppd").c_str());
            rmdir((std::string(tmpl) + "/ppd").c_str());
            rmdir(tmpl);
        });
        return std::string(tmpl) + "/ppd/fuzzq.ppd";
    }();
    return file;
}

void visitOption(ppd_file_t* ppd, ppd_option_t* option)
{
    using namespace orv::ppd;
    const QString keyword = optionKeyword(option);
    // The exact lookup finds an option of that keyword (the first of its name).
    ppd_option_t* found = findOption(ppd, keyword);
    require(found && optionKeyword(found) == keyword, "an option is found by its keyword");
    (void)optionText(option);
    if (ppd_choice_t* choice = defaultChoice(option))
        require(choiceKeyword(choice) == QString::fromUtf8(option->defchoice), "the default names its choice");
    for (int c = 0; c < option->num_choices; ++c) {
        ppd_choice_t* choice = &option->choices[c];
        const QString text = choiceText(choice);
        const QString first = choiceKeywordForText(option, text);
        require(!first.isNull() && findChoice(option, first), "a choice's text names a choice");
        ppd_choice_t* last = lastChoiceWithText(option, text);
        require(last && choiceText(last) == text, "the last choice with the text has it");
        (void)installableConflict(ppd, keyword, choiceKeyword(choice));
        markChoice(ppd, keyword, choiceKeyword(choice));
        (void)markedChoice(ppd, keyword);
    }
    unmarkOption(ppd, option);
    require(markedChoice(ppd, keyword).isNull(), "an unmarked option has no marked choice");
}

} // namespace

int fuzzQueuePpd(const std::uint8_t* data, std::size_t size)
{
    const std::string& file = serverPpdFile();
    {
        DiskFile content(std::string_view(reinterpret_cast<const char*>(data), size));
        require(rename(content.path().c_str(), file.c_str()) == 0);
    }
    QueuePpd queue = openQueuePpd(QStringLiteral("fuzzq"), CupsVersion{2, 0, 0});
    require(queue.path == QFile::decodeName(file.c_str()), "the direct path");
    require(!queue.current == !queue.installable, "both handles or none");
    ppd_file_t* ppd = queue.current.get();
    if (!ppd)
        return 0;
    ppdLocalize(ppd);
    markGroupDefaults(ppd);
    for (Edition edition : {Edition::Maker, Edition::FirstPartner, Edition::SecondPartner, Edition::Other})
        require(listingRowCount(ppd, edition) <= ppd->num_filters, "at most a row per filter line");
    for (int g = 0; g < ppd->num_groups; ++g) {
        ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o)
            visitOption(ppd, &group.options[o]);
        for (int s = 0; s < group.num_subgroups; ++s) {
            for (int o = 0; o < group.subgroups[s].num_options; ++o)
                visitOption(ppd, &group.subgroups[s].options[o]);
        }
    }
    (void)ppdConflicts(ppd);
    return 0;
}

} // namespace orv::fuzz
