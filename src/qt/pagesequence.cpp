/*
 * Lists page indexes in printing order, reversing the document before repeating it so that both
 * copy modes work from the same sequence.
 */
#include "qt/pagesequence.h"

#include <algorithm>

namespace qtplatform {

std::vector<int> PageSequence::order(int pages) const {
    std::vector<int> document;
    for (int page = 0; page < pages; ++page) document.push_back(page);
    if (reverse) std::reverse(document.begin(), document.end());
    // Zero or negative copies count as one.
    const int n = std::max(copies, 1);
    std::vector<int> printed;
    if (collate) {
        for (int copy = 0; copy < n; ++copy) printed.insert(printed.end(), document.begin(), document.end());
    } else {
        // Three pages reversed, two copies: 2 2 1 1 0 0.
        for (int page : document) printed.insert(printed.end(), std::size_t(n), page);
    }
    return printed;
}

}  // namespace qtplatform
