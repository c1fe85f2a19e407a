// Window resources into the toolkit's window-definition arrays.
#include <cstddef>
#include <cstring>

#include "foundation/resources/res_context_p.h"

namespace {

// Resource kinds with a trailer after the extension list.
enum : uint16_t { KindTextEdit = 14, KindTrailer19 = 19 };

// The smallest entries: fixed fields, an empty title and an empty extension list.
enum : uint32_t { MinimumEntrySize3 = 22, MinimumEntrySize4 = 26 };

// Indexed by the stored kind, so the order belongs to the image format: kind 14 is WC_TEXTEDIT,
// and kinds 19 and 20 give types 24 and 25. Inserting a type anywhere but at the end would change
// the meaning of stored kinds.
const WIN_TYPE kindTypes[] = {
    W_DOC,         W_PLAIN,        W_DBL,        W_NO_BORDER, W_MODAL,     W_MODELESS,
    WC_PUSHBUTTON, WC_RADIOBUTTON, WC_CHECKBOX,  WC_HSCROLL,  WC_VSCROLL,  WC_EDIT,
    WC_TEXT,       WC_LBOX,        WC_TEXTEDIT,  WC_ICON,     WC_LISTEDIT, WC_LISTBUTTON,
    WC_GROUPBOX,   WIN_TYPE(24),   WIN_TYPE(25),
};

WIN_TYPE typeOfKind(uint16_t kind) {
    return kind < sizeof(kindTypes) / sizeof(kindTypes[0]) ? kindTypes[kind] : W_NONE;
}

// Holds entries of both layouts. Version 3 fills flags16 and leaves flags and font at zero;
// version 4 fills flags and font. Coordinates stay unsigned here and become signed when the
// WIN_DEF is filled.
struct EntryRecord {
    uint16_t kind;
    uint16_t id;
    uint16_t left;
    uint16_t top;
    uint16_t width;
    uint16_t height;
    uint16_t extra;
    uint32_t flags;
    uint16_t flags16;
    uint16_t units;
    uint16_t font;
    char* title;
};

const ResField entryFields4[] = {
    {ResFieldBE16, offsetof(EntryRecord, kind), 0},
    {ResFieldBE16, offsetof(EntryRecord, id), 0},
    {ResFieldBE16, offsetof(EntryRecord, left), 0},
    {ResFieldBE16, offsetof(EntryRecord, top), 0},
    {ResFieldBE16, offsetof(EntryRecord, width), 0},
    {ResFieldBE16, offsetof(EntryRecord, height), 0},
    {ResFieldBE16, offsetof(EntryRecord, extra), 0},
    {ResFieldBE32, offsetof(EntryRecord, flags), 0},
    {ResFieldBE16, offsetof(EntryRecord, units), 0},
    {ResFieldBE16, offsetof(EntryRecord, font), 0},
    {ResFieldString, offsetof(EntryRecord, title), 0},
    {ResFieldExtensions, 0, 0},
    {ResFieldEnd, 0, 0},
};

// Differs from the version 4 layout by 16-bit flags and the absent font: four bytes less, which is
// the gap between the minimum sizes 22 and 26.
const ResField entryFields3[] = {
    {ResFieldBE16, offsetof(EntryRecord, kind), 0},
    {ResFieldBE16, offsetof(EntryRecord, id), 0},
    {ResFieldBE16, offsetof(EntryRecord, left), 0},
    {ResFieldBE16, offsetof(EntryRecord, top), 0},
    {ResFieldBE16, offsetof(EntryRecord, width), 0},
    {ResFieldBE16, offsetof(EntryRecord, height), 0},
    {ResFieldBE16, offsetof(EntryRecord, extra), 0},
    {ResFieldBE16, offsetof(EntryRecord, flags16), 0},
    {ResFieldBE16, offsetof(EntryRecord, units), 0},
    {ResFieldString, offsetof(EntryRecord, title), 0},
    {ResFieldExtensions, 0, 0},
    {ResFieldEnd, 0, 0},
};

struct TextEditTrailer {
    uint32_t style;
    uint16_t style16;
    uint16_t value;
    uint16_t limit;
};

const ResField textEditFields4[] = {
    {ResFieldBE32, offsetof(TextEditTrailer, style), 0},
    {ResFieldBE16, offsetof(TextEditTrailer, value), 0},
    {ResFieldBE16, offsetof(TextEditTrailer, limit), 0},
    {ResFieldEnd, 0, 0},
};

// Family and two further values, unused, then style, value and limit.
const ResField textEditFields3[] = {
    {ResFieldSkip, 0, 6},
    {ResFieldBE16, offsetof(TextEditTrailer, style16), 0},
    {ResFieldBE16, offsetof(TextEditTrailer, value), 0},
    {ResFieldBE16, offsetof(TextEditTrailer, limit), 0},
    {ResFieldEnd, 0, 0},
};

// Nothing is stored, but the six bytes must be consumed or the next entry would be read from
// inside them.
const ResField trailer19Fields[] = {
    {ResFieldSkip, 0, 6},
    {ResFieldEnd, 0, 0},
};

// Bits 0 to 9 stay, bits 10 and 11 move up by one and the rest is dropped: 0xC01 becomes 0x1801.
uint32_t windowFlags(uint32_t stored) {
    return (stored & 0x3FFu) | ((stored & (3u << 10)) << 1);
}

// Swaps the two lowest bits and drops the rest: 1 becomes 2, 2 becomes 1, 3 stays 3.
uint32_t dialogFlags(uint32_t stored) {
    return ((stored >> 1) & 1u) | ((stored & 1u) << 1);
}

// Stored 0x22, bits 1 and 5, becomes bits 2 and 9, 0x204. Stored bits from 14 up have no place in
// the table and are dropped.
uint32_t controlFlags(uint32_t stored) {
    // Stored bit i goes to toolkit bit controlBits[i].
    static const uint8_t controlBits[] = {0, 2, 3, 4, 5, 9, 10, 13, 14, 15, 11, 12, 7, 8};
    uint32_t flags = 0;
    for (uint32_t bit = 0; bit < sizeof(controlBits); ++bit) {
        if (stored & (1u << bit))
            flags |= 1u << controlBits[bit];
    }
    return flags;
}

// Reads one entry into `entry`. The entry keeps its title only when it is complete.
short readEntry(ResStream* stream, uint16_t version, WIN_DEF* entry) {
    EntryRecord record{};
    if (!ResRecordRead(stream, version == 3 ? entryFields3 : entryFields4, &record))
        return 0;
    uint32_t stored = version == 3 ? record.flags16 : record.flags;
    WIN_TYPE type = typeOfKind(record.kind);
    TextEditTrailer trailer{};
    short trailerRead = 1;
    if (type == WC_TEXTEDIT)
        trailerRead =
            ResRecordRead(stream, version == 3 ? textEditFields3 : textEditFields4, &trailer);
    else if (record.kind == KindTrailer19)
        trailerRead = ResRecordRead(stream, trailer19Fields, &trailer);
    if (!trailerRead) {
        // The title belongs to the first record, so the failed trailer read has not freed it.
        xvt_mem_free(record.title);
        return 0;
    }
    // The caller passes an uninitialised entry, so what the cases below do not set has to be
    // zeroed here.
    std::memset(entry, 0, sizeof(WIN_DEF));
    entry->wtype = type;
    // Coordinates are stored in two's complement: top 0xFFF6 is -10. With height 30 the sum 65556
    // is cut to 16 bits and gives bottom 20, as -10 + 30 should.
    entry->rct.top = int16_t(record.top);
    entry->rct.left = int16_t(record.left);
    entry->rct.bottom = int16_t(record.top + record.height);
    entry->rct.right = int16_t(record.left + record.width);
    entry->text = record.title;
    // A unit value beyond U_DIALOG falls back to pixels instead of failing the entry.
    entry->units = record.units <= U_DIALOG ? int16_t(record.units) : int16_t(U_PIXELS);
    switch (type) {
    case W_DOC:
    case W_PLAIN:
    case W_DBL:
    case W_NO_BORDER:
        // The meaning of extra depends on the type: a menu number here, an icon number for the two
        // types tested in the default case.
        entry->v.win.menu_rid = record.extra;
        entry->v.win.flags = windowFlags(stored);
        break;
    case W_MODAL:
    case W_MODELESS:
        entry->v.dlg.flags = dialogFlags(stored);
        break;
    case WC_TEXTEDIT:
        entry->v.tx.ctrl_id = int16_t(record.id);
        // Only the low 14 bits of the style are kept: 0xC001 becomes 0x0001.
        entry->v.tx.attrib = (version == 3 ? trailer.style16 : trailer.style) & 0x3FFFu;
        entry->v.tx.font_id = 0;
        entry->v.tx.value = int16_t(trailer.value);
        entry->v.tx.limit = int16_t(trailer.limit);
        break;
    // Besides the controls this takes W_NONE, whose entry the caller drops, so what is set for it
    // has no effect.
    default:
        entry->v.ctl.ctrl_id = int16_t(record.id);
        entry->v.ctl.flags = controlFlags(stored);
        if (type == WC_ICON || type == WIN_TYPE(25))
            entry->v.ctl.icon_id = int16_t(record.extra);
        break;
    }
    return 1;
}

} // namespace

