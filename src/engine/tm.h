#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/cellindex.h"
#include "engine/findreplace.h"
#include "engine/history.h"
#include "engine/linelist.h"
#include "engine/progress.h"
#include "engine/savedtext.h"
#include "engine/textformat.h"
#include "engine/widestline.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/keys.h"
#include "platform/host.h"
#include "platform/window.h"
#include "thai/atlas.h"

namespace engine {

// The Thai text engine: holds the document and draws it on its window, whose scroll bars it drives.
class tm {
    // The cursor and the selection. Only the engine's operations move them: gotopos, the
    // selection's operations and the commands; the rest of the program reads them below.
    CursorPlace caret_;
    bool dragging_ = false;
    // The sizes that follow from the scale, the font and the client area; setmetrics sets them.
    struct Metrics {
        std::int32_t clientw = 0, clienth = 0, pagelines = 0, pagecols = 0;
        std::uint8_t cellw = 0, cellh = 0, markh = 0, latinx = 0, lineh = 0;
        std::uint8_t lvltop = 0, lvlupper = 0, lvlbase = 0, lvllower = 0;
    } metrics_;

public:
    tm();
    tm(const tm&) = delete;
    tm& operator=(const tm&) = delete;

    // Given by the window right after creation: what the engine draws on and asks of the toolkit.
    void attach(platform::Host& host) {
        host_ = &host;
        owner = &host.window();
    }
    platform::Host& host() const { return *host_; }
    // The glyph atlas, held by the virtual keyboard window.
    const thai::GlyphAtlas* atlas = nullptr;

    // The text is drawn from the client area's corner.
    static constexpr std::int32_t originx = 0, originy = 0;
    // Read-only views of the metrics, the cursor, the selection and the word drag.
    const std::int32_t &clientw = metrics_.clientw, &clienth = metrics_.clienth;
    const bool& hassel = caret_.hassel;
    const bool& dragging = dragging_;
    std::uint8_t scale = 1;
    LineList lines;
    platform::Color selcolor = platform::clYellow;
    bool hardret = false;
    const std::uint8_t &cellw = metrics_.cellw, &cellh = metrics_.cellh, &markh = metrics_.markh;
    const std::uint8_t &latinx = metrics_.latinx, &lineh = metrics_.lineh;
    const std::uint8_t &lvltop = metrics_.lvltop, &lvlupper = metrics_.lvlupper;
    const std::uint8_t &lvlbase = metrics_.lvlbase, &lvllower = metrics_.lvllower;
    platform::Rect glyphsrc{0, 0, 12, 0};
    std::int32_t topline = 0, leftcol = 0;
    const std::int32_t &pagelines = metrics_.pagelines, &pagecols = metrics_.pagecols;
    const std::int32_t &curline = caret_.curline, &curcol = caret_.curcol;
    const std::int32_t &selanchorline = caret_.selanchorline, &selanchorcol = caret_.selanchorcol;
    const std::int32_t &selendline = caret_.selendline, &selendcol = caret_.selendcol;
    const std::int64_t &selanchorpos = caret_.selanchorpos, &selendpos = caret_.selendpos;
    LineList printlines;
    std::uint8_t azletter = 0;
    std::uint8_t azchoice = 0;

    // Document, cells and metrics.
    void newtext();
    void resetview();
    void setmetrics();
    // The end of a store or of a command's stores; `bare`: one of them changed no byte.
    void lineschange(bool bare);
    void fontchange();
    void resize();
    std::string cursorlinetext() const;
    void gotopos(std::int32_t line, std::int32_t column);
    std::int32_t cellcount(std::int32_t line) const;
    static std::int32_t cellbyte(std::string_view s, std::int32_t n);
    static std::int32_t bytecell(std::string_view s, std::int32_t n);
    // The same two on line `line` of `lines`: on a long line from the checkpoint before the
    // place, not from the line's start.
    std::int32_t linecellbyte(std::int32_t line, std::int32_t n) const;
    std::int32_t linebytecell(std::int32_t line, std::int32_t n) const;
    // The whole text is this engine's `lines`; its offsets come from the kept line starts.
    std::int64_t linearpos(std::int32_t line, std::int32_t column) const;
    static bool orderends(std::int32_t& line1, std::int32_t& line2, std::int32_t& column1, std::int32_t& column2);

    // Drawing.
    void paint();
    void paintlines(std::int32_t firstrow, std::int32_t lastrow, std::int32_t firstcol, std::int32_t lastcol);
    void paintspan(std::int32_t line1, std::int32_t line2, std::int32_t column1, std::int32_t column2);
    void markspan(std::int32_t line1, std::int32_t line2, std::int32_t column1, std::int32_t column2);
    void hidecursor();
    void drawcursor();

    // The selection.
    void selstart();
    void selclear();
    void selextend();
    void selectall();
    // Selects from cell `column1` of `line1` (the anchor) to cell `column2` of `line2` (the
    // cursor), which is scrolled into view.
    void selectspan(std::int32_t line1, std::int32_t column1, std::int32_t line2, std::int32_t column2);

