#pragma once

#include <QString>

#include <string_view>

// TIS-620 bytes as Unicode, one character each; a byte without a character is U+FFFD.
QString unicodetext(std::string_view bytes);
