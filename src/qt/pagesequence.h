#pragma once

#include <vector>

namespace qtplatform {

// The order in which a job's pages go to a device that neither makes copies nor reverses the
// pages itself: `copies` times, collated (1 2 3 1 2 3) or not (1 1 2 2 3 3), and last page first
// when reversed.
struct PageSequence {
    int copies = 1;
    bool collate = true;
    bool reverse = false;

    // Each page can go out as soon as it is drawn, `copies` times in a row; otherwise the pages
    // are kept until the last one is drawn.
    bool streams() const { return !reverse && (copies <= 1 || !collate); }
    // The printed pages: indexes of the `pages` drawn ones, counted from 0.
    std::vector<int> order(int pages) const;
};

}  // namespace qtplatform
