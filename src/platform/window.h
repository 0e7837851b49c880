#pragma once

#include <functional>

#include "platform/canvas.h"
#include "platform/scrollbar.h"

namespace platform {

enum class Pointer { IBeam, Drag };

// The editor window's client area as the engine draws on it: a surface that is the only copy of
// the window's pixels, its canvas, the two scroll bars and the area waiting to be painted. The
// toolkit shows the surface, feeds resizes and scroll-bar actions in, and runs `paintPending`
// from its event loop; the rest the engine needs of the window comes from its Host.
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
    Pointer pointer = Pointer::IBeam;  // shown by the toolkit after each mouse event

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
