// Dropped files: a drag that carries only local files (file URLs) is accepted by every window
// of the layer; the drop hands their paths, in the order of the drag, to the event hook.
#include "window/toolkit/xvt_dnd_p.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <string>
#include <vector>

#include "window/toolkit/xvt_window_p.h"

namespace {

// The local paths the drag carries; empty when it carries anything that is not a local file.
std::vector<std::string> localFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        files.push_back(url.toLocalFile().toLocal8Bit().toStdString());
    }
    return files;
}

} // namespace

bool xvtDropEvent(WINDOW win, QEvent* event) {
    auto* drag = static_cast<QDropEvent*>(event);
    const std::vector<std::string> files = localFiles(drag->mimeData());
    if (files.empty()) {
        drag->ignore();
        return true;
    }
    if (event->type() != QEvent::Drop) {
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    std::vector<const char*> texts;
    for (const std::string& file : files)
        texts.push_back(file.c_str());
    const QPoint at = drag->position().toPoint();
    struct NM_DROPFILES record {
        static_cast<uint32_t>(texts.size()), texts.data(), NM_POINT { at.x(), at.y() }
    };
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    xvt_native_send(xvt_native_handle(win), NM_DROPFILES, 0,
                    static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&record)));
    return true;
}
