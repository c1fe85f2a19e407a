#include "task/tsk_hook.h"

#include <cstring>
#include <string>

#include "foundation/paths/file_path.h"
#include "task/tsk_main_p.h"
#include "window/toolkit/xvt.h"

namespace {

void handOver(const std::string& name) {
    FilePath file;
    file.FileStringSet(name.c_str());
    TskFileHandOver(&file);
}

void commandLineFiles(const char* text) {
    if (!text || !*text)
        return;
    const bool quoted = text[0] == '"';
    const char separator = quoted ? '"' : ' ';
    // Behind the leading quote the pieces alternate: a name, what lies between two quoted
    // names, the next name, ...
    int index = 0;
    std::string piece;
    for (const char* at = quoted ? text + 1 : text;; ++at) {
        if (*at != separator && *at != '\0') {
            piece += *at;
            continue;
        }
        if (!quoted || index % 2 == 0)
            handOver(piece);
        if (*at == '\0')
            break;
        piece.clear();
        ++index;
    }
}

void copyData(const NM_COPYDATASTRUCT* data) {
    if (!data || data->id != TskCopyDataCommandLine || !data->data || data->size == 0)
        return;
    // The text ends at its terminator or at the end of the data, whichever comes first.
    const char* text = static_cast<const char*>(data->data);
    commandLineFiles(std::string(text, strnlen(text, data->size)).c_str());
}

} // namespace

short TskEventHook(HWND, unsigned message, unsigned, unsigned long lParam, long* result) {
    if (result)
        *result = 0;
    if (message == NM_COPYDATA)
        copyData(reinterpret_cast<const NM_COPYDATASTRUCT*>(lParam));
    return 1;
}

void TskHooksInstall() {
    XVT_EVENT_HOOK hook = &TskEventHook;
    xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, reinterpret_cast<intptr_t>(hook));
}

void TskHooksRemove() {
    xvt_vobj_set_attr(NULL_WIN, ATTR_EVENT_HOOK, 0);
}
