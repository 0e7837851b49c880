// A byte range replaced across the list's blocks, where every line stays a line, is edited in
// place; it must give what cutting the edited whole text into lines again gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/linelist.h"

namespace {

// Every line ends in CR LF, the last one too, so the text has exactly as many lines as asked for.
std::string numbered(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i) + "\r\n";
    return text;
}

}  // namespace

TEST(LineListAcross, ARangeOverManyBlocksIsReplacedAsTheWholeTextWouldBe) {
    const std::string text = numbered(5000);
    const std::size_t at100 = text.find("line 100\r\n"), at4000 = text.find("line 4000\r\n");
    const std::size_t span = at4000 + 6 - (at100 + 2);  // from inside line 100 to inside line 4000
    const std::string middle = text.substr(at100 + 2, span);
    const auto replaced = [&](std::string lineEnd, std::string tail) {
        std::string s;
        for (std::size_t i = 0; i < middle.size(); ++i) {
            if (middle[i] == '\r') continue;
            if (middle[i] == '\n') s += lineEnd + tail;
            else s += char(middle[i] == 'i' ? 'I' : middle[i]);
        }
        return s;
    };
    struct Case {
        const char* what;
        std::size_t start, length;
        std::string insert;
    };
    const Case cases[] = {
        {"CR LF line ends", at100 + 2, span, replaced("\r\n", "")},
        {"lone LFs", at100 + 2, span, replaced("\n", "")},
        {"lone CRs and longer lines", at100 + 2, span, replaced("\r", "xx")},
        {"from a line's end to another's", at100 + 8, at4000 + 9 - (at100 + 8), std::string(3900, '\n')},
        {"a shorter insert on the same lines", at100 + 2, span, std::string(3900, '\n')},
    };
    for (const Case& c : cases) {
        engine::LineList l, expected;
        l.setText(text);
        int edits = 0;
        std::string record;
        // Watched only after setText, so that the count and the record come from the replacement
        // alone.
        l.watch({.edited = [&](const engine::TextEdit& e) { ++edits, record = e.removed; }});
        l.replaceRange(std::int64_t(c.start), std::int64_t(c.length), c.insert);
        std::string whole = text;
        whole.replace(c.start, c.length, c.insert);
        expected.setText(whole);
        ASSERT_EQ(l.text(), expected.text()) << c.what;
        ASSERT_EQ(l.count(), 5000) << c.what;
        EXPECT_EQ(edits, 1) << c.what;
        EXPECT_NE(record.find("line 2000\r\n"), std::string::npos) << c.what << ": the record holds what went";
        for (const int line : {0, 100, 101, 1023, 1024, 2500, 3999, 4000, 4999}) {
            EXPECT_EQ(l[line], expected[line]) << c.what << ", line " << line;
            EXPECT_EQ(l.lineStart(line), expected.lineStart(line)) << c.what << ", line " << line;
            EXPECT_EQ(l.lineAt(expected.lineStart(line)), line) << c.what;
        }
    }
}
