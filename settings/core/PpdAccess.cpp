#include "settings/core/PpdAccess.h"

#include "common/Ppd.h"

#include <cups/cups.h>

#include <QHash>
#include <QList>
#include <QSet>

#include <algorithm>
#include <mutex>
#include <optional>

#include <cstring>
#include <span>
#include <string>
#include <unordered_map>
#include <strings.h>

namespace orv::ppd {

namespace {

std::span<ppd_choice_t> choicesOf(const ppd_option_t* option)
{
    if (!option || !option->choices || option->num_choices <= 0)
        return {};
    return {option->choices, static_cast<std::size_t>(option->num_choices)};
}

ppd_option_t* findInGroup(ppd_group_t* group, const QByteArray& keyword)
{
    for (int i = 0; i < group->num_options; ++i) {
        if (keyword == group->options[i].keyword)
            return &group->options[i];
    }
    for (int i = 0; i < group->num_subgroups; ++i) {
        if (ppd_option_t* option = findInGroup(&group->subgroups[i], keyword))
            return option;
    }
    return nullptr;
}

} // namespace

ppd_option_t* findOption(ppd_file_t* ppd, const QString& keyword)
{
    if (!ppd)
        return nullptr;
    const QByteArray wanted = keyword.toUtf8();
    for (int i = 0; i < ppd->num_groups; ++i) {
        if (ppd_option_t* option = findInGroup(&ppd->groups[i], wanted))
            return option;
    }
    return nullptr;
}

ppd_choice_t* findChoice(ppd_option_t* option, const QString& keyword)
{
    const QByteArray wanted = keyword.toUtf8();
    for (ppd_choice_t& choice : choicesOf(option)) {
        if (wanted == choice.choice)
            return &choice;
    }
    return nullptr;
}

ppd_choice_t* defaultChoice(ppd_option_t* option)
{
    return option ? findChoice(option, QString::fromUtf8(option->defchoice)) : nullptr;
}

QString optionKeyword(const ppd_option_t* option)
{
    return option ? QString::fromUtf8(option->keyword) : QString();
}

QString optionText(const ppd_option_t* option)
{
    return option ? QString::fromUtf8(option->text) : QString();
}

QString choiceKeyword(const ppd_choice_t* choice)
{
    return choice ? QString::fromUtf8(choice->choice) : QString();
}

QString choiceText(const ppd_choice_t* choice)
{
    return choice ? QString::fromUtf8(choice->text) : QString();
}

QString choiceKeywordForText(const ppd_option_t* option, const QString& text)
{
    for (const ppd_choice_t& choice : choicesOf(option)) {
        if (choiceText(&choice) == text)
            return choiceKeyword(&choice);
    }
    return QString();
}

ppd_choice_t* lastChoiceWithText(ppd_option_t* option, const QString& text)
{
    ppd_choice_t* found = nullptr;
    for (ppd_choice_t& choice : choicesOf(option)) {
        if (choiceText(&choice) == text)
            found = &choice;
    }
    return found;
}

void markChoice(ppd_file_t* ppd, const QString& option, const QString& choice)
{
    if (!ppd)
        return;
    markChoices(ppd, {{option.toUtf8(), choice.toUtf8()}});
}

namespace {

// Keywords cupsMarkOptions reads as job attributes and maps onto other
// options: a PPD option of such a name is marked on its own.
bool mappedByBatch(const QByteArray& option)
{
    for (const char* mapped : {"media", "output-bin", "output-mode", "print-quality", "sides", "resolution",
                               "printer-resolution", "multiple-document-handling", "finishings", "APPrinterPreset",
                               "mirror", "print-color-mode"}) {
        if (strcasecmp(option.constData(), mapped) == 0)
            return true;
    }
    return false;
}

// A mark of one listed choice of a pick-one option, which libcups would make
// with no custom value. The choice is null when libcups would mark nothing
// (no such option or choice).
struct PlainMark {
    ppd_option_t* option = nullptr;
    ppd_choice_t* choice = nullptr;
};

std::optional<PlainMark> plainMark(ppd_file_t* ppd, const QByteArray& option, const QByteArray& choice)
{
    // AP_D_InputSlot unmarks InputSlot even where the PPD lacks it.
    if (strcasecmp(option.constData(), "AP_D_InputSlot") == 0)
        return std::nullopt;
    if (qstrnicmp(choice.constData(), "Custom.", 7) == 0 || choice.startsWith('{'))
        return std::nullopt;
    PlainMark mark;
    mark.option = ppdFindOption(ppd, option.constData());
    if (!mark.option)
        return mark;
    if (mark.option->ui == PPD_UI_PICKMANY)
        return std::nullopt;
    // The first choice of that keyword without case, as libcups takes it.
    for (ppd_choice_t& candidate : choicesOf(mark.option)) {
        if (strcasecmp(candidate.choice, choice.constData()) == 0) {
            mark.choice = &candidate;
            break;
        }
    }
    return mark;
}

// PageSize and PageRegion unmark each other, InputSlot and ManualFeed too.
bool movesAnother(const QByteArray& option)
{
    for (const char* moving : {"PageSize", "PageRegion", "InputSlot", "ManualFeed"}) {
        if (strcasecmp(option.constData(), moving) == 0)
            return true;
    }
    return false;
}

void unmarkMarkedChoice(ppd_file_t* ppd, const char* option)
{
    if (ppd_choice_t* old = ppdFindMarkedChoice(ppd, option)) {
        old->marked = 0;
        cupsArrayRemove(ppd->marked, old);
    }
}

// Marks as ppdMarkOption does, page sizes and the options whose mark moves
// another's included, without its test of every constraint after the mark:
// that test only sets the options' conflict flags, which nothing here reads
// (the conflict checks ask libcups, which tests the marks itself).
void markPlainly(ppd_file_t* ppd, const PlainMark& mark)
{
    if (!mark.choice)
        return;
    const char* option = mark.option->keyword;
    unmarkMarkedChoice(ppd, option);
    if (strcasecmp(option, "PageSize") == 0 || strcasecmp(option, "PageRegion") == 0) {
        for (ppd_size_t& size : std::span(ppd->sizes, static_cast<std::size_t>(std::max(ppd->num_sizes, 0))))
            size.marked = strcasecmp(size.name, mark.choice->choice) == 0;
        unmarkMarkedChoice(ppd, strcasecmp(option, "PageSize") == 0 ? "PageRegion" : "PageSize");
    } else if (strcasecmp(option, "InputSlot") == 0) {
        unmarkMarkedChoice(ppd, "ManualFeed");
    } else if (strcasecmp(option, "ManualFeed") == 0 && strcasecmp(mark.choice->choice, "True") == 0) {
        unmarkMarkedChoice(ppd, "InputSlot");
    }
    mark.choice->marked = 1;
    cupsArrayAdd(ppd->marked, mark.choice);
}

} // namespace

void markChoices(ppd_file_t* ppd, const std::vector<std::pair<QByteArray, QByteArray>>& marks)
{
    if (!ppd)
        return;
    // The marks libcups makes, in one batch where their keywords allow.
    std::vector<cups_option_t> batch;
    QSet<QByteArray> batched; // lower case: a later plain mark of these waits its turn
    const auto markBatch = [&] {
        if (!batch.empty())
            cupsMarkOptions(ppd, static_cast<int>(batch.size()), batch.data());
        batch.clear();
        batched.clear();
    };
    for (const auto& [option, choice] : marks) {
        if (batched.isEmpty() || !batched.contains(option.toLower())) {
            if (const std::optional<PlainMark> plain = plainMark(ppd, option, choice)) {
                // Its mark may move one in the batch: that one first.
                if (movesAnother(option))
                    markBatch();
                markPlainly(ppd, *plain);
                continue;
            }
        }
        if (mappedByBatch(option)) {
            markBatch();
            ppdMarkOption(ppd, option.constData(), choice.constData());
        } else {
            // cupsMarkOptions only reads the names and values.
            batch.push_back({const_cast<char*>(option.constData()), const_cast<char*>(choice.constData())});
            batched.insert(option.toLower());
        }
    }
    markBatch();
}

void unmarkOption(ppd_file_t* ppd, ppd_option_t* option)
{
    for (ppd_choice_t& choice : choicesOf(option)) {
        choice.marked = 0;
        if (ppd && ppd->marked)
            cupsArrayRemove(ppd->marked, &choice);
    }
}

QString markedChoice(ppd_file_t* ppd, const QString& option)
{
    ppd_option_t* found = findOption(ppd, option);
    if (!found)
        return QString();
    // The choice libcups holds as marked for this very option.
    ppd_choice_t* marked = ppdFindMarkedChoice(ppd, found->keyword);
    return marked && marked->option == found ? choiceKeyword(marked) : QString();
}

bool installableConflict(ppd_file_t* ppd, const QString& option, const QString& choice)
{
    return ppd && ppdInstallableConflict(ppd, option.toUtf8().constData(), choice.toUtf8().constData()) != 0;
}

namespace {

bool sameWord(const char* a, const char* b)
{
    return strcasecmp(a, b) == 0;
}

// A choice that stands for a feature not used: a constraint naming its
// option without a choice does not hold for it.
bool isOffChoice(const char* choice)
{
    return sameWord(choice, "None") || sameWord(choice, "Off") || sameWord(choice, "False");
}

// One option of a constraint, as libcups keeps it: the option (looked up
// without case), and the choice named (empty: any but None, Off, False).
struct ConstraintEntry {
    QByteArray option;    // the PPD's keyword of it
    QByteArray lowOption; // the same, lower case: what the index is keyed by
    QByteArray choice;    // the PPD's keyword of the choice named; empty for none
    bool pickMany = false;
    // The choice named: the index lives no longer than its PPD.
    const ppd_choice_t* named = nullptr;
    int id = 0; // the same for every entry of this option and choice
};

struct Constraint {
    std::vector<ConstraintEntry> entries;
};

// The installable constraints of one PPD handle, as libcups builds them from
// the *UIConstraints/*NonUIConstraints lines and the cupsUIConstraints
// attributes: those naming an option of the (first) InstallableOptions group.
// It points into its PPD, and goes when a handle closes that PPD.
struct InstallableIndex {
    const ppd_file_t* ppd = nullptr; // the handle it was built for
    std::vector<Constraint> constraints;
    QHash<QByteArray, std::vector<int>> byOption; // lower-case option -> its constraints
    int entryIds = 0;                             // the entries' ids are below
};

// The index of the PPD last asked about, forgotten when a handle closes that
// PPD. Used on the GUI thread; a closing PPD may be another thread's (the
// printer list parses on a few), hence the lock.
std::mutex indexMutex;
InstallableIndex lastIndex;

void forgetIndexOf(const ppd_file_t* ppd)
{
    const std::lock_guard lock(indexMutex);
    if (lastIndex.ppd == ppd)
        lastIndex = InstallableIndex{};
}

const ppd_group_t* installableGroup(const ppd_file_t* ppd)
{
    for (int g = 0; g < ppd->num_groups; ++g) {
        if (sameWord(ppd->groups[g].name, "InstallableOptions"))
            return &ppd->groups[g];
    }
    return nullptr;
}

// Resolves the entries of a PPD's constraints as libcups does, each lookup
// through a map made once (libcups's own lookups walk the choices).
class EntryResolver {
public:
    EntryResolver(ppd_file_t* ppd, const ppd_group_t* group) : m_ppd(ppd)
    {
        for (int i = 0; group && i < group->num_options; ++i)
            m_installable.insert(QByteArray(group->options[i].keyword).toLower());
    }

