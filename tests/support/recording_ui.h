#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/user_interface.h"

// Records every box and answers every list dialog as told.
class RecordingUI : public UserInterface {
  public:
    void ShowBox(const std::string& text) override { boxes.push_back(text); }

    std::optional<std::string> EditList(ListKind kind, const std::string& sourceText,
                                        const std::string& listText) override {
        listRequests.push_back({kind, sourceText, listText});
        if (cancelLists) return std::nullopt;
        return editedList ? editedList : std::optional<std::string>(listText);
    }

    struct ListRequest {
        ListKind kind;
        std::string sourceText;
        std::string listText;
    };

    std::vector<std::string> boxes;
    std::vector<ListRequest> listRequests;
    bool cancelLists = false;
    std::optional<std::string> editedList;  // the answer to every list dialog, when set
};
