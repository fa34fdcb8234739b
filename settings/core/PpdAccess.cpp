#include "settings/core/PpdAccess.h"

#include <cups/cups.h>

#include <cstring>
#include <span>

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
    if (ppd)
        ppdMarkOption(ppd, option.toUtf8().constData(), choice.toUtf8().constData());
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

} // namespace orv::ppd
