#pragma once

#include <QIcon>
#include <QInputMethodEvent>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

#include "app/accessiblefeed.h"
#include "app/dialogs.h"
#include "app/dictionary.h"
#include "app/surroundingtext.h"
#include "engine/tm.h"
#include "qt/formhandlers.h"
#include "qt/selectionoffer.h"
#include "qt/warningbox.h"

class QAction;
class FindWindow;

namespace qtplatform {
class WindowView;
}

// The editor window: the engine draws the text straight on its client area, and the window hands
// the engine every paint, resize, key and mouse event and carries the main menu.
class Tfkanvela : public QMainWindow, public qtplatform::FormHandlers, public qtplatform::WarningBox {
    Q_OBJECT
public:
    Tfkanvela();

    // The mode icons; the window shows one of them as its icon.
    QIcon thaiicon, abcicon, kanvelaicon;
    // What the open and save dialogs are shown with; each command fills in the rest before showing.
    FileDialogRequest OpenDialog, SaveDialog;
    // Everything asked or told through a box; set at program start, and by tests to answer.
    Dialogs* dialogs = nullptr;

    // The main menu, in menu order; an item holding sub-items has them in its menu().
    QAction *fileopt = nullptr, *newfilesel = nullptr, *Openfilesel = nullptr, *savefilesel = nullptr,
            *SavefileAssel = nullptr, *N1 = nullptr, *Printsel = nullptr, *N2 = nullptr, *exitsel = nullptr;
    QAction *editopt = nullptr, *Undosel = nullptr, *Redosel = nullptr, *N9 = nullptr, *Cutsel = nullptr,
            *Copysel = nullptr, *Pastesel = nullptr, *Deletesel = nullptr, *N3 = nullptr, *SelectAll = nullptr,
            *Findreplacesel = nullptr, *Gotolinesel = nullptr, *N6 = nullptr, *nrlines = nullptr;
    QAction *virtualkeyboard = nullptr, *keyboard = nullptr, *ThaonAbisZ = nullptr, *searches = nullptr;
    QAction *options = nullptr, *Fixedsys = nullptr, *Couriernew = nullptr, *N4 = nullptr, *Smallfont = nullptr,
            *Largefont = nullptr, *N8 = nullptr, *hardreturn = nullptr, *N11 = nullptr, *saveutf8 = nullptr;
    QAction *Dictionary = nullptr, *Opendicsel = nullptr, *Appenddicsel = nullptr, *Savedicassel = nullptr,
            *N5 = nullptr, *InsertCursorline = nullptr, *DeleteCursorline = nullptr, *N7 = nullptr,
            *dictname = nullptr, *nrdiclines = nullptr;
    QAction *Wordlist = nullptr, *N10 = nullptr, *Multiplywith = nullptr, *Divideby = nullptr,
            *ChangeFactorDivisor = nullptr, *about = nullptr;

    long double factor = 0;
    std::string numtext;
    QString textname;
    QString dicname;
    bool thaikbd = false;
    bool azmode = false;
    bool dicchanged = false;
    // Save has written "noname.txt" in this run; Save asks before replacing one it did not write.
    bool wrotenoname = false;
    DictionaryList dictionary{[this] { dicchange(); }};
    engine::tm memo;
    // Made at its first use; closes with the editor.
    FindWindow* findwindow = nullptr;

    // The application's title, shown on its message boxes; kept equal to the caption.
    QString apptitle;

    // The client area the engine draws on.
    qtplatform::WindowView* view() const { return view_; }

    // Asks the question while `pending` holds; "yes" runs `saveas`. True when the command that
    // asks may go on: nothing was pending, the answer was "no", or the Save As cleared `pending`.
    bool saveprompt(const QString& question, const std::function<bool()>& pending, void (Tfkanvela::*saveas)());
    // The prompts for the text and for the dictionary.
    bool textprompt();
    bool dicprompt();
    // Runs a load or save; a FileError it throws is shown, naming the file and the reason.
    void filejob(const std::function<void()>& job);
    // Tells that the file `name` is UTF-8 with a character TIS-620 cannot hold, when it is.
    void unholdablenote(const QString& name, const std::optional<thai::Unholdable>& found);
    bool savesuncharactered(const engine::SavedText& text);
    // Opens the file named on the command line as Open does, without the save prompt or the dialog.
    void openatstart(const QString& path);
    // The open and save dialogs set up for one command; nothing when cancelled.
    std::optional<QString> choosetoopen(const QString& title, int filterIndex, const QString& fileName);
    std::optional<QString> choosetosave(const QString& title, int filterIndex, const QString& fileName);

