// The editor window on Qt's offscreen platform, driven as a user drives it: each key press and
// release goes to the window through the window system's queue, then the event loop runs until
// the repaint has been flushed. Every figure is one key (or command) with its repaint, on a
// one-line text and at line 500 000 of a million-line one.
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "app/editorwindow.h"
#include "app/findfield.h"
#include "app/findwindow.h"
#include "app/forms.h"
#include "app/virtualkeyboard.h"
#include "fakedialogs.h"
#include "qt/surfacewidget.h"
#include "qt/windowview.h"
#include "thai/tis620.h"
#include "thaitext.h"

namespace {

// Counts the paints the surface gets.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A key with the modifiers held and the text it types, as the window system reports it.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* text = "";
};

// The editor window as at program start, shown, with its questions answered here.
class Editor {
public:
    Editor() {
        fkanvela = &window;
        Fthaivk = &keyboard;
        window.memo.atlas = &keyboard.atlas;
        window.dialogs = &dialogs;
        window.view()->surface()->installEventFilter(&counter);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&window)) throw std::runtime_error("editor window not exposed");
        settle();
    }
    ~Editor() {
        fkanvela = nullptr;
        Fthaivk = nullptr;
    }

    Tfkanvela window;
    TFthaivk keyboard;
    FakeDialogs dialogs;
    QTemporaryDir dir;

    // A press and a release through the window system's queue, each followed by what the event
    // loop does with it. The modifier keys are held already: they are pressed and released apart.
    void stroke(Key k) {
        send(QEvent::KeyPress, k);
        send(QEvent::KeyRelease, k);
    }
    void send(QEvent::Type type, Key k) {
        qt_handleKeyEvent(window.windowHandle(), type, k.key, k.modifiers, QString::fromLatin1(k.text));
        settle();
    }
    // Runs the event loop until the paints it asked for have been made and flushed.
    void settle() {
        int seen;
        do {
            seen = counter.paints;
            QCoreApplication::processEvents();
        } while (counter.paints != seen);
    }
    int paints() const { return counter.paints; }
    // Opens a file through File / Open, not saving the text it replaces.
    void open(const QString& path) {
        if (window.memo.modified()) dialogs.answers.push_back(Dialogs::No);
        dialogs.files.push_back(path);
        stroke({Qt::Key_O, Qt::ControlModifier, "\x0f"});
        settle();
    }
    void home(std::int32_t line) {
        window.memo.gotopos(line, 0);
        window.view()->refresh();
        settle();
    }
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Made by its shortcut at the first use.
    FindWindow& findwindow() {
        if (!window.findwindow) stroke({Qt::Key_H, Qt::ControlModifier, "\x08"});
        return *window.findwindow;
    }
    // `bytes` after the first word of every line, as one store, once for the text loaded.
    void markeveryline(const std::string& bytes) {
        if (marked_ == loaded_) return;
        marked_ = loaded_;
        const std::string text = window.memo.lines.text();
        std::string marked;
        marked.reserve(text.size() + std::size_t(window.memo.lines.count()) * bytes.size());
        for (std::size_t p = 0; p < text.size();) {
            const std::size_t end = text.find("\r\n", p) + 2, space = std::min(text.find(' ', p), end - 2);
            marked.append(text, p, space - p).append(bytes).append(text, space, end - space);
            p = end;
        }
        window.memo.lines.setText(marked);
        home(target);
    }

    // The generated text of `lines` lines, loaded, the cursor at the start of the middle line.
    // The same text is written as UTF-8 beside it.
    void load(int lines) {
        if (loaded_ != lines) {
            const QString path = file(lines > 1 ? "big.txt" : "one.txt");
            const std::string text = bench::thaiText(lines);
            std::ofstream(path.toStdString(), std::ios::binary) << text;
            utf8 = path + QLatin1String(".utf8");
            std::ofstream(utf8.toStdString(), std::ios::binary) << thai::tis620ToUtf8(text);
            open(path);
            loaded_ = lines;
        }
        target = lines > 1 ? lines / 2 : 0;
        window.memo.selclear();
        home(target);
    }
    std::int32_t target = 0;
    QString utf8;  // the text as a UTF-8 file

private:
    PaintCounter counter;
    int loaded_ = -1, marked_ = -1;
};

// Made at the first benchmark, gone before the application.
std::unique_ptr<Editor> theEditor;

Editor& editor() {
    if (!theEditor) theEditor = std::make_unique<Editor>();
    return *theEditor;
}

