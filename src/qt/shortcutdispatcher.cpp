#include "qt/shortcutdispatcher.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "qt/keytranslation.h"

namespace qtplatform {

namespace {

int keyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return QKeyCombination(modifiers, Qt::Key(latinKey(event))).toCombined();
}

void runItem(QAction* item) {
    if (QMenu* menu = item->menu())
        emit menu->aboutToShow();
    else
        item->trigger();
}

}  // namespace

ShortcutDispatcher::ShortcutDispatcher(QMenuBar* menuBar, QObject* parent) : QObject(parent), menuBar_(menuBar) {}

ShortcutDispatcher::Item ShortcutDispatcher::itemOf(const QAction* action) {
    return {action->shortcut(), action->menu(), action->isSeparator()};
}

// Menu order, each item before the items of its menu: the first item with a key keeps it.
void ShortcutDispatcher::collect(const QList<QAction*>& actions, QList<QAction*>& path) {
    for (QAction* action : actions) {
        const Item item = itemOf(action);
        items_.insert(action, item);
        path.append(action);
        if (!item.separator && item.shortcut.count() == 1) {
            const int key = item.shortcut[0].toCombined();
            if (!paths_.contains(key)) paths_.insert(key, path);
        }
        if (item.menu) collect(item.menu->actions(), path);
        path.removeLast();
    }
}

// A copy, which shares the table's list: the items it runs may change the menus.
QList<QAction*> ShortcutDispatcher::find(int key) {
    if (stale_) {
        paths_.clear();
        items_.clear();
        QList<QAction*> path;
        collect(menuBar_->actions(), path);
        stale_ = false;
    }
    return paths_.value(key);
}

// Items added or removed anywhere in the menus, or an item that got another shortcut or menu or
// became a separator. Other changes, such as to an item's caption or enabled state, keep the table.
void ShortcutDispatcher::noteChange(QObject* watched, const QActionEvent& event) {
    if (stale_) return;
    if (event.type() != QEvent::ActionChanged) {
        stale_ = qobject_cast<QMenu*>(watched) || qobject_cast<QMenuBar*>(watched);
        return;
    }
    const auto it = items_.constFind(event.action());
    stale_ = it != items_.cend() && !(*it == itemOf(event.action()));
}

void ShortcutDispatcher::run(const QList<QAction*>& path) {
    for (qsizetype i = 0; i + 1 < path.size(); ++i)
        if (path[i]->isEnabled()) runItem(path[i]);
    if (path.back()->isEnabled()) runItem(path.back());
}

bool ShortcutDispatcher::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::ActionAdded || type == QEvent::ActionRemoved || type == QEvent::ActionChanged) {
        noteChange(watched, static_cast<QActionEvent&>(*event));
        return false;
    }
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