    // The same for a constraint line's words, each pair resolved once (a PPD
    // repeats the same options and choices over thousands of lines).
    std::optional<ConstraintEntry> resolveLine(const char* option, const char* choice, bool* installable)
    {
        m_key.assign(option);
        m_key.push_back('\0');
        m_key.append(choice);
        auto known = m_lines.find(m_key);
        if (known == m_lines.end()) {
            Resolved resolved;
            resolved.entry = resolve(QByteArray(option), QByteArray(choice), &resolved.installable);
            known = m_lines.emplace(m_key, std::move(resolved)).first;
        }
        if (known->second.installable)
            *installable = true;
        return known->second.entry;
    }

    // An entry ("Custom<option> True" is the option's Custom choice); none
    // when the option or a named choice does not exist, which drops the
    // whole constraint. Sets *installable for an installed option.
    std::optional<ConstraintEntry> resolve(QByteArray option, QByteArray choice, bool* installable)
    {
        if (option.size() > 6 && qstrnicmp(option.constData(), "Custom", 6) == 0 &&
            sameWord(choice.constData(), "True")) {
            option = option.mid(6);
            choice = "Custom";
        }
        ppd_option_t* found = ppdFindOption(m_ppd, option.constData());
        if (!found)
            return std::nullopt;
        ConstraintEntry entry;
        entry.option = QByteArray(found->keyword);
        entry.lowOption = entry.option.toLower();
        entry.pickMany = found->ui == PPD_UI_PICKMANY;
        if (!choice.isEmpty()) {
            const ppd_choice_t* named = choiceOf(found, choice);
            if (!named)
                return std::nullopt;
            entry.choice = QByteArray(named->choice);
            entry.named = named;
        }
        if (m_installable.contains(option.toLower()))
            *installable = true;
        const QByteArray key = entry.lowOption + '\0' + entry.choice.toLower();
        auto id = m_ids.constFind(key);
        if (id == m_ids.cend())
            id = m_ids.insert(key, static_cast<int>(m_ids.size()));
        entry.id = *id;
        return entry;
    }