WIN_DEF* ResContextWinDefLoad(ResContext* context, short number) {
    if (!ResContextFind(context, ResTypeWindow, number))
        return nullptr;
    ResStream* stream = &context->stream;
    uint16_t version = context->version;
    uint16_t count = 0;
    if (!ResStreamBE16(stream, &count))
        return nullptr;
    // A count the remaining bytes cannot hold fails before anything is allocated.
    uint32_t minimum = version == 3 ? MinimumEntrySize3 : MinimumEntrySize4;
    // Ten version 4 entries need at least 260 bytes. Trailers are not counted, so this is only a
    // lower bound and each read is still checked. The largest product, 65535 * 26, fits in 32
    // bits.
    if (uint32_t(count) * minimum > ResStreamLeft(stream))
        return nullptr;
    // The additional zeroed element stays behind the last kept entry. A count of 0 therefore gives
    // an array of that element alone, not null.
    WIN_DEF* def = static_cast<WIN_DEF*>(xvt_mem_zalloc((size_t(count) + 1) * sizeof(WIN_DEF)));
    if (!def)
        return nullptr;
    uint16_t kept = 0;
    bool ended = false;
    for (uint16_t i = 0; i < count; ++i) {
        WIN_DEF entry;
        if (!readEntry(stream, version, &entry)) {
            // The array holds the titles of the entries kept so far; readEntry has already freed
            // the failing entry's own.
            xvt_res_free_win_def(def);
            return nullptr;
        }
        // An entry of an unknown kind has type W_NONE and so ends the array: what follows it is
        // still read, so that a damaged resource fails as a whole, but is not kept.
        ended = ended || entry.wtype == W_NONE;
        // A title ends up with one owner: copying the entry hands it to the array, and a dropped
        // entry's title is freed at once because nothing else points to it.
        if (ended)
            xvt_mem_free(entry.text);
        else
            def[kept++] = entry;
    }
    return def;
}
