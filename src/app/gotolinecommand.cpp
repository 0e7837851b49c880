// Go to Line moves the cursor to the start of the line asked for, as a movement key would.
#include <algorithm>

#include "app/editorwindow.h"

void Tfkanvela::GotolineselClick() {
    const int count = memo.lines.count();
    // The cursor may stand on a line past the end of the text; the field offers the last one then.
    const std::optional<long long> asked = dialogs->goToLine(std::min(memo.curline + 1, count), count);
    if (!asked) return;
    const auto line = std::int32_t(std::clamp<long long>(*asked, 1, count));
    memo.hidecursor();
    memo.selclear();
    memo.gotopos(line - 1, 0);
    memo.drawcursor();
}
