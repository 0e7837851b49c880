/*
 * Offers a typed character to the A..Z mode first, and otherwise maps it to Thai where the layout
 * applies and types it.
 */
#include "engine/keypress.h"

#include "thai/charsets.h"
#include "thai/keytables.h"

namespace engine {

void keypress(tm& memo, const KeyboardMode& mode, std::uint8_t& key) {
    if (mode.azmode && memo.azkey(key)) return;
    if (thai::thaikeys.contains(key) && mode.thaikbd && !mode.azmode) key = thai::ketmanee(key);
    memo.typechar(key);
    key = ' ';
    if (mode.azmode) memo.azpreview(key);
}

}  // namespace engine
