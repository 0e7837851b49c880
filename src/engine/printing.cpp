// Printing: each page is drawn into a bitmap at screen resolution with the cell drawing of the
// screen, then handed to the printer enlarged by a whole factor.
#include <algorithm>
#include <string>

#include "engine/tm.h"

namespace engine {

namespace {

// num / den to the nearest whole number, halves to the even neighbour; both positive.
int roundhalfeven(int num, int den) {
    const int q = num / den, twice = 2 * (num % den);
    return twice > den || (twice == den && q % 2 != 0) ? q + 1 : q;
}

// Holds the flag for the length of one run, whichever way the run ends.
class RunFlag {
public:
    explicit RunFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunFlag() { flag_ = false; }
    RunFlag(const RunFlag&) = delete;
    RunFlag& operator=(const RunFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

void tm::print(bool whole) {
    platform::Printer* printer = &host_->printer();
    if (printrunning_) return;
    if (whole) {
        if (lines.textLength() == 0) return;
        printlines.setText(lines.text());
    } else {
        std::int64_t start, length;
        if (!selrange(start, length)) return;
        printlines.setText(lines.slice(start, length));
    }
    const RunFlag running(printrunning_);

    platform::Bitmap page;
    platform::Canvas pagecanvas(page);
    // The title goes with the job when it begins; cleared later it would not reach it.
    printer->setTitle("");
    printer->BeginDoc();
    const std::string savedcaption = host_->caption();
    auto setcaption = [&](const std::string& text) { host_->setCaption(text); };

    pagecanvas.copyMode = platform::CopyMode::SrcCopy;
    pagecanvas.font = canvas().font;
    pagecanvas.rasterizer = canvas().rasterizer;
    const int printscale = std::max(roundhalfeven(printer->dpiY(), host_->screenDpiY()), 1);
    page.resize(roundhalfeven(printer->PageWidth(), printscale), roundhalfeven(printer->PageHeight(), printscale));
    const int w = page.width(), h = page.height();
    const platform::Rect margin{w / 10, h / 20, w - w / 20, h - h / 20};

    if (margin.height() < lineh || margin.width() < cellw) {
        host_->warning("Paper too small. No printing");
    } else {
        int x = margin.left, y = margin.top;
        auto sendpage = [&] {
            y = margin.top;
            setcaption("Printing page " + std::to_string(printer->PageNumber()) + " - ESC to break");
            if (printer->Printing()) printer->drawPage(page, printscale);
            pagecanvas.FillRect(margin);
        };
        auto advance = [&] {
            x = margin.left;
            y += lineh;
            if (y + lineh > margin.bottom) {
                sendpage();
                if (printer->Printing()) printer->NewPage();
            }
        };
        for (int index = 0; index < printlines.count() && printer->Printing(); ++index) {
            const std::string_view s = printlines[index];
            std::int32_t p = 1;
            x = margin.left;
            while (p <= std::int32_t(s.size())) {
                if (x + cellw > margin.right) advance();
                drawglyphs(pagecanvas, x, y, s, p);
            }
            host_->processMessages();
            advance();
        }
        sendpage();
    }

    if (printer->Printing()) printer->EndDoc();
    setcaption(savedcaption);
}

}  // namespace engine
