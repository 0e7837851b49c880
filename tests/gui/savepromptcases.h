#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "fakedialogs.h"

// The ways a save prompt goes, for the text's and the dictionary's alike: whether there was
// anything to lose, the answers given, the save dialog's answer after "yes", whether the command
// went on and whether the file was written.
struct PromptCase {
    const char* what;
    bool changed;
    std::vector<int> answers;
    std::optional<QString> saveAs;
    bool goesOn;
    bool saved;
};

// `target` is a file the save may write; `failing` one it cannot.
inline std::vector<PromptCase> promptCases(const QString& target, const QString& failing) {
    return {
        {"unchanged: no question", false, {}, std::nullopt, true, false},
        {"cancel", true, {Dialogs::Cancel}, std::nullopt, false, false},
        {"no gives the changes up", true, {Dialogs::No}, std::nullopt, true, false},
        {"yes, then the save dialog cancelled", true, {Dialogs::Yes}, std::nullopt, false, false},
        {"yes, then saved", true, {Dialogs::Yes}, target, true, true},
        {"yes, then the save failing", true, {Dialogs::Yes}, failing, false, false},
    };
}
