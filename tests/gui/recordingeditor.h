/*
 * Puts a real editor window on the screen for GUI tests and keeps a record of the input that
 * reaches it. The overridden handlers each append what they received to a list and then pass the
 * call to the base class, so the editor still acts on it. ShownEditor links that editor to a
 * keyboard window for its glyphs and to scripted dialogs for its answers, shows it, and empties
 * the lists, so a test starts with none of the input from start-up.
 */
#pragma once

#include <QTest>

#include <cstdint>
#include <vector>

#include "app/editorwindow.h"
#include "app/forms.h"
#include "app/virtualkeyboard.h"
#include "fakedialogs.h"

// An editor window that notes what reaches its key and mouse handlers, then handles it as usual.
class RecordingEditor : public Tfkanvela {
public:
    struct Key {
        std::uint16_t key;
        platform::ShiftState shift;
        bool operator==(const Key&) const = default;
    };
    struct Mouse {
        char what;  // 'd'own, 'm'ove, 'u'p
        platform::MouseButton button;
        platform::ShiftState shift;
        int x, y;
        bool operator==(const Mouse&) const = default;
    };

    std::vector<Key> keyDowns, keyUps;
    std::vector<std::uint8_t> keyPresses;
    std::vector<Mouse> mice;

    // The key comes by reference, so it is noted before the base handler, which is free to change
    // it.
    void FormKeyDown(std::uint16_t& key, platform::ShiftState shift) override {
        keyDowns.push_back({key, shift});
        Tfkanvela::FormKeyDown(key, shift);
    }
    void FormKeyUp(std::uint16_t& key, platform::ShiftState shift) override {
        keyUps.push_back({key, shift});
        Tfkanvela::FormKeyUp(key, shift);
    }
    void FormKeyPress(std::uint8_t& key) override {
        keyPresses.push_back(key);
        Tfkanvela::FormKeyPress(key);
    }
    void FormMouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) override {
        mice.push_back({'d', button, shift, x, y});
        Tfkanvela::FormMouseDown(button, shift, x, y);
    }
    void FormMouseMove(platform::ShiftState shift, int x, int y) override {
        // A move carries no button, so Left fills the field and an expected move has to be written
        // with Left too.
        mice.push_back({'m', platform::MouseButton::Left, shift, x, y});
        Tfkanvela::FormMouseMove(shift, x, y);
    }
    void FormMouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) override {
        mice.push_back({'u', button, shift, x, y});
        Tfkanvela::FormMouseUp(button, shift, x, y);
    }

    void forget() {
        keyDowns.clear();
        keyUps.clear();
        keyPresses.clear();
        mice.clear();
    }
};

// A shown editor window reading its glyphs from a keyboard window, as at program start, with
// its questions answered by the test.
struct ShownEditor {
    // The editor is given pointers to the two members after it, so all three have to stay together
    // for as long as the window is used.
    RecordingEditor editor;
    TFthaivk keyboard;
    FakeDialogs dialogs;

    // The globals, the glyph source and the dialogs are set before show(), because showing the
    // window can already paint it and run its handlers.
    ShownEditor() {
        fkanvela = &editor;
        Fthaivk = &keyboard;
        editor.memo.atlas = &keyboard.atlas;
        editor.dialogs = &dialogs;
        editor.show();
        editor.activateWindow();
        if (!QTest::qWaitForWindowExposed(&editor)) throw std::runtime_error("editor window not exposed");
        QCoreApplication::processEvents();
        // Showing and activating may have sent events of their own; dropping them lets a test
        // compare whole lists.
        editor.forget();
    }
    // The globals are cleared before the members they point to are destroyed.
    ~ShownEditor() {
        fkanvela = nullptr;
        Fthaivk = nullptr;
    }
};
