#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/linelist.h"
#include "engine/textedit.h"

namespace engine {

// Where the cells of a document's long lines lie: for each such line its cell count and, about
// every `step` bytes, how many cells stand before that byte. A column's byte and a byte's column
// are then found by a short scan from the checkpoint before them instead of one from the line's
// start. A line's checkpoints are made when it is first asked about past its first bytes and
// from then on follow each edit's record; short lines are scanned as they are.
class CellIndex {
public:
    // Lines of `longLine` bytes or more are indexed, with a checkpoint about every `step` bytes.
    explicit CellIndex(std::int64_t longLine = 16 << 10, std::int64_t step = 4 << 10) : longLine_(longLine), step_(step) {}

    // What tm::cellcount, tm::cellbyte and tm::bytecell give for `text`, which is line `line`.
    std::int32_t cellcount(std::string_view text, int line);
    std::int32_t cellbyte(std::string_view text, int line, std::int32_t n);
    std::int32_t bytecell(std::string_view text, int line, std::int32_t n);
    // Follows an edit of `lines`, told after it.
    void edited(const LineList& lines, const TextEdit& edit);

    struct Checkpoint {
        std::int64_t byte, cells;  // the cells among the bytes before `byte`
    };
    // A line or a piece of one: checkpoints from {0, 0} on in byte order, its length and cells.
    struct Span {
        std::vector<Checkpoint> points;
        std::int64_t length = 0, cells = 0;
    };

private:
    struct Line {
        int index;
        Span span;
    };

    // The index of line `line`, whose bytes are `text`; null for a short line. One is made when
    // missing unless the question reaches less than `longLine` bytes or cells into the line,
    // which a scan from its start answers as fast.
    const Span* find(std::string_view text, int line, std::int64_t reach);
    // The first indexed line at or after `line`.
    std::vector<Line>::iterator at(int line);
    // Indexes the lines an edit left where `head` and `tail`, when given, indexed the first and
    // the last line it touched.
    void rebuild(const LineList& lines, const TextEdit& edit, const Line* head, const Line* tail);
    // Keeps `span` as the index of line `line` if that line is long, after cutting again the
    // pieces about bytes [from, to] that grew past two steps.
    void keep(const LineList& lines, int line, Span span, std::int64_t from, std::int64_t to);

    std::int64_t longLine_, step_;
    std::vector<Line> lines_;  // in index order
};

}  // namespace engine
