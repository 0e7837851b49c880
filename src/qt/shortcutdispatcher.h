#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QSet>

class QAction;
class QActionEvent;
class QMenu;
class QMenuBar;

namespace qtplatform {

// Takes the shortcut keys of a menu bar before any window of the program sees them as keys,
// also while another of its windows is active. A shortcut runs the opening handler of each
// menu that holds its item (a menu's aboutToShow), outermost first and each only if that menu
// is enabled, then the item itself if it is enabled by then; an item that is a menu runs its
// opening handler. Either way the key press, its characters and its release go no further.
// QAction's own shortcut handling never fires for these keys, so a disabled item cannot let its
// key through. Keys are left alone while a modal dialog or a popup menu has the keyboard.
// The keys are looked up in a table made from the menus when a key first needs it after the
// menus or a shortcut changed.
class ShortcutDispatcher : public QObject {
    Q_OBJECT
public:
    explicit ShortcutDispatcher(QMenuBar* menuBar, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the table was made from, for each item in the menus.
    struct Item {
        QKeySequence shortcut;
        QMenu* menu;
        bool separator;
        bool operator==(const Item&) const = default;
    };
    static Item itemOf(const QAction* action);

    // The item with that key as its shortcut and the menu items enclosing it, outermost first;
    // empty if none.
    QList<QAction*> find(int key);
    void collect(const QList<QAction*>& actions, QList<QAction*>& path);
    // Marks the table stale when the menus changed in a way it does not follow.
    void noteChange(QObject* watched, const QActionEvent& event);
    static void run(const QList<QAction*>& path);

    QMenuBar* menuBar_;
    QHash<int, QList<QAction*>> paths_;  // by QKeyCombination::toCombined()
    QHash<const QAction*, Item> items_;
    bool stale_ = true;
    QSet<int> taken_;  // keys whose press was taken; their releases are taken too
};

}  // namespace qtplatform