    // Thai on A..Z.
    bool azkey(std::uint8_t& ch);
    void azpreview(std::uint8_t ch);
    void azcancel();

    // Text files. Both throw FileError naming the file and the reason. A UTF-8 file opens as its
    // TIS-620 text and is saved back in the form it came; one with a character TIS-620 cannot
    // hold is read byte for byte, and that character is returned. `progress` is told how far the
    // read or write has come. The file is read into a list of its own that takes the place of
    // `lines` only when whole, so both texts are held while it loads; when `progress` stops the
    // load, Cancelled is thrown and the text, view, `modified` and undo steps are as they were.
    std::optional<thai::Unholdable> loadfile(const std::string& path, const Progress& progress = {});
    void savefile(const std::string& path, const Progress& progress = {});
    // The same of what tosave measured, the text unchanged since.
    void savefile(const std::string& path, const SavedText& text, const Progress& progress = {});
    // What the next save writes, measured at most once: the question before a save and the save
    // take what they need of it from one pass over the text.
    SavedText tosave() const { return SavedText(lines, textformat_); }
    // How the next save writes the text; set by loadfile, cleared by newtext.
    const TextFormat& textformat() const { return textformat_; }
    // Whether Save would write anything other than what the last load or save left on disk: the
    // text moved off the history's save point, a line was stored since, or the format differs.
    bool modified() const;
    // The text and format as they stand are the file's: what a load, a save and New leave.
    void marksaved();
    // Switches the next save to UTF-8 or back to TIS-620: a change of the text's file.
    void setutf8(bool on);
    // When the next save writes UTF-8: the first byte of the text that has no character there,
    // which it writes as U+FFFD, and its line.
    std::optional<std::pair<int, std::uint8_t>> uncharactered() const { return uncharactered(tosave()); }
    std::optional<std::pair<int, std::uint8_t>> uncharactered(const SavedText& text) const;

    // Selected text and the clipboard. Reading the selected text moves nothing.
    std::string seltext() const;
    // When the selection runs from inside a line to the start of the next one, which seltext
    // reads as the rest of that line, the cursor goes to that line: only the line, with no
    // repaint and no scroll. A step of the commands that take such a selection as their text.
    void selfirstline();
    // Start and length of the selected range of the whole text; false when there is none.
    bool selrange(std::int64_t& start, std::int64_t& length) const;
    void copyrange(std::int64_t start, std::int64_t length);
    void deleterange(std::int64_t start, std::int64_t length);
    void copysel();
    void cutsel();
    void deletesel();
    void replacesel(std::string_view text);
    void paste();

    // Line and byte offset within it of a whole-text offset: the inverse of linearpos.
    std::pair<std::int32_t, std::int32_t> linearsplit(std::int64_t pos) const;
    // Finds the next occurrence of the selected text after it and selects it.
    bool search();
    // Find and Replace of a needle of TIS-620 bytes. A needle or a replacement that holds a line
    // break or a NUL, and an empty needle, find and replace nothing. Find next takes the first
    // occurrence after the selection or the cursor, find previous the last one before it; past
    // the end (start) of the text they go on from the start (end). A hit is selected and shown as
    // search does; when there is none, nothing changes.
    Found findnext(std::string_view needle, const FindOptions& options);
    Found findprev(std::string_view needle, const FindOptions& options);
    // When the selection is an occurrence, replaces it as one undo step; then finds the next.
    Replaced replace(std::string_view needle, std::string_view replacement, const FindOptions& options);
    // Replaces every occurrence in the text, or in the selection, left to right and without
    // overlap, as one edit and one undo step; the cursor stays on its line. Returns how many.
    std::int64_t replaceall(std::string_view needle, std::string_view replacement, const FindOptions& options);
    // Moves the cursor to the cell under a client pixel; true when that cell is outside the
    // selection's ends.
    bool hittest(int x, int y);

    // Undo and redo: a step is one user action, or the characters typed one after the other on
    // one line. Undo puts back the text and the cursor and selection as they were before the
    // step; redo does the step again and leaves the cursor where the step did.
    bool canundo() const { return history_.canUndo(); }
    bool canredo() const { return history_.canRedo(); }
    void undo();
    void redo();
    // The display size, 1 small or 2 large; the metrics follow.
    void setscale(std::uint8_t size);

    // Keys, characters and the mouse, routed here by the window.
    void keydown(std::uint16_t& key, platform::ShiftState shift);
    void typechar(std::uint8_t code);
    void mousedown(platform::MouseButton button, platform::ShiftState shift, int x, int y);
    void mousemove(platform::ShiftState shift, int x, int y);
    void mouseup(platform::MouseButton button, platform::ShiftState shift, int x, int y);
    // Removes up to `n` bytes before the cursor within its line; the cursor stays after what is
    // left before it. An input method's correction of what it typed.
    void removebefore(std::int32_t n);
    // The cursor cell's 0-based byte in its line, at most the line's length.
    std::size_t cursorbyte() const;

