#pragma once

#include <QClipboard>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>

namespace qtplatform {

class TextMimeData;

// A window's selected text offered to other programs on one of the desktop's clipboards, on X the
// PRIMARY selection that a middle click pastes. The offer is made when a selection appears or
// changes and withdrawn when it goes; the text itself is read from `selected` only when a program
// asks for it, so extending a large selection copies nothing.
class SelectionOffer {
public:
    SelectionOffer(QClipboard::Mode mode, std::function<std::string()> selected);
    ~SelectionOffer();
    SelectionOffer(const SelectionOffer&) = delete;
    SelectionOffer& operator=(const SelectionOffer&) = delete;

    // Tells what is selected now, as a range of the text; length 0 when nothing is. Nothing
    // happens while it stays the same, so another program that took the clipboard keeps it.
    void track(std::int64_t start, std::int64_t length);

private:
    bool supported() const;
    void withdraw();

    QClipboard::Mode mode_;
    std::function<std::string()> selected_;
    std::int64_t start_ = 0, length_ = 0;
    // Ours while the clipboard holds it; the clipboard deletes it when another program takes over.
    QPointer<TextMimeData> offered_;
};

}  // namespace qtplatform
