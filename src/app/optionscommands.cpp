// The Options menu: the font for Latin text, the display size and Hard Return.
#include <QAction>

#include "app/editorwindow.h"
#include "qt/windowview.h"

// The font and size marks follow the state, whatever changed it; Hard Return's mark is the state.
void Tfkanvela::optionsClick() {
    const QString name = QString::fromStdString(view_->window().font.name).toLower();
    Fixedsys->setChecked(name == QLatin1String("fixedsys"));
    Couriernew->setChecked(name == QLatin1String("courier new"));
    Smallfont->setChecked(memo.scale == 1);
    Largefont->setChecked(memo.scale == 2);
    saveutf8->setChecked(memo.textformat().utf8());
}

void Tfkanvela::setfont(const char* name, bool bold) {
    platform::Font& font = view_->window().font;
    font.name = name;
    font.bold = bold;
    memo.fontchange();
}

void Tfkanvela::setscale(std::uint8_t scale) {
    memo.setscale(scale);
}

void Tfkanvela::FixedsysClick() { setfont("Fixedsys", false); }
void Tfkanvela::CouriernewClick() { setfont("Courier new", true); }
void Tfkanvela::smallfontClick() { setscale(1); }
void Tfkanvela::LargeFontClick() { setscale(2); }

// The text's file switches between UTF-8 and TIS-620 for the next save.
void Tfkanvela::saveutf8Click() {
    memo.setutf8(!memo.textformat().utf8());
    saveutf8->setChecked(memo.textformat().utf8());
}

void Tfkanvela::hardreturnClick() {
    hardreturn->setChecked(!hardreturn->isChecked());
    memo.hardret = hardreturn->isChecked();
}
