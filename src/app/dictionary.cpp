/*
 * Each line is decoded once into a Unicode key kept beside its bytes, and lookups, sorts and
 * merges compare those keys through less(). Single-line edits use find(), a binary search, so they
 * depend on entries_ staying sorted under the collator set up in the constructor. Whole lists pass
 * through sorted() first, then are merged in or replace the content. The callback runs last, when
 * entries_ already holds its new content.
 */
#include "app/dictionary.h"

#include <QLocale>

#include <algorithm>

#include "engine/linelist.h"
#include "thai/tis620.h"

DictionaryList::DictionaryList(std::function<void()> onChange) : onChange(std::move(onChange)), collator_(QLocale()) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

std::vector<std::string> DictionaryList::lines() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const Entry& e : entries_) result.push_back(e.bytes);
    return result;
}

DictionaryList::Entry DictionaryList::entry(std::string_view line) const {
    return {std::string(line), QString::fromStdString(thai::tis620ToUtf8(line))};
}

std::pair<DictionaryList::Entries::iterator, bool> DictionaryList::find(const Entry& e) {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), e,
                                     [this](const Entry& a, const Entry& b) { return less(a, b); });
    // The entry found is not below e, so it equals e when e is not below it either.
    return {at, at != entries_.end() && !less(e, *at)};
}

DictionaryList::Entries DictionaryList::sorted(const engine::LineList& lines) const {
    Entries result;
    result.reserve(std::size_t(lines.count()));
    for (int i = 0; i < lines.count(); ++i) result.push_back(entry(lines[i]));
    // Stable, so that of equal lines the first one stays.
    std::stable_sort(result.begin(), result.end(), [this](const Entry& a, const Entry& b) { return less(a, b); });
    // After the sort a neighbour is never below the kept entry, so "not less" means equal.
    result.erase(std::unique(result.begin(), result.end(),
                             [this](const Entry& kept, const Entry& next) { return !less(kept, next); }),
                 result.end());
    return result;
}

bool DictionaryList::add(std::string_view line) {
    Entry e = entry(line);
    const auto [at, found] = find(e);
    if (found) return false;
    entries_.insert(at, std::move(e));
    changed();
    return true;
}

// A merge, so that a long file costs no more than sorting it; the entries already there win.
void DictionaryList::add(const engine::LineList& lines) {
    Entries merged;
    merged.reserve(entries_.size() + std::size_t(lines.count()));
    auto old = entries_.begin();
    bool added = false;
    for (Entry& e : sorted(lines)) {
        for (; old != entries_.end() && less(*old, e); ++old) merged.push_back(std::move(*old));
        // The old entry is not moved yet; a later pass or the tail move takes it.
        if (old != entries_.end() && !less(e, *old)) continue;
        merged.push_back(std::move(e));
        added = true;
    }
    std::move(old, entries_.end(), std::back_inserter(merged));
    // Needed even when nothing was added, because the loop has moved entries out of entries_.
    entries_ = std::move(merged);
    if (added) changed();
}

void DictionaryList::assign(const engine::LineList& lines) {
    entries_ = sorted(lines);
    changed();
}

bool DictionaryList::remove(std::string_view line) {
    const auto [at, found] = find(entry(line));
    if (!found) return false;
    entries_.erase(at);
    changed();
    return true;
}

void DictionaryList::clear() {
    if (entries_.empty()) return;
    entries_.clear();
    changed();
}