    // One user action: its edits of `lines` become one undo step when the outermost one ends.
    class Action {
    public:
        Action(tm& memo, bool typing);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        tm& memo_;
    };

private:
    platform::Host* host_ = nullptr;
    // The host's window, kept so that drawing asks the host nothing per cell.
    platform::Window* owner = nullptr;
    platform::Canvas& canvas() { return owner->canvas(); }
    bool insel(std::int32_t row, std::int32_t column) const;
    // Atlas image `image` as a 12 × 16 bitmap, black on white. The images are prepared once for
    // each atlas the engine is given, not per cell.
    const platform::Bitmap& glyphimage(int image);
    // Editing keys.
    void backspace();
    void deletekey();
    void linesplit();
    void linedelete();
    void lineinsert();
    // After the cursor line was replaced: the cursor within the reach of the line now there.
    void keepreach();
    void pageup();
    void pagedown();
    void wordright();
    void wordleft();
    void wordpick();
    // A screen row that lies on the window or next to it; drawing skips the others.
    bool rowshown(std::int64_t row) const;
    // The vertical bar's Range and Position from the line count and the first visible line.
    void setvertical();
    // The horizontal bar's Range: the virtual space past a line's end, or the longest line.
    platform::ScrollBar::Pixels horizontalrange();
    // `column` clamped to where the cursor may stand on line `line`.
    std::int32_t reachable(std::int32_t line, std::int32_t column) const;

    // The cursor as a selection point: clamped to its line's end, (N, 0) below the text.
    std::pair<std::int32_t, std::int32_t> cursorpoint() const;
    // The cursor put at a place as it is, neither clamped nor scrolled: a step of the commands
    // that set it before they select or move it with gotopos.
    void placecursor(std::int32_t line, std::int32_t column);
    friend struct CaretBuilder;  // the same for the set-up of benchmarks
    // The selection closed without a repaint, by the commands that repaint its cells themselves.
    void seldrop();
    // Selects the cells of the occurrence of `length` bytes at whole-text offset `hit` as search
    // does and shows them.
    void selecthit(std::int64_t hit, std::size_t length);
    // The selection's ends in text order; false when there is none or it is empty.
    bool selends(std::int32_t& line1, std::int32_t& line2, std::int32_t& column1, std::int32_t& column2) const;

    CursorPlace place() const;
    void restore(const CursorPlace& where);
    // Every edit of `lines` arrives at both: its rows are due a repaint, and it joins the action's step.
    void editrows(const TextEdit& edit);
    // Whether an edit joins the action's step; one that cannot be undone clears the history.
    bool undoable(const TextEdit& edit);
    bool keepedit_ = false;  // the last edit joins the step once its record is handed over
    void endaction();
    // Repaints the rows the edits since the last call changed, from the first changed cell on.
    void paintedits();
    // Applies a step's edits forwards or backwards, as no new step.
    void replay(const UndoStep& step, bool forwards);

    // Kept up to date by every edit of `lines`; asking may add a line's checkpoints.
    mutable CellIndex cellindex_;
    // The virtual space past a line's end reaches this many columns past a page's width.
    static constexpr std::int32_t virtualspace = 1022;
    WidestLine widest_{virtualspace};
    TextFormat textformat_;
    TextFormat savedformat_;  // the one the file on disk has
    History history_;
    bool stored_ = false;       // a line was stored without a change of its bytes since the save
    int actiondepth_ = 0;
    UndoStep pending_;
    bool replaying_ = false;
    bool typingopen_ = false;  // the last step may take the next typed character
    // The rows due a repaint: from (editline_, editcol_) through editlast_; the lines below it
    // moved down by editshift_ (up when negative). While editskept_ nothing was drawn since the
    // first of the edits, so the surface still shows those lines where they were.
    bool edited_ = false, editskept_ = false;
    std::int32_t editline_ = 0, editcol_ = 0, editlast_ = 0, editshift_ = 0;
    // Shows at rows below screen row `below` the lines that moved by `shift`: copied from where the
    // surface shows them when `kept`, drawn where it cannot.
    void moverows(std::int64_t below, std::int32_t shift, bool kept);

    std::vector<platform::Bitmap> glyphimages_;
    const thai::GlyphAtlas* preparedfrom_ = nullptr;
    // The selection's screen span while paintlines runs.
    std::int32_t spanr1_ = 0, spanr2_ = 0, spank1_ = 0, spank2_ = 0;

    // Printing: the whole text or the selection, page by page through a page bitmap.
public:
    void print(bool whole);
    // A print run is in progress; a second one is refused until it ends.
    bool printing() const { return printrunning_; }

private:
    // The glyph steps of one cell on any canvas, without the background: advances x by cellw
    // and p past the cell's bytes. Returns the right edge of what it drew, past x where a
    // character of the font is wider than its cell.
    int drawglyphs(platform::Canvas& c, int& x, int y, std::string_view s, std::int32_t& p);
    bool printrunning_ = false;
};

}  // namespace engine
