#pragma once

#include <string>

#include "platform/bitmap.h"

namespace platform {

// The system printer as the engine prints on it: one job of pages, each page one bitmap
// enlarged by a whole factor from the page's top left corner.
class Printer {
public:
    virtual ~Printer() = default;
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    virtual void Abort() = 0;
    // A job is running: begun, and neither ended nor aborted.
    virtual bool Printing() const = 0;
    virtual int PageNumber() const = 0;
    // The page in device pixels, and the device's vertical resolution in dots per inch.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int dpiY() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    // Puts `page` on the current page, each pixel a `scale` × `scale` square, without smoothing.
    virtual void drawPage(const Bitmap& page, int scale) = 0;
};

}  // namespace platform
