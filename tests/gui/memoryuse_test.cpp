// Memory in use stays flat: a long run of random keys, clicks and menu commands with the virtual
// keyboard shown ends, after New, within a few MB of where it began.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define LIVE_BYTES_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIVE_BYTES_FROM_ASAN 1
#endif
#endif
#ifdef LIVE_BYTES_FROM_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's sanitizer headers leave this one out; its runtime has the function.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#endif

#include "app/editorwindow.h"
#include "app/forms.h"
#include "app/virtualkeyboard.h"
#include "app/virtualkeyboardbar.h"
#include "fakedialogs.h"
#include "qt/surfacewidget.h"
#include "qt/windowview.h"
#include "tempdir.h"

namespace {

// The heap bytes in use now; the sanitizer's allocator replaces malloc's when it is built in.
long long liveBytes() {
#ifdef LIVE_BYTES_FROM_ASAN
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);  // large blocks are mapped apart
#endif
}

// Set to replay a failed run.
unsigned hammerSeed() {
    bool given = false;
    const int seed = qEnvironmentVariableIntValue("KANVELA_HAMMER_SEED", &given);
    return given ? unsigned(seed) : std::random_device{}();
}

constexpr int actionCount = 4000;
constexpr long long allowedGrowth = 3 << 20;
// Paste only while the text is short, so that pasting it into itself cannot grow it without end.
constexpr std::size_t pasteLimit = 4096;

const Qt::Key editingKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,       Qt::Key_Down,     Qt::Key_Home,
                               Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Delete,
                               Qt::Key_Return};
const char typedCharacters[] = "abcdefghijklmnopqrstuvwxyzKQV0123456789 .,;:'[]-=/";

// The program's windows as at start, the keyboard window shown, every question answered at once.
struct Hammering : ::testing::Test {
    TemporaryCurrentDir dir;  // Save writes noname.txt here
    FakeDialogs dialogs;
    std::mt19937 random;
    std::vector<std::pair<QMenu*, QAction*>> commands;  // the menu that opens first, or null

    Hammering() {
        createforms();
        fkanvela->dialogs = &dialogs;
        fkanvela->show();
        Fthaivk->show();
        if (!QTest::qWaitForWindowExposed(fkanvela) || !QTest::qWaitForWindowExposed(Fthaivk))
            throw std::runtime_error("windows not shown");
        collectCommands();
    }
    ~Hammering() override { destroyforms(); }

    // Every item of the main menu but Exit, and the keyboard window's toggle, which runs in pairs.
    void collectCommands() {
        for (QAction* top : fkanvela->menuBar()->actions()) {
            if (QMenu* menu = top->menu()) {
                for (QAction* item : menu->actions())
                    if (!item->isSeparator() && item != fkanvela->exitsel) commands.emplace_back(menu, item);
            } else if (top != fkanvela->virtualkeyboard) {
                commands.emplace_back(nullptr, top);
            }
        }
    }

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[std::size_t(pick(int(N)))];
    }
    Qt::KeyboardModifiers modifiers() {
        static const Qt::KeyboardModifiers choices[] = {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier,
                                                        Qt::ControlModifier};
        return pick(choices);
    }
    QPoint anywhere(const QWidget* widget) { return {pick(widget->width()), pick(widget->height())}; }
    QWidget* surface() { return fkanvela->view()->surface(); }

    void typeInto(QWidget* window) { QTest::keyClick(window, typedCharacters[pick(int(sizeof typedCharacters) - 1)]); }
    void editingKeyInto(QWidget* window) { QTest::keyClick(window, pick(editingKeys), modifiers()); }
    void pressPadButton() {
        PictureButton* button = Fthaivk->padButtons[pick(int(Fthaivk->padButtons.size()))];
        QTest::mouseClick(button, pick(2) ? Qt::LeftButton : Qt::RightButton);
    }
    void hoverTileAndChoose() {
        QLabel* tile = Fthaivk->tiles[std::size_t(pick(int(Fthaivk->tiles.size())))];
        QTest::mouseMove(tile, tile->rect().center());
        std::vector<PictureButton*> shown;
        for (PictureButton* b : Fthaivk->choices)
            if (b->isVisible()) shown.push_back(b);
        if (!shown.empty()) QTest::mouseClick(shown[std::size_t(pick(int(shown.size())))], Qt::LeftButton);
    }
    void clickInEditor() { QTest::mouseClick(surface(), Qt::LeftButton, modifiers(), anywhere(surface())); }
    // A left drag selects; a right one picks a word and drops a copy of it.
    void dragInEditor() {
        const Qt::MouseButton button = pick(2) ? Qt::LeftButton : Qt::RightButton;
        QTest::mousePress(surface(), button, {}, anywhere(surface()));
        QTest::mouseMove(surface(), anywhere(surface()));
        QTest::mouseRelease(surface(), button, {}, anywhere(surface()));
    }
    void menuCommand() {
        const auto& [menu, item] = commands[std::size_t(pick(int(commands.size())))];
        if (item == fkanvela->Pastesel && fkanvela->memo.lines.text().size() > pasteLimit) return;
        if (menu) emit menu->aboutToShow();
        if (item == fkanvela->newfilesel) dialogs.answers.push_back(Dialogs::No);
        if (item->isEnabled()) item->trigger();
    }
    void switchPads() { Fthaivk->Switch1->trigger(); }
    void hideAndShowKeyboard() {
        fkanvela->virtualkeyboard->trigger();
        fkanvela->virtualkeyboard->trigger();
    }

    const std::vector<std::function<void()>> actions{
        [this] { typeInto(fkanvela); },
        [this] { editingKeyInto(fkanvela); },
        [this] { typeInto(Fthaivk); },
        [this] { editingKeyInto(Fthaivk); },
        [this] { pressPadButton(); },
        [this] { hoverTileAndChoose(); },
        [this] { clickInEditor(); },
        [this] { dragInEditor(); },
        [this] { menuCommand(); },
        [this] { switchPads(); },
        [this] { hideAndShowKeyboard(); },
    };
    // Each action is painted before the next, as a user sees it.
    void act(const std::function<void()>& action) {
        action();
        QApplication::processEvents();
    }
    // New, then everything deleted later and painted.
    long long liveAfterNew() {
        dialogs.answers.push_back(Dialogs::No);
        fkanvela->newfilesel->trigger();
        dialogs.answers.clear();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        return liveBytes();
    }
};

TEST_F(Hammering, RandomKeysClicksAndCommandsLeaveMemoryWhereItWasAfterNew) {
    const unsigned seed = hammerSeed();
    SCOPED_TRACE(testing::Message() << "seed " << seed << " (replay with KANVELA_HAMMER_SEED=" << seed << ")");
    random.seed(seed);
    // Every kind of action first, twice, so that what is made once and kept is there before the count.
    for (int round = 0; round < 2; ++round)
        for (const auto& action : actions) act(action);
    const long long before = liveAfterNew();

    for (int n = 0; n < actionCount; ++n) act(actions[std::size_t(pick(int(actions.size())))]);
    const long long used = liveBytes();
    const long long after = liveAfterNew();

    RecordProperty("bytes_per_1000_actions", std::to_string((used - before) * 1000 / actionCount));
    RecordProperty("bytes_kept_after_new", std::to_string(after - before));
    EXPECT_TRUE(Fthaivk->isVisible());
    EXPECT_LT(after - before, allowedGrowth) << "live bytes before " << before << ", after " << actionCount
                                             << " actions " << used << ", after New " << after;
}

}  // namespace
