#pragma once

#include <QCollator>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class LineList;
}

// The dictionary's entries: TIS-620 lines kept sorted and without duplicates. One comparison, the
// user's locale-aware collation of the lines' Unicode form ignoring case, gives the order, decides
// what counts as a duplicate and finds entries.
class DictionaryList {
public:
    explicit DictionaryList(std::function<void()> onChange = {});

    int count() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    // The entries in order.
    std::vector<std::string> lines() const;

    // Adds a line at its place; false, and nothing changes, when an equal entry is there.
    bool add(std::string_view line);
    // Adds the lines as if one after the other, first to last.
    void add(const engine::LineList& lines);
    // The content replaced by the lines, a line equal to an earlier one dropped.
    void assign(const engine::LineList& lines);
    // Removes the entry equal to the line; false when there is none.
    bool remove(std::string_view line);
    void clear();

    // Runs on every change of the entries.
    std::function<void()> onChange;

private:
    struct Entry {
        std::string bytes;
        QString text;  // what the collator compares
    };
    using Entries = std::vector<Entry>;

    Entry entry(std::string_view line) const;
    bool less(const Entry& a, const Entry& b) const { return collator_.compare(a.text, b.text) < 0; }
    // The first entry not below `e`, and whether it equals `e`.
    std::pair<Entries::iterator, bool> find(const Entry& e);
    // The lines sorted, each one equal to an earlier line dropped.
    Entries sorted(const engine::LineList& lines) const;
    void changed() const {
        if (onChange) onChange();
    }

    QCollator collator_;
    Entries entries_;
};
