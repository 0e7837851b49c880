#pragma once

#include <optional>
#include <string_view>

namespace thai {

enum class Encoding { Tis620, Utf8, Utf8Bom };
enum class LineEnd { CrLf, Lf };

// How a text file wrote its text, so that saving writes it back the same way. The default is the
// program's own: TIS-620 with CR LF after every line.
struct TextFormat {
    Encoding encoding = Encoding::Tis620;
    // The first line end's: a file of mixed ends is written back with that one throughout.
    // A lone CR gives CR LF.
    LineEnd lineEnd = LineEnd::CrLf;
    bool finalLineEnd = true;  // whether the last line ends with a line end

    bool utf8() const { return encoding != Encoding::Tis620; }

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// Finds a text's line ends from its bytes as they pass, a piece at a time, without going over
// them twice: the first line end, and whether the last byte is one.
class LineEnds {
public:
    // The text's next bytes; the text ends before a NUL, so they hold none.
    void note(std::string_view bytes);
    // Takes on what `rest` found of the bytes that follow those noted here.
    void follow(const LineEnds& rest);
    // Whether what was noted is empty or ends with a line end, so that what comes next begins a line.
    bool atLineStart() const { return last_ == '\n' || last_ == '\r' || !any_; }
    // `format` with the line ends noted; a text without any is given CR LF after every line.
    TextFormat in(TextFormat format) const;

private:
    std::optional<LineEnd> first_;
    char last_ = 0;
    bool any_ = false;
};

}  // namespace thai
