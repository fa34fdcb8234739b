#pragma once

// How the settings application reads and marks a PPD (an open
// `orv::PpdHandle`, closed by its owner). libcups's own lookups ignore case
// and take "Custom.<value>" for the choice "Custom"; every keyword compared
// here is compared exactly, so these walk the options and choices themselves.
// Option and choice pointers point into the open PPD: they are used within one
// call and never kept, since a printer selection closes the PPD.

#include <cups/ppd.h>

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace orv::ppd {

// The option of exactly that keyword (any group, subgroups included), or null.
ppd_option_t* findOption(ppd_file_t* ppd, const QString& keyword);
// The choice of exactly that keyword, or null.
ppd_choice_t* findChoice(ppd_option_t* option, const QString& keyword);
// The choice the option's default names exactly, or null (an "Unknown" or
// "Custom." default names none).
ppd_choice_t* defaultChoice(ppd_option_t* option);

QString optionKeyword(const ppd_option_t* option);
// The option's displayed text (UTF-8 in the PPD handle).
QString optionText(const ppd_option_t* option);
QString choiceKeyword(const ppd_choice_t* choice);
QString choiceText(const ppd_choice_t* choice);

// The keyword of the first choice whose displayed text is exactly the text;
// null without an option or such a choice.
QString choiceKeywordForText(const ppd_option_t* option, const QString& text);
// The last choice whose displayed text is exactly the text (marking takes
// the last of choices that share a text), or null.
ppd_choice_t* lastChoiceWithText(ppd_option_t* option, const QString& text);

// Marks a choice of an option as ppdMarkOption does (the other choices of a
// pick-one option lose their mark). No PPD: nothing.
void markChoice(ppd_file_t* ppd, const QString& option, const QString& choice);
// Marks the choices in their order, with the marks ppdMarkOption would leave
// on each in turn. libcups tests every constraint after each of its marks,
// only to set flags nothing here reads: a plain choice of a pick-one option
// is marked here without it, the rest in one libcups batch.
void markChoices(ppd_file_t* ppd, const std::vector<std::pair<QByteArray, QByteArray>>& marks);
// Every choice of the option loses its mark, in the choices' flags and in the
// PPD's set of marked choices alike, so the marked-choice lookups and the
// conflict tests all see the option unmarked (libcups has no unmark of its own).
void unmarkOption(ppd_file_t* ppd, ppd_option_t* option);
// The keyword of the option's marked choice; null when none is marked.
QString markedChoice(ppd_file_t* ppd, const QString& option);

// Whether marking the choice would break a constraint with the installed
// options marked in the PPD (ppdInstallableConflict); never without a PPD.
bool installableConflict(ppd_file_t* ppd, const QString& option, const QString& choice);
// The same answer for every choice of the option at once, in the option's
// order (the option is the PPD's own). libcups tests every constraint of the
// PPD for each choice; here the installable constraints are indexed once per
// PPD handle and the marks they depend on looked at once per change of the
// marks, so a page of many choices costs what its choices and their
// constraints cost. Empty without a PPD or an option.
std::vector<bool> installableConflicts(ppd_file_t* ppd, const ppd_option_t* option);

} // namespace orv::ppd
