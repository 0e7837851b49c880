// A file dropped on the window from a file manager opens as Open would; other drops are refused.
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include "app/editorwindow.h"
#include "qt/windowview.h"

namespace {

// The one local file, not a directory, that the drop brings, taken as a copy so that the file
// manager leaves it where it is; nothing, and the drop refused, for anything else.
std::optional<QString> takefile(QDropEvent& event) {
    event.ignore();
    const QMimeData* data = event.mimeData();
    if (!data || !data->hasUrls() || !(event.possibleActions() & Qt::CopyAction)) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    const QString path = urls.front().toLocalFile();
    if (QFileInfo(path).isDir()) return {};
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return path;
}

}  // namespace

void Tfkanvela::dragEnterEvent(QDragEnterEvent* event) { takefile(*event); }

// The file opens once the drop is over, so that the save prompt does not keep the program it
// came from waiting for the drop's end.
void Tfkanvela::dropEvent(QDropEvent* event) {
    if (const std::optional<QString> path = takefile(*event))
        QMetaObject::invokeMethod(this, [this, file = *path] { opendropped(file); }, Qt::QueuedConnection);
}

void Tfkanvela::opendropped(const QString& path) {
    if (textprompt()) openfile(path);
    view_->refresh();
}