    int entryIds() const { return static_cast<int>(m_ids.size()); }

private:
    // The option's choice of that keyword without case, the first of such
    // ("Custom.<value>" is the Custom choice), as libcups finds it.
    const ppd_choice_t* choiceOf(const ppd_option_t* option, QByteArray choice)
    {
        auto known = m_choices.find(option);
        if (known == m_choices.end()) {
            known = m_choices.insert(option, {});
            for (int i = option->num_choices - 1; i >= 0; --i)
                known->insert(QByteArray(option->choices[i].choice).toLower(), &option->choices[i]);
        }
        if (qstrnicmp(choice.constData(), "Custom.", 7) == 0)
            choice = "Custom";
        return known->value(choice.toLower(), nullptr);
    }

    struct Resolved {
        std::optional<ConstraintEntry> entry;
        bool installable = false;
    };

    ppd_file_t* m_ppd;
    QSet<QByteArray> m_installable;
    QHash<QByteArray, int> m_ids;
    std::string m_key;
    std::unordered_map<std::string, Resolved> m_lines;
    QHash<const ppd_option_t*, QHash<QByteArray, const ppd_choice_t*>> m_choices;
};

void addConstraint(InstallableIndex& index, Constraint constraint)
{
    const int at = static_cast<int>(index.constraints.size());
    for (const ConstraintEntry& entry : constraint.entries) {
        std::vector<int>& list = index.byOption[entry.lowOption];
        if (list.empty() || list.back() != at)
            list.push_back(at);
    }
    index.constraints.push_back(std::move(constraint));
}

void buildIndex(InstallableIndex& index, ppd_file_t* ppd)
{
    index = InstallableIndex{};
    index.ppd = ppd;
    const ppd_group_t* group = installableGroup(ppd);
    if (!group)
        return;
    EntryResolver resolver(ppd, group);
    for (int i = 0; i < ppd->num_consts; ++i) {
        const ppd_const_t& line = ppd->consts[i];
        bool installable = false;
        const auto first = resolver.resolveLine(line.option1, line.choice1, &installable);
        const auto second = resolver.resolveLine(line.option2, line.choice2, &installable);
        if (first && second && installable)
            addConstraint(index, Constraint{{*first, *second}});
    }
    // "*cupsUIConstraints name: "*Option1 Choice1 *Option2 *Option3 Choice3"".
    for (ppd_attr_t* attr = ppdFindAttr(ppd, "cupsUIConstraints", nullptr); attr;
         attr = ppdFindNextAttr(ppd, "cupsUIConstraints", nullptr)) {
        if (!attr->value)
            continue;
        const QList<QByteArray> words = QByteArray(attr->value).simplified().split(' ');
        Constraint constraint;
        bool installable = false;
        bool whole = true;
        for (qsizetype w = 0; w < words.size() && whole; ++w) {
            if (!words[w].startsWith('*'))
                continue;
            QByteArray choice;
            if (w + 1 < words.size() && !words[w + 1].startsWith('*'))
                choice = words[w + 1];
            const auto entry = resolver.resolve(words[w].mid(1), choice, &installable);
            if (entry)
                constraint.entries.push_back(*entry);
            else
                whole = false;
        }
        if (whole && installable && !constraint.entries.empty())
            addConstraint(index, std::move(constraint));
    }
    index.entryIds = resolver.entryIds();
}

InstallableIndex& indexFor(ppd_file_t* ppd)
{
    static const bool observing = [] {
        orv::setPpdCloseObserver(forgetIndexOf);
        return true;
    }();
    (void)observing;
    const std::lock_guard lock(indexMutex);
    if (lastIndex.ppd != ppd)
        buildIndex(lastIndex, ppd);
    return lastIndex;
}

bool isPageSizeOption(const QByteArray& lowOption)
{
    return lowOption == "pagesize" || lowOption == "pageregion";
}

// The choice marked for the option. A page size named by the constraint
// counts as marked whether it is marked as PageSize or as PageRegion.
const ppd_choice_t* markedFor(ppd_file_t* ppd, const ConstraintEntry& entry)
{
    if (!entry.choice.isEmpty() && isPageSizeOption(entry.lowOption)) {
        if (const ppd_choice_t* size = ppdFindMarkedChoice(ppd, "PageSize"))
            return size;
        return ppdFindMarkedChoice(ppd, "PageRegion");
    }
    return ppdFindMarkedChoice(ppd, entry.option.constData());
}

// The entry holds with the PPD's marks.
bool holdsWithMarks(ppd_file_t* ppd, const ConstraintEntry& entry)
{
    if (entry.named && entry.pickMany)
        return entry.named->marked != 0;
    const ppd_choice_t* marked = markedFor(ppd, entry);
    if (!marked)
        return false;
    return entry.choice.isEmpty() ? !isOffChoice(marked->choice) : sameWord(marked->choice, entry.choice.constData());
}

} // namespace

std::vector<bool> installableConflicts(ppd_file_t* ppd, const ppd_option_t* option)
{
    const std::span<ppd_choice_t> choices = choicesOf(option);
    if (!ppd || !option)
        return {};
    // libcups reads an option named "Custom<keyword>" as that option's Custom
    // choice: such options are asked of libcups itself.
    if (qstrnicmp(option->keyword, "Custom", 6) == 0) {
        std::vector<bool> conflicts;
        for (const ppd_choice_t& choice : choices)
            conflicts.push_back(ppdInstallableConflict(ppd, option->keyword, choice.choice) != 0);
        return conflicts;
    }
    InstallableIndex& index = indexFor(ppd);
    const QByteArray lowOption = QByteArray(option->keyword).toLower();
    // libcups tests only the constraints that name the option.
    std::vector<bool> conflicts(choices.size(), false);
    const bool pageSizeOption = isPageSizeOption(lowOption);
    const auto own = index.byOption.constFind(lowOption);
    if (own == index.byOption.cend())
        return conflicts;
    std::vector<signed char> held(static_cast<std::size_t>(index.entryIds), -1);
    // Choice keyword (lower case) -> its positions, built once for the option.
    QHash<QByteArray, std::vector<std::size_t>> positions;
    // A constraint naming the option without a choice rules out every choice
    // but the off ones: marked once, after all constraints.
    bool everyOnChoice = false;
    for (const int i : *own) {
        const Constraint& constraint = index.constraints[i];
        // The other options' entries must hold with the marks; this
        // option's entries say which of its choices would complete it.
        const QByteArray* named = nullptr;
        bool possible = true;
        bool unnamed = false;
        for (const ConstraintEntry& entry : constraint.entries) {
            // A page size named for PageSize or PageRegion is compared with
            // the choice tested when that is a page size too.
            const bool ownEntry = entry.lowOption == lowOption ||
                                  (pageSizeOption && !entry.choice.isEmpty() && isPageSizeOption(entry.lowOption));
            if (!ownEntry) {
                // Each entry's answer is looked up in the marks once per call.
                signed char& holds = held[static_cast<std::size_t>(entry.id)];
                if (holds < 0)
                    holds = holdsWithMarks(ppd, entry) ? 1 : 0;
                possible = possible && holds == 1;
            } else if (entry.choice.isEmpty()) {
                unnamed = true;
            } else if (!named) {
                named = &entry.choice;
            } else if (!sameWord(named->constData(), entry.choice.constData())) {
                possible = false; // two different choices of one option at once
            }
            if (!possible)
                break;
        }
        if (!possible)
            continue;
        if (!named) {
            everyOnChoice = true;
            continue;
        }
        if (unnamed && isOffChoice(named->constData()))
            continue;
        if (positions.isEmpty()) {
            for (std::size_t c = 0; c < choices.size(); ++c)
                positions[QByteArray(choices[c].choice).toLower()].push_back(c);
        }
        for (const std::size_t c : positions.value(named->toLower()))
            conflicts[c] = true;
    }
    for (std::size_t c = 0; everyOnChoice && c < choices.size(); ++c) {
        if (!isOffChoice(choices[c].choice))
            conflicts[c] = true;
    }
    return conflicts;
}

} // namespace orv::ppd
