// Arbitrary bytes as a resource image, and as the raw-data resources of a library's table: every
// menu and window the index names, and a few numbers it may not, are looked up and released.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/resources/res_context_p.h"
#include "foundation/resources/res_library.h"
#include "window/toolkit/xvt_res.h"

namespace {

void lookUp(ResContext* context, uint16_t type, short number) {
    if (type == ResTypeMenu)
        xvt_res_free_menu_tree(ResContextMenuLoad(context, number));
    else
        xvt_res_free_win_def(ResContextWinDefLoad(context, number));
}

void exercise(ResContext* context) {
    for (short number : {0, 1, 1100, 1703, -1})
        for (uint16_t type : {ResTypeMenu, ResTypeWindow})
            lookUp(context, type, number);
    if (!context->image)
        return;
    // The numbers the index holds, read the way the index is laid out.
    ResStream stream = context->stream;
    for (uint32_t i = 0; i < context->entryCount && i < 64; ++i) {
        uint16_t number = 0;
        uint16_t type = 0;
        if (!ResStreamSeek(&stream, context->indexOffset + i * ResIndexEntrySize) ||
            !ResStreamBE16(&stream, &number) || !ResStreamBE16(&stream, &type))
            break;
        lookUp(context, type, short(number));
        lookUp(context, type == ResTypeMenu ? ResTypeWindow : ResTypeMenu, short(number));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResContext* context = ResContextNew();
    if (!context)
        return 0;
    if (size > 0 && (data[0] & 1)) {
        // A table: the bytes up to the first ';' are the directory, the rest are chunks of
        // the length the second byte gives.
        size_t split = 1;
        while (split < size && data[split] != ';')
            ++split;
        std::vector<ResLibraryEntry> entries;
        entries.push_back({ResKindRawData, ResImageDirectory, uint32_t(split - 1), data + 1});
        size_t chunk = size > 1 ? (data[1] % 64) + 1 : 1;
        uint16_t number = ResImageDirectory + 1;
        for (size_t at = split + 1; at < size && number < 65535; at += chunk, ++number) {
            size_t length = size - at < chunk ? size - at : chunk;
            entries.push_back({ResKindRawData, number, uint32_t(length), data + at});
        }
        ResLibraryTable table{ResLibraryMagic, uint32_t(entries.size()), entries.data()};
        ResContextOpenTable(context, &table);
    } else {
        ResContextOpenImage(context, data, size);
    }
    exercise(context);
    ResContextFree(context);
    return 0;
}