    // Window events.
    void FormCreate();
    void formresize();
    void FormPaint();
    void FormCloseQuery(bool& CanClose);
    void dicchange();
    void FormKeyDown(std::uint16_t& key, platform::ShiftState shift) override;
    void FormKeyUp(std::uint16_t& key, platform::ShiftState shift) override;
    void FormKeyPress(std::uint8_t& key) override;
    void FormMouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
    void FormMouseMove(platform::ShiftState shift, int x, int y) override;
    void FormMouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
    // The engine's warnings, in the warning box of `dialogs`.
    void showWarning(const std::string& text) override;

    // File menu.
    void newfileselClick();
    void OpenfileselClick();
    void savefileselClick();
    void SavefileAsselClick();
    void PrintselClick();
    void exitselClick();
    // Edit menu and search.
    void editoptClick();
    void UndoselClick();
    void RedoselClick();
    void CutselClick();
    void CopyselClick();
    void PasteselClick();
    void DeleteselClick();
    void SelectAllClick();
    void FindreplaceselClick();
    void GotolineselClick();
    void searchesClick();
    // Keyboard modes and windows.
    void virtualkeyboardClick();
    void Keyboardclick();
    void ThaonAbisZClick();
    void aboutClick();
    // Options menu.
    void optionsClick();
    void FixedsysClick();
    void CouriernewClick();
    void smallfontClick();
    void LargeFontClick();
    void hardreturnClick();
    void saveutf8Click();
    // Dictionary menu.
    void DictionaryClick();
    void OpendicselClick();
    void AppenddicselClick();
    void SavedicasselClick();
    void InsertCursorlineClick();
    void DeleteCursorlineClick();
    void WordlistClick();
    // Currency conversion.
    void MultiplywithClick();
    void DividebyClick();
    void ChangeFactorDivisorClick();

protected:
    bool event(QEvent* event) override;
    // The text surface has the keyboard focus; its keys, input method events and questions come
    // here.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // An input method types into the window; it is told the cursor cell and the text around it.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // A file dropped from a file manager is opened.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildmenu();
    // Runs a handler and shows what it drew.
    void run(void (Tfkanvela::*handler)());
    // Shows the name part of textname in the caption and makes the caption the application's title.
    void showname();
    // Open once the path is chosen: the name, the caption and the load.
    void openfile(const QString& path);
    // The icon of the layout in use when Thai on A..Z is off.
    const QIcon& layouticon() const;
    // Sets the window font's name and style and redraws with it.
    void setfont(const char* name, bool bold);
    void setscale(std::uint8_t scale);
    // After each piece of work: offers a changed selection to other programs and tells the
    // input method when the cursor, the selection or the text around the cursor changed.
    void desktopupdate();
    // Hands a key or input method event to the engine and shows what it did; false for others.
    bool input(QEvent* event);
    // The cursor cell in the coordinates of `widget`.
    QRect cursorcell(const QWidget* widget) const;
    // Answers an input method's questions to the text surface with inputMethodQuery, the cursor
    // cell in the surface's coordinates.
    void answerinputmethod(QInputMethodQueryEvent& query) const;
    // What an input method sends: a correction and the text it commits.
    void inputmethod(QInputMethodEvent& event);
    // Open of a dropped file, after the save prompt.
    void opendropped(const QString& path);

    qtplatform::WindowView* view_;
    qtplatform::SelectionOffer primary_;
    QRect imecursor_;
    SurroundingText imetext_;
    AccessibleFeed accessfeed_;
};
