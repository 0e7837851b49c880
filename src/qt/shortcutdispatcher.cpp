#include "qt/shortcutdispatcher.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "qt/keytranslation.h"

namespace qtplatform {

namespace {

QKeySequence keyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(latinKey(event))));
}

bool findIn(const QList<QAction*>& actions, const QKeySequence& key, QList<QAction*>& path) {
    for (QAction* action : actions) {
        path.append(action);
        if (!action->isSeparator() && action->shortcut() == key) return true;
        if (QMenu* menu = action->menu(); menu && findIn(menu->actions(), key, path)) return true;
        path.removeLast();
    }
    return false;
}

void runItem(QAction* item) {
    if (QMenu* menu = item->menu())
        emit menu->aboutToShow();
    else
        item->trigger();
}

}  // namespace

ShortcutDispatcher::ShortcutDispatcher(QMenuBar* menuBar, QObject* parent) : QObject(parent), menuBar_(menuBar) {}

QList<QAction*> ShortcutDispatcher::find(const QKeySequence& key) const {
    QList<QAction*> path;
    if (!findIn(menuBar_->actions(), key, path)) path.clear();
    return path;
}

void ShortcutDispatcher::run(const QList<QAction*>& path) {
    for (qsizetype i = 0; i + 1 < path.size(); ++i)
        if (path[i]->isEnabled()) runItem(path[i]);
    if (path.back()->isEnabled()) runItem(path.back());
}

bool ShortcutDispatcher::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (type == QEvent::KeyRelease) {
        if (!taken_.contains(key.key())) return false;
        if (!key.isAutoRepeat()) taken_.remove(key.key());
        return true;
    }
    if (QApplication::activeModalWidget()) return false;
    const QList<QAction*> path = find(keyOf(key));
    if (path.isEmpty()) return false;
    if (type == QEvent::ShortcutOverride) {
        // Claimed as a key, so that no QShortcut or QAction acts on it; the press comes next.
        event->accept();
        return true;
    }
    if (QApplication::activePopupWidget()) return false;
    taken_.insert(key.key());
    run(path);
    return true;
}

}  // namespace qtplatform
