#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

#if defined(KANVELA_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#include "app/editorwindow.h"
#include "app/forms.h"
#include "qt/x11autorepeat.h"

namespace {

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// What the command line asks of this start: a file to open, or to end at once with a status.
struct CommandLine {
    std::optional<QString> file;
    std::optional<int> status;
};

// Needs the application object, which gives the program's name to the usage.
CommandLine readcommandline() {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A text editor for Thai script, kept as TIS-620."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("The text file to open; one that is not there yet is created by Save."),
                                 QStringLiteral("[FILE]"));

    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (!parsed || parser.positionalArguments().size() > 1) {
        const QString why = parsed ? QStringLiteral("Only one file can be opened.") : parser.errorText();
        std::fprintf(stderr, "kanvela: %s\n\n%s", qPrintable(why), qPrintable(parser.helpText()));
        return {std::nullopt, 2};
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return {std::nullopt, 0};
    }
    if (parser.isSet(version)) {
        std::puts("KANVELA " KANVELA_VERSION);
        return {std::nullopt, 0};
    }
    if (parser.positionalArguments().isEmpty()) return {};
    return {parser.positionalArguments().constFirst(), std::nullopt};
}

// Where there is no display, says how to see the editor all the same: an installed program has
// VNCLAUNCHER beside it, one in a build the source tree's script.
void saynodisplay(const QString& vnclauncher) {
    const QString way = QFileInfo(vnclauncher).isExecutable()
                            ? QStringLiteral("'%1 [FILE]'").arg(vnclauncher)
                            : QStringLiteral("'scripts/run.sh --vnc' in its source tree");
    std::fprintf(stderr,
                 "kanvela: there is no display to open here (DISPLAY and WAYLAND_DISPLAY are unset); "
                 "to see the editor, connect with 'ssh -X' from a desktop, or run %s and open a VNC viewer "
                 "at 127.0.0.1:5900 with the password it prints.\n",
                 qPrintable(way));
}

// Loads fontconfig's configuration and font lists on a thread of its own while the application
// object connects to the display; the menu bar's first text needs them. Joined when destroyed.
class FontconfigLoad {
public:
    FontconfigLoad() {
#if defined(KANVELA_HAVE_FONTCONFIG)
        thread_ = std::thread([] { FcInit(); });
#endif
    }
    ~FontconfigLoad() { join(); }
    FontconfigLoad(const FontconfigLoad&) = delete;
    FontconfigLoad& operator=(const FontconfigLoad&) = delete;
    void join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit then fails with EFBIG, which a save reports and recovers
    // from like a full disk, instead of ending the program with the text unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    // Read before any display is opened, so that --help and --version need none.
    CommandLine line;
    QString vnclauncher;
    {
        QCoreApplication reading(argc, argv);
        line = readcommandline();
        vnclauncher = QCoreApplication::applicationDirPath() + QStringLiteral("/kanvela-vnc");
    }
    if (line.status) return *line.status;
    // Qt aborts with a long message when it finds no display; say what to do instead.
    if (!set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        saynodisplay(vnclauncher);
        return 1;
    }
    // The editor's menu bar is always its own, in the window: so Qt need not ask the session bus
    // first whether the desktop would show menus instead, a wait that the first paint would share.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    FontconfigLoad fonts;
    QApplication app(argc, argv);
    qtplatform::askdetectableautorepeat();
    fonts.join();
    createforms();
    fkanvela->show();
    if (line.file) fkanvela->openatstart(*line.file);
    const int status = app.exec();
    destroyforms();
    return status;
}
