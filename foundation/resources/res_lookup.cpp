/*
 * Serves resource requests along two routes. Menus and windows are read through an opaque context,
 * which the caller creates for a library, keeps and releases. Strings, data and images go from
 * module to library to table on each call and share only the installed finder. Images take one
 * step more, through the toolkit's converter.
 */
#include "foundation/resources/res_lookup.h"

#include "foundation/resources/res_context_p.h"
#include "foundation/resources/res_library.h"
#include "foundation/resources/res_lookup_p.h"

// The toolkit turns image files into pictures. Referenced weakly so that the framework still
// links where the toolkit is built without image support; bitmaps and icons are then missing.
__attribute__((weak)) intptr_t xvt_res_image_to_pict(const unsigned char* bytes, uint32_t size,
                                                     RCT* frame);

namespace {

// Null until ResModuleLibrarySet runs. tableOf reads it at each lookup for a module, so a newly
// installed finder takes effect at the next one.
ResModuleLibrary moduleLibrary = nullptr;

// The table of the module's library, or the framework's own.
const ResLibraryTable* tableOf(TskVezoModule* module, bool* found) {
    *found = true;
    if (!module)
        return ResLibraryTableGet(nullptr);
    HINSTANCE library = moduleLibrary ? moduleLibrary(module) : nullptr;
    // A null library must not reach ResLibraryTableGet, which would take it for the framework and
    // answer the module's numbers with the framework's resources.
    if (!library) {
        *found = false;
        return nullptr;
    }
    return ResLibraryTableGet(library);
}

const ResLibraryEntry* libraryResource(TskVezoModule* module, uint16_t kind, short id) {
    bool found = false;
    const ResLibraryTable* table = tableOf(module, &found);
    // The table can still be null when the library was found but carries none; ResLibraryFind
    // accepts that. Ids are signed here and unsigned in the table, so resource 40000 is asked for
    // as -25536.
    return found ? ResLibraryFind(table, kind, uint16_t(id)) : nullptr;
}

} // namespace

void* ResContextCreate(HINSTANCE library) {
    ResContext* context = ResContextNew();
    if (context)
        ResContextOpenTable(context, ResLibraryTableGet(library));
    return context;
}

void ResContextRelease(void* context) {
    ResContextFree(static_cast<ResContext*>(context));
}

short ResContextIsOpen(const void* context) {
    return context && static_cast<const ResContext*>(context)->image ? 1 : 0;
}

MENU_ITEM* ResMenuLoad(void* context, short number) {
    return ResContextMenuLoad(static_cast<ResContext*>(context), number);
}

WIN_DEF* ResWinDefLoad(void* context, short number) {
    return ResContextWinDefLoad(static_cast<ResContext*>(context), number);
}

ResModuleLibrary ResModuleLibrarySet(ResModuleLibrary find) {
    ResModuleLibrary previous = moduleLibrary;
    moduleLibrary = find;
    return previous;
}

char* TskResStringLoad(TskVezoModule* module, short id) {
    bool found = false;
    const ResLibraryTable* table = tableOf(module, &found);
    return found ? ResLibraryStringCopy(table, uint16_t(id)) : nullptr;
}

void* TskResDataLoad(TskVezoModule* module, short id, short* size) {
    // Cleared here as well because ResLibraryDataCopy, which also clears it, is not called when
    // the library is not found.
    if (size)
        *size = 0;
    bool found = false;
    const ResLibraryTable* table = tableOf(module, &found);
    return found ? ResLibraryDataCopy(table, ResKindCustom, uint16_t(id), size) : nullptr;
}

const unsigned char* TskResImageGet(TskVezoModule* module, short id, short icon, uint32_t* size) {
    const ResLibraryEntry* entry = libraryResource(module, icon ? ResKindIcon : ResKindBitmap, id);
    if (size)
        *size = entry ? entry->size : 0;
    return entry ? entry->data : nullptr;
}

namespace {

// A bitmap or icon of the module's library made into a picture; `frame` receives its natural
// frame.
intptr_t imageLoad(TskVezoModule* module, short id, short icon, RCT* frame) {
    uint32_t size = 0;
    const unsigned char* bytes = TskResImageGet(module, id, icon, &size);
    // A weak function that was not linked has a null address, so it is tested before the call.
    if (!bytes || !xvt_res_image_to_pict)
        return 0;
    // A local frame, so that the caller's is written only when a picture was made.
    RCT natural{};
    intptr_t picture = xvt_res_image_to_pict(bytes, size, &natural);
    if (picture && frame)
        *frame = natural;
    return picture;
}

} // namespace

intptr_t TskResBitmapLoad(TskVezoModule* module, short id, RCT* rect) {
    return imageLoad(module, id, 0, rect);
}

intptr_t TskResIconLoad(TskVezoModule* module, short id, RCT* frame) {
    return imageLoad(module, id, 1, frame);
}
