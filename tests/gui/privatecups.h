#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A CUPS scheduler of the test's own in a temporary directory, listening on a socket there, with
// one queue whose jobs land unchanged in a file: what Qt hands to CUPS is what the test reads.
class PrivateCups {
public:
    static constexpr const char* queue = "kanvela-test";

    // Starts the scheduler and adds the queue; `error` says why that was not possible here.
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    QString error;
    QString directory() const { return dir_.path(); }
    QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }

    // Where the queue puts a job's document, the job's copies and options ("copies=2 Collate=True
    // ...") and, once the job is done, its title.
    static QString document(const QString& directory);
    static QString options(const QString& directory);
    static QString title(const QString& directory);
    // The scheduler's log, to tell why a job did not arrive.
    static QString log(const QString& directory);

private:
    bool start(const QString& cupsd);
    bool addQueue(const QString& lpadmin);

    QTemporaryDir dir_;
    QProcess cupsd_;
};
