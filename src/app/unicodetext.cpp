/*
 * Converts by way of UTF-8, which QString then decodes.
 */
#include "app/unicodetext.h"

#include "thai/tis620.h"

QString unicodetext(std::string_view bytes) { return QString::fromStdString(thai::tis620ToUtf8(bytes)); }
