#pragma once

#include <QAccessible>
#include <QString>

#include <cstdint>

#include "engine/chartext.h"
#include "engine/textedit.h"

class QWidget;
class Tfkanvela;

// Tells a screen reader what changed in the editor's text surface, while one listens: each edit
// as the engine records it, and after each piece of work the cursor, the selection, the keyboard
// mode and the name when they changed. While none listens it only counts the characters.
class AccessibleFeed {
public:
    AccessibleFeed(Tfkanvela& editor, QWidget* surface);
    void afterwork();

    // Whether a screen reader listens and how it is told; tests that have none replace both.
    static inline bool (*listening)() = &QAccessible::isActive;
    static inline void (*send)(QAccessibleEvent* event) = &QAccessible::updateAccessibility;

private:
    void edited(const engine::TextEdit& edit);

    Tfkanvela& editor_;
    QWidget* surface_;
    const engine::CharText chars_;
    std::int64_t count_;  // the characters of the text before the edit being told
    std::int32_t line_ = -1, column_ = -1;
    std::int64_t caret_ = -1;
    engine::CharText::Span selection_;
    QString mode_, name_;
};
