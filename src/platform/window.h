#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/printer.h"
#include "platform/scrollbar.h"

namespace platform {

enum class Pointer { IBeam, Drag };

// The editor window as the engine sees it: a client-area surface that is the only copy of the
// window's pixels, its canvas, the two scroll bars and the area waiting to be painted. The
// toolkit shows the surface, feeds resizes and scroll-bar actions in, and runs `paintPending`
// from its event loop.
class Window {
public:
    Window(int clientWidth, int clientHeight);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int clientWidth() const { return surface_.width(); }
    int clientHeight() const { return surface_.height(); }
    Bitmap& surface() { return surface_; }
    const Bitmap& surface() const { return surface_; }
    Canvas& canvas() { return canvas_; }
    ScrollBar& horzScrollBar() { return hbar_; }
    ScrollBar& vertScrollBar() { return vbar_; }

    Color color = clWhite;  // the window's colour
    Font font;              // the window's own font (its name and style); the canvas keeps a copy
    Pointer pointer = Pointer::IBeam;
    Clipboard* clipboard = nullptr;  // the toolkit's, or a test's
    Printer* printer = nullptr;

    // What printing needs of the window and the toolkit around it.
    std::function<std::string()> caption;
    std::function<void(const std::string&)> setCaption;
    std::function<void()> processMessages;  // handles the pending events once
    std::function<void(const std::string&)> warning;  // a warning box with an OK button
    int screenDpiY = 96;  // pixels per inch of the screen, the vertical resolution of the window's font

    // Requests a paint of the whole client area.
    void Invalidate() { damage(surface_.bounds()); }
    void damage(const Rect& r);
    const Rect& damaged() const { return damaged_; }

    // Runs the paint handler with ClipRect set to the damaged area's bounding rectangle.
    // Returns the rectangle that was painted (empty when nothing was pending).
    Rect paintPending();

    // The client area changed size: new pixels are damaged, the scroll bars' pages follow,
    // then the resize handler runs.
    void resize(int clientWidth, int clientHeight);

    std::function<void()> onPaint;
    std::function<void()> onResize;
    std::function<void(const Rect&)> onSurfaceChanged;  // pixels that changed outside a paint

private:
    void scrolled(ScrollBar::Pixels dx, ScrollBar::Pixels dy);

    Bitmap surface_;
    Canvas canvas_{surface_};
    ScrollBar hbar_, vbar_;
    Rect damaged_;
};

}  // namespace platform
