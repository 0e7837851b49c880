#pragma once

#include <string>
#include <string_view>

namespace engine {

// Cuts a text, fed in pieces, into lines: a line ends at CR LF, a lone CR or a lone LF; a final
// line end starts no further line; the text ends at its first NUL.
template <typename OnLine>
class LineSplitter {
public:
    explicit LineSplitter(OnLine onLine) : onLine_(onLine) {}

    // Returns false once a NUL has ended the text.
    bool feed(std::string_view piece) {
        if (ended_) return false;
        std::size_t i = 0;
        if (afterCR_ && !piece.empty()) {
            afterCR_ = false;
            if (piece[0] == '\n') i = 1;
        }
        while (i < piece.size()) {
            const std::size_t end = lineEnd(piece, i);
            if (end == piece.size()) {
                partial_.append(piece.substr(i));
                return true;
            }
            if (piece[end] == '\0') {
                partial_.append(piece.substr(i, end - i));
                ended_ = true;
                return false;
            }
            if (partial_.empty()) {
                onLine_(piece.substr(i, end - i));  // the common case: no copy
            } else {
                partial_.append(piece.substr(i, end - i));
                emit();
            }
            i = end + 1;
            if (piece[end] == '\r') {
                if (i == piece.size()) afterCR_ = true;
                else if (piece[i] == '\n') ++i;
            }
        }
        return true;
    }

    // The last line, when the text did not end with a line end.
    void finish() {
        if (!partial_.empty()) emit();
    }

private:
    // The first CR, LF or NUL at or after `i`, or the piece's size.
    static std::size_t lineEnd(std::string_view piece, std::size_t i) {
        for (; i < piece.size(); ++i) {
            const auto c = static_cast<unsigned char>(piece[i]);
            if (c <= '\r' && (c == '\r' || c == '\n' || c == 0)) return i;
        }
        return i;
    }

    void emit() {
        onLine_(std::string_view(partial_));
        partial_.clear();
    }

    OnLine onLine_;
    std::string partial_;
    bool afterCR_ = false;
    bool ended_ = false;
};

}  // namespace engine
