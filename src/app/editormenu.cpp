// The main menu of the editor window, built from one table in menu order.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <iterator>
#include <vector>

#include "app/editorwindow.h"

namespace {

// None makes a plain item; Off and On both make a checkable one and give its state at program
// start.
enum class Check { None, Off, On };

// One menu item. The rows carry no link to their parent: nesting follows from the level and the
// order of the rows alone.
struct MenuRow {
    int level;  // 0 on the menu bar, 1 in its menu
    // The window's field that receives the created action, through which the commands later
    // enable, check or rename the item.
    QAction* Tfkanvela::*item;
    const char* name;
    const char* caption;  // "-" for a separator
    const char* shortcut;
    void (Tfkanvela::*command)();  // for an item holding sub-items: run as its menu opens
    Check check = Check::None;
};

using T = Tfkanvela;

// Moving a row can change its parent, since a row belongs to the nearest row above it with a lower
// level. The first row must have level 0, and no row may be more than one level deeper than the
// row before it, or buildmenu() would find no open menu to put it in.
const MenuRow menuRows[] = {
    {0, &T::fileopt, "fileopt", "&File", "Ctrl+F", nullptr},
    {1, &T::newfilesel, "newfilesel", "&New", "", &T::newfileselClick},
    {1, &T::Openfilesel, "Openfilesel", "&Open...", "Ctrl+O", &T::OpenfileselClick},
    {1, &T::savefilesel, "savefilesel", "&Save", "Ctrl+S", &T::savefileselClick},
    {1, &T::SavefileAssel, "SavefileAssel", "Save &As...", "", &T::SavefileAsselClick},
    {1, &T::N1, "N1", "-", "", nullptr},
    {1, &T::Printsel, "Printsel", "&Print...", "", &T::PrintselClick},
    {1, &T::N2, "N2", "-", "", nullptr},
    {1, &T::exitsel, "exitsel", "E&xit", "", &T::exitselClick},
    {0, &T::editopt, "editopt", "&Edit", "", &T::editoptClick},
    {1, &T::Undosel, "Undosel", "&Undo", "Ctrl+Z", &T::UndoselClick},
    {1, &T::Redosel, "Redosel", "&Redo", "Ctrl+Shift+Z", &T::RedoselClick},
    {1, &T::N9, "N9", "-", "", nullptr},
    {1, &T::Cutsel, "Cutsel", "Cu&t", "Ctrl+X", &T::CutselClick},
    {1, &T::Copysel, "Copysel", "&Copy", "Ctrl+C", &T::CopyselClick},
    {1, &T::Pastesel, "Pastesel", "&Paste", "Ctrl+V", &T::PasteselClick},
    {1, &T::Deletesel, "Deletesel", "Delete", "", &T::DeleteselClick},
    {1, &T::N3, "N3", "-", "", nullptr},
    {1, &T::SelectAll, "SelectAll", "Select &All", "", &T::SelectAllClick},
    {1, &T::Findreplacesel, "Findreplacesel", "&Find and Replace...", "Ctrl+H", &T::FindreplaceselClick},
    {1, &T::Gotolinesel, "Gotolinesel", "&Go to Line...", "Ctrl+G", &T::GotolineselClick},
    {1, &T::N6, "N6", "-", "", nullptr},
    {1, &T::nrlines, "nrlines", "0", "", nullptr},
    {0, &T::virtualkeyboard, "virtualkeyboard", "&Virtual Kbd", "F4", &T::virtualkeyboardClick},
    {0, &T::keyboard, "keyboard", "&Keyboard F2", "F2", &T::Keyboardclick},
    {0, &T::ThaonAbisZ, "ThaonAbisZ", "&Thai on A..Z", "", &T::ThaonAbisZClick},
    {0, &T::searches, "searches", "&Search F3", "F3", &T::searchesClick},
    {0, &T::options, "options", "&Options", "", &T::optionsClick},
    {1, &T::Fixedsys, "Fixedsys", "Font &Fixedsys", "", &T::FixedsysClick, Check::Off},
    {1, &T::Couriernew, "Couriernew", "Font &Courier new", "", &T::CouriernewClick, Check::Off},
    {1, &T::N4, "N4", "-", "", nullptr},
    {1, &T::Smallfont, "Smallfont", "&Small Font", "", &T::smallfontClick, Check::On},
    {1, &T::Largefont, "Largefont", "&Large Font", "", &T::LargeFontClick, Check::Off},
    {1, &T::N8, "N8", "-", "", nullptr},
    {1, &T::hardreturn, "hardreturn", "&Hard Return", "", &T::hardreturnClick, Check::Off},
    {1, &T::N11, "N11", "-", "", nullptr},
    {1, &T::saveutf8, "saveutf8", "Save as &UTF-8", "", &T::saveutf8Click, Check::Off},
    {0, &T::Dictionary, "Dictionary", "&Dictionary", "", &T::DictionaryClick},
    {1, &T::Opendicsel, "Opendicsel", "&Open...", "", &T::OpendicselClick},
    {1, &T::Appenddicsel, "Appenddicsel", "&Append...", "", &T::AppenddicselClick},
    {1, &T::Savedicassel, "Savedicassel", "&Save As ...", "", &T::SavedicasselClick},
    {1, &T::N5, "N5", "-", "", nullptr},
    {1, &T::InsertCursorline, "InsertCursorline", "&Insert Cursorline", "", &T::InsertCursorlineClick},
    {1, &T::DeleteCursorline, "DeleteCursorline", "&Delete Cursorline", "", &T::DeleteCursorlineClick},
    {1, &T::N7, "N7", "-", "", nullptr},
    {1, &T::dictname, "dictname", "noname.dic", "", nullptr},
    {1, &T::nrdiclines, "nrdiclines", "0", "", nullptr},
    {0, &T::Wordlist, "Wordlist", "&Wordlist", "", &T::WordlistClick},
    {0, &T::N10, "N10", " */", "", nullptr},
    {1, &T::Multiplywith, "Multiplywith", "&Multiply with 40", "", &T::MultiplywithClick},
    {1, &T::Divideby, "Divideby", "&Divide by 40", "", &T::DividebyClick},
    {1, &T::ChangeFactorDivisor, "ChangeFactorDivisor", "&Change Factor/Divisor", "", &T::ChangeFactorDivisorClick},
    {0, &T::about, "about", "&About...", "", &T::aboutClick},
};

// Adds one item to a menu bar or a menu: a separator, a menu of its own, or a plain item.
template <typename Container>
QAction* addItem(Container* container, const MenuRow& row, bool holdsItems) {
    const QString caption = QString::fromLatin1(row.caption);
    // Tested before the caption is used, so a separator row gets an action too, and its field in
    // the window is set like the others.
    if (caption == QLatin1String("-")) return container->addSeparator();
    // The menu's own action stands for it, so the caller can name, store and enable a submenu just
    // like a plain item.
    if (holdsItems) return container->addMenu(caption)->menuAction();
    return container->addAction(caption);
}

}  // namespace

