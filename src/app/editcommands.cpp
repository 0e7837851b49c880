// The Edit menu: each command is one engine operation; the menu's opening brings the items up to date.
#include <QAction>

#include "app/editorwindow.h"
#include "qt/windowview.h"

void Tfkanvela::editoptClick() {
    Undosel->setEnabled(memo.canundo());
    Redosel->setEnabled(memo.canredo());
    for (QAction* item : {Copysel, Cutsel, Deletesel}) item->setEnabled(memo.hassel);
    Pastesel->setEnabled(view_->clipboard().hasText());
    nrlines->setText(QString::number(memo.lines.count()) + QLatin1String(" lines"));
}

void Tfkanvela::UndoselClick() { memo.undo(); }
void Tfkanvela::RedoselClick() { memo.redo(); }
void Tfkanvela::CutselClick() { memo.cutsel(); }
void Tfkanvela::CopyselClick() { memo.copysel(); }
void Tfkanvela::PasteselClick() { memo.paste(); }
void Tfkanvela::DeleteselClick() { memo.deletesel(); }
void Tfkanvela::SelectAllClick() { memo.selectall(); }