// One benchmark: `before` and `after` run untimed around the timed `act`, which must repaint
// when `paints`; `held` is pressed before the first and released after the last. Reports the
// median and 99th percentile of the timed part in microseconds.
struct Case {
    const char* name;
    std::function<void(Editor&, std::int64_t)> before, act, after;
    bool paints = true;
    Qt::Key held = Qt::Key_unknown;
};

void run(benchmark::State& state, const Case& c, int lines) {
    Editor& e = editor();
    e.load(lines);
    const Qt::KeyboardModifiers heldModifier = c.held == Qt::Key_Shift     ? Qt::ShiftModifier
                                               : c.held == Qt::Key_Control ? Qt::ControlModifier
                                                                           : Qt::NoModifier;
    if (heldModifier) e.send(QEvent::KeyPress, {c.held});
    std::vector<double> times;
    std::int64_t n = 0;
    for (auto _ : state) {
        if (c.before) c.before(e, n);
        e.settle();
        const int paints = e.paints();
        const auto start = std::chrono::steady_clock::now();
        c.act(e, n);
        e.settle();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (c.paints && e.paints() == paints) state.SkipWithError("the window was not repainted");
        state.SetIterationTime(took.count());
        times.push_back(took.count() * 1e6);
        if (c.after) c.after(e, n);
        e.settle();
        ++n;
    }
    if (heldModifier) e.send(QEvent::KeyRelease, {c.held, heldModifier});
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

auto strokeOf(Key k) {
    return [k](Editor& e, std::int64_t) { e.stroke(k); };
}

const std::string absent = "\xF1\xF2";

// The fields of a Replace All of `absent` by THAI DIGIT THREE, FOUR, FIVE, put after the first
// word of every line.
void replacing(Editor& e, std::int64_t) {
    FindWindow& w = e.findwindow();
    w.findfield->settext(absent);
    w.replacefield->settext("\xF3\xF4\xF5");
    e.markeveryline(absent);
}
const Key a{Qt::Key_A, {}, "a"}, backspace{Qt::Key_Backspace, {}, "\b"}, enter{Qt::Key_Return, {}, "\r"};

// A key whose effect is taken back untimed, or the key that takes back an untimed edit.
const Case cases[] = {
    {"type", nullptr, strokeOf(a), strokeOf(backspace)},
    {"backspace", strokeOf(a), strokeOf(backspace), nullptr},
    {"undo_typed_char", strokeOf(a), strokeOf({Qt::Key_Z, Qt::ControlModifier, "\x1a"}), nullptr},
    // Return moves to the next line; with Hard Return on it splits the line.
    {"return", nullptr, strokeOf(enter), strokeOf({Qt::Key_Up})},
    {"return_split", [](Editor& e, std::int64_t) { e.window.memo.hardret = true; }, strokeOf(enter),
     [](Editor& e, std::int64_t) {
         e.stroke(backspace);
         e.window.memo.hardret = false;
     }},
    // Backspace at a line's start joins it to the line above, as the split above made them.
    {"backspace_join",
     [](Editor& e, std::int64_t) {
         e.window.memo.hardret = true;
         e.stroke(enter);
         e.window.memo.hardret = false;
     },
     strokeOf(backspace), nullptr},
    // Three lines pasted half a window above the target, so that on the long text as on the short
    // one the rows below them are in view.
    {"paste_3_lines",
     [](Editor& e, std::int64_t) {
         QGuiApplication::clipboard()->setText(QStringLiteral("pasted\r\nthree\r\nlines"));
         e.home(std::max(e.target - 6, 0));
     },
     strokeOf({Qt::Key_V, Qt::ControlModifier, "\x16"}),
     [](Editor& e, std::int64_t) {
         e.window.memo.deleterange(e.window.memo.linearpos(std::max(e.target - 6, 0), 0), 20);
         e.home(e.target);
     }},
    // Twenty steps right, then twenty back, growing and shrinking the selection.
    {"shift_right", nullptr,
     [](Editor& e, std::int64_t n) { e.stroke({n / 20 % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::ShiftModifier}); },
     nullptr, true, Qt::Key_Shift},
    {"ctrl_right", [](Editor& e, std::int64_t n) { if (n % 8 == 0) e.home(e.target); },
     strokeOf({Qt::Key_Right, Qt::ControlModifier}), nullptr, true, Qt::Key_Control},
    {"page_down", nullptr, strokeOf({Qt::Key_PageDown}), strokeOf({Qt::Key_PageUp})},
    {"paste_6_bytes", [](Editor&, std::int64_t) { QGuiApplication::clipboard()->setText(QStringLiteral("pasted")); },
     strokeOf({Qt::Key_V, Qt::ControlModifier, "\x16"}),
     [](Editor& e, std::int64_t) {
         e.window.memo.deleterange(e.window.memo.linearpos(e.target, 0), 6);
         e.home(e.target);
     }},
    {"full_repaint", nullptr,
     [](Editor& e, std::int64_t) {
         e.window.view()->window().Invalidate();
         e.window.view()->refresh();
     },
     nullptr},
    // Through the window's own commands.
    {"F3_search_not_found",
     [](Editor& e, std::int64_t) {
         engine::tm& memo = e.window.memo;
         memo.lines.set(0, "needle" + std::string(memo.lines[0]));
         memo.gotopos(0, 0);
         memo.selstart();
         memo.gotopos(0, 6);
         memo.selextend();
         e.dialogs.messages.clear();
     },
     strokeOf({Qt::Key_F3}),
     [](Editor& e, std::int64_t) {
         engine::tm& memo = e.window.memo;
         memo.selclear();
         memo.lines.set(0, std::string(memo.lines[0]).substr(6));
         e.home(e.target);
     },
     false},
    {"save", [](Editor& e, std::int64_t) { e.window.textname = e.file("saved.txt"); },
     strokeOf({Qt::Key_S, Qt::ControlModifier, "\x13"}), nullptr, false},
    {"load",
     [](Editor& e, std::int64_t) {
         e.dialogs.files.push_back(e.window.textname);
         if (e.window.memo.modified()) e.dialogs.answers.push_back(Dialogs::No);
     },
     strokeOf({Qt::Key_O, Qt::ControlModifier, "\x0f"}), [](Editor& e, std::int64_t) { e.home(e.target); }},
    {"save_utf8",
     [](Editor& e, std::int64_t) {
         e.window.textname = e.file("saved-utf8.txt");
         e.window.memo.setutf8(true);
     },
     strokeOf({Qt::Key_S, Qt::ControlModifier, "\x13"}), [](Editor& e, std::int64_t) { e.window.memo.setutf8(false); },
     false},
    {"load_utf8",
     [](Editor& e, std::int64_t) {
         e.dialogs.files.push_back(e.utf8);
         if (e.window.memo.modified()) e.dialogs.answers.push_back(Dialogs::No);
     },
     strokeOf({Qt::Key_O, Qt::ControlModifier, "\x0f"}), [](Editor& e, std::int64_t) { e.home(e.target); }},
    // Find and Replace through its window's buttons; THAI DIGIT ONE and TWO are in no word of the
    // text. Replace All and its undo come last: they put them after the first word of every line.
    {"find_next_not_found", [](Editor& e, std::int64_t) { e.findwindow().findfield->settext(absent); },
     [](Editor& e, std::int64_t) { e.findwindow().findnext->click(); }, nullptr, false},
    {"find_previous_not_found", [](Editor& e, std::int64_t) { e.findwindow().findfield->settext(absent); },
     [](Editor& e, std::int64_t) { e.findwindow().findprevious->click(); }, nullptr, false},
    {"replace_all_every_line", replacing, [](Editor& e, std::int64_t) { e.findwindow().replaceall->click(); },
     [](Editor& e, std::int64_t) {
         e.window.memo.undo();
         e.home(e.target);
     }},
    {"replace_all_undo",
     [](Editor& e, std::int64_t n) {
         replacing(e, n);
         e.findwindow().replaceall->click();
     },
     strokeOf({Qt::Key_Z, Qt::ControlModifier, "\x1a"}), [](Editor& e, std::int64_t) { e.home(e.target); }},
};

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int lines : {1, 1000000})
        for (const Case& c : cases) {
            auto* b = benchmark::RegisterBenchmark((std::string(c.name) + "/" + std::to_string(lines)).c_str(),
                                                   [&c, lines](benchmark::State& s) { run(s, c, lines); });
            b->UseManualTime()->Unit(benchmark::kMicrosecond);
            if (std::string_view(c.name).starts_with("load") || std::string_view(c.name).starts_with("save") ||
                std::string_view(c.name).starts_with("F3") || std::string_view(c.name).starts_with("find") ||
                std::string_view(c.name).starts_with("replace"))
                b->Unit(benchmark::kMillisecond)->MinTime(lines > 1 ? 3 : 0.5);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theEditor.reset();
    return 0;
}
