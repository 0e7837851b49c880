/*
 * Runs a private CUPS scheduler with a single queue and tells where its results land. The
 * constructor looks for the two programs, starts the scheduler on a socket in a temporary
 * directory and then adds the queue; the first step that fails sets the error text and ends the
 * setup. A job passes through a small shell filter into the out directory, where the static
 * methods give the paths of the document, options and title. The destructor stops the scheduler
 * before the directory goes away.
 */
#include "privatecups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace {

// findExecutable searches just these directories when it is given a list, not PATH, which for
// ordinary users often lacks them.
const QStringList sbin = {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/local/sbin")};

// The steps stop at the first failure. The size compared is that of the UTF-8 bytes, since write
// counts bytes and not characters.
bool writeFile(const QString& path, const QString& text, QFile::Permissions permissions) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) == text.toUtf8().size() && f.setPermissions(permissions);
}

const QFile::Permissions open755 = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                   QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
// For directories that both the test and the scheduler's filter user must be able to write in.
const QFile::Permissions open777 = open755 | QFile::WriteGroup | QFile::WriteOther;

// A4 with a printable area starting 18 points (25 pixels at 100 per inch) from each edge.
const char* const ppd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KANVTEST.PPD"
*Manufacturer: "Test"
*Product: "(Test)"
*ModelName: "Document file"
*ShortNickName: "Document file"
*NickName: "Document file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/pdf 0 %1"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";

}  // namespace

// An empty error afterwards means that the scheduler runs and the queue exists.
PrivateCups::PrivateCups() {
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), sbin);
    const QString lpadmin = QStandardPaths::findExecutable(QStringLiteral("lpadmin"), sbin);
    if (cupsd.isEmpty()) {
        error = QStringLiteral("no CUPS scheduler here (cupsd, Debian package cups-daemon)");
        return;
    }
    if (lpadmin.isEmpty()) {
        error = QStringLiteral("no lpadmin here (Debian package cups-client)");
        return;
    }
    if (!dir_.isValid()) {
        error = QStringLiteral("no temporary directory: ") + dir_.errorString();
        return;
    }
    // lpadmin talks to the scheduler through its socket, so the queue can be added only once start
    // has seen that socket.
    if (start(cupsd)) addQueue(lpadmin);
}

// Asks the scheduler to end, waits up to five seconds, then kills it and waits again. This runs
// before the members are destroyed, so the process is dealt with before dir_ removes the files it
// works on.
PrivateCups::~PrivateCups() {
    if (cupsd_.state() == QProcess::NotRunning) return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(5000)) {
        cupsd_.kill();
        cupsd_.waitForFinished(5000);
    }
}

// Needs the directory alone and not the object, like the three functions after it.
QString PrivateCups::document(const QString& directory) { return directory + QStringLiteral("/out/document.pdf"); }

QString PrivateCups::title(const QString& directory) { return directory + QStringLiteral("/out/title"); }

QString PrivateCups::options(const QString& directory) { return directory + QStringLiteral("/out/options"); }

// Gives the last 4000 bytes at most, and an empty string if the log cannot be opened, for instance
// because the scheduler never got as far as writing one.
QString PrivateCups::log(const QString& directory) {
    QFile f(directory + QStringLiteral("/log/error_log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll().right(4000)) : QString();
}

bool PrivateCups::start(const QString& cupsd) {
    const QString d = dir_.path();
    // The filters run as the scheduler's own user, which must reach the queue's files.
    QFile::setPermissions(d, open755);
    QDir root(d);
    for (const char* sub : {"spool", "cache", "state", "log"}) root.mkdir(QString::fromLatin1(sub));
    // The filter writes its results as another user, hence the write permission for everyone. It
    // is set in a separate step because the umask would take those bits away from a plain mkdir.
    for (const char* sub : {"tmp", "out"}) {
        root.mkdir(QString::fromLatin1(sub));
        QFile::setPermissions(root.filePath(QString::fromLatin1(sub)), open777);
    }
    // The queue's only filter passes the document on as it is and notes the job's copies and
    // options, then its title, which comes last: it tells that the job is done.
    const QString filter = root.filePath(QStringLiteral("passthrough"));
    // Every %1 in a text is replaced by the same argument, so one arg call fills all the paths of
    // cups-files.conf. CUPS hands a filter the title as $3, the copies as $4, the options as $5
    // and perhaps a file as $6; without that file, cat reads standard input. If cat fails, the
    // script exits before it writes a title, so a failed job never looks done. The filter needs
    // its execute bits to be run at all.
    const bool written =
        writeFile(root.filePath(QStringLiteral("cupsd.conf")),
                  QStringLiteral("Listen %1\nLogLevel debug\nBrowsing No\nWebInterface No\nDefaultPolicy open\n"
                                 "<Policy open>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                      .arg(socket()),
                  open755) &&
        writeFile(root.filePath(QStringLiteral("cups-files.conf")),
                  QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                 "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                                 "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n")
                      .arg(d),
                  open755) &&
        writeFile(filter,
                  QStringLiteral("#!/bin/sh\ncat \"${6:--}\" || exit 1\nprintf 'copies=%s %s' \"$4\" \"$5\" > '%1'\n"
                                 "printf '%s' \"$3\" > '%2'\n")
                      .arg(options(d), title(d)),
                  open755) &&
        writeFile(root.filePath(QStringLiteral("queue.ppd")), QString::fromLatin1(ppd).arg(filter), open755);
    if (!written) {
        error = QStringLiteral("could not write the scheduler's files in ") + d;
        return false;
    }

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // With -f the scheduler stays in the foreground and remains this object's child process.
    // Otherwise it would detach, and neither state() nor terminate() would refer to it.
    cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), root.filePath(QStringLiteral("cupsd.conf")),
                         QStringLiteral("-s"), root.filePath(QStringLiteral("cups-files.conf"))});
    const QDeadlineTimer deadline(10000);
    // Waiting for the process to finish serves as the pause between two looks at the socket: it
    // lasts 100 ms at most and returns early if the scheduler exits, which also ends the loop.
    while (!QFile::exists(socket()) && cupsd_.state() != QProcess::NotRunning && !deadline.hasExpired())
        cupsd_.waitForFinished(100);
    if (cupsd_.state() == QProcess::NotRunning || !QFile::exists(socket())) {
        // Joins the scheduler's own output, the process error and the log, because a failed start
        // may show up in just one of them.
        error = QStringLiteral("cupsd could not be started here: ") + QString::fromLocal8Bit(cupsd_.readAll()) +
                cupsd_.errorString() + u'\n' + log(d);
        return false;
    }
    return true;
}

bool PrivateCups::addQueue(const QString& lpadmin) {
    QProcess admin;
    admin.setProcessChannelMode(QProcess::MergedChannels);
    // The -E has to follow -p: there it enables the queue and lets it accept jobs, while before -p
    // it would ask for encryption. The file: device works because cups-files.conf says FileDevice
    // Yes.
    admin.start(lpadmin, {QStringLiteral("-h"), socket(), QStringLiteral("-p"), QString::fromLatin1(queue),
                          QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("file:") + document(directory()),
                          QStringLiteral("-P"), dir_.filePath(QStringLiteral("queue.ppd"))});
    if (admin.waitForFinished(30000) && admin.exitStatus() == QProcess::NormalExit && admin.exitCode() == 0) return true;
    error = QStringLiteral("the private scheduler refused the queue: ") + QString::fromLocal8Bit(admin.readAll()) +
            u'\n' + log(directory());
    return false;
}