// Fills the window's action fields, so it has to run before FormCreate(), which reads the check
// mark of hardreturn and disables several items.
void Tfkanvela::buildmenu() {
    std::vector<QMenu*> menus;  // the open menu at each level
    for (auto row = std::begin(menuRows); row != std::end(menuRows); ++row) {
        const auto next = std::next(row);
        // Looking one row ahead tells whether this item needs a menu: fileopt at level 0 is
        // followed by newfilesel at level 1, so it gets one, while about is the last row and stays
        // plain.
        const bool holdsItems = next != std::end(menuRows) && next->level > row->level;
        // Closes the menus that ended before this row. A level 1 row keeps one entry, its parent;
        // a level 0 row such as editopt empties the list, so the File menu takes no more items.
        menus.resize(std::size_t(row->level));
        QAction* item = row->level == 0 ? addItem(menuBar(), *row, holdsItems) : addItem(menus.back(), *row, holdsItems);
        item->setObjectName(QString::fromLatin1(row->name));
        if (*row->shortcut) item->setShortcut(QKeySequence(QString::fromLatin1(row->shortcut)));
        if (row->check != Check::None) {
            item->setCheckable(true);
            item->setChecked(row->check == Check::On);
        }
        // Stored before any handler can run, as handlers reach the items through these fields.
        this->*(row->item) = item;

        const auto command = row->command;
        if (QMenu* menu = item->menu()) {
            menu->setObjectName(QString::fromLatin1(row->name));
            // The rows that follow one level deeper are added to this menu through menus.back().
            menus.push_back(menu);
            // Running the command just before the menu shows lets it bring the items up to date,
            // as editoptClick() does for undo, redo and the line count.
            if (command) connect(menu, &QMenu::aboutToShow, this, [this, command] { run(command); });
        } else if (command) {
            // The command is captured by value, so the connection does not depend on the loop's
            // variables. Going through run() also refreshes the view after the handler.
            connect(item, &QAction::triggered, this, [this, item, command] {
                // A check mark is the handler's to set: undo the toggle QAction made by itself.
                if (item->isCheckable()) item->setChecked(!item->isChecked());
                // The handler sees the mark as it was before the click: Smallfont starts checked,
                // the click unchecks it, the line above checks it again. setChecked() does not
                // emit triggered, so this cannot call itself.
                run(command);
            });
        }
    }
}
