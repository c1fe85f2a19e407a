// The font record's system font and the catalogue of installed font families.
#include "graphics/fonts/win_font.h"

#include <cstring>

#include "foundation/strings/str.h"
#include "graphics/draw/win_tool.h"
#include "window/toolkit/xvt_draw.h"

namespace {

// Weights above this count as bold.
enum : int32_t { boldWeight = 600 };

} // namespace

WinFont* WinFontSystemGet(WinFont* font) {
    if (!font)
        return font;
    // Clearing the record leaves the face empty, which WinFontApply answers with its own system
    // face in bold.
    memset(font, 0, sizeof *font);
    font->size = 10;
    font->rotation = 0;
    font->style = 0;
    font->opaque = 0;
    font->backColor = WinColorSystemBack;
    font->foreColor = WinColorSystemFore;
    return font;
}

WinFontEntry::WinFontEntry(const char* family)
    : name{}, regular(0), bold(0), italic(0), boldItalic(0) {
    if (family) {
        // The shown name is cut to 31 characters, while the family member keeps the whole name for
        // the style query.
        strncpy(name, family, sizeof name - 1);
        name[sizeof name - 1] = 0;
        this->family = family;
    }
}

// Gives 1 only when the first name sorts after the second; equal names give 0.
short WinFontSortTree::Compare(DoubleListElement* first, DoubleListElement* second) {
    const WinFontEntry* a = static_cast<WinFontEntry*>(first);
    const WinFontEntry* b = static_cast<WinFontEntry*>(second);
    return StrCompare(a->name, 64, b->name, 64) > 0 ? 1 : 0;
}

// The enumeration appends the families in the system's order; the tree then sorts them and puts
// them back into this list. No entry is current until NameFind succeeds, so the style queries give
// 0 before that.
WinFontProperties::WinFontProperties() : DoubleList(), current(nullptr) {
    xvt_font_enum_families(GatherNames, reinterpret_cast<intptr_t>(this));
    WinFontSortTree tree;
    while (DoubleListElement* element = First()) {
        // An element is taken off the list before the tree gets it, which also brings the loop to
        // its end.
        Detach(element);
        tree.Insert(element);
    }
    tree.Flatten(this);
    Reset();
    current = nullptr;
}

WinFontProperties::~WinFontProperties() = default;

short WinFontProperties::GatherNames(const char* family, short scalable, intptr_t user) {
    // A skipped family still returns 1, or the enumeration would stop there.
    if (!scalable || !family)
        return 1;
    WinFontProperties* catalogue = reinterpret_cast<WinFontProperties*>(user);
    catalogue->AttachAtTail(new WinFontEntry(family));
    return 1;
}

// Asking every family for its styles costs as much as listing the families; only the font
// dialog wants them, one family at a time.
void WinFontProperties::stylesGather() {
    if (!current || current->stylesGathered)
        return;
    // Set before asking, so a family that reports no fonts is not asked again.
    current->stylesGathered = true;
    xvt_font_enum_styles(current->family.c_str(), GatherProperties,
                         reinterpret_cast<intptr_t>(this));
}

short WinFontProperties::GatherProperties(const char*, int32_t weight, short italic,
                                          intptr_t user) {
    WinFontProperties* catalogue = reinterpret_cast<WinFontProperties*>(user);
    // The combined case is tested first, so each font marks just one style. Weight 700 in italic
    // marks bold italic alone, and weight 600 upright counts as regular.
    if (weight > boldWeight && italic)
        catalogue->StyleBoldItalicSet();
    else if (weight > boldWeight)
        catalogue->StyleBoldSet();
    else if (italic)
        catalogue->StyleItalicSet();
    else
        catalogue->StyleRegularSet();
    return 1;
}

void WinFontProperties::NameReset() {
    Reset();
}

char* WinFontProperties::NameNext() {
    WinFontEntry* entry = static_cast<WinFontEntry*>(Next());
    // The pointer leads into the entry itself, so it must not be used after the catalogue is
    // deleted.
    return entry ? entry->name : nullptr;
}

short WinFontProperties::NameFind(const char* name) {
    if (!name)
        return 0;
    const int32_t count = NumberOfElements();
    DoubleListElement* element = First();
    for (int32_t i = 0; i < count; ++i, element = element->LinkNext()) {
        WinFontEntry* entry = static_cast<WinFontEntry*>(element);
        if (StrEqualStr(entry->name, sizeof entry->name, name, 64, 0)) {
            current = entry;
            return 1;
        }
    }
    // A failed search leaves the earlier current entry in place, so the result must be checked
    // before styles are asked for.
    return 0;
}

short WinFontProperties::StyleRegularGet() {
    // The flags are filled in only now, for the entry that NameFind chose.
    stylesGather();
    return current ? current->regular : 0;
}

short WinFontProperties::StyleBoldGet() {
    stylesGather();
    return current ? current->bold : 0;
}

short WinFontProperties::StyleItalicGet() {
    stylesGather();
    return current ? current->italic : 0;
}

short WinFontProperties::StyleBoldItalicGet() {
    stylesGather();
    return current ? current->boldItalic : 0;
}

// The setters must not gather styles themselves, since GatherProperties calls them during the
// gathering. Flags are only ever raised here, so several fonts of one family add up.
void WinFontProperties::StyleRegularSet() {
    if (current)
        current->regular = 1;
}

void WinFontProperties::StyleBoldSet() {
    if (current)
        current->bold = 1;
}

void WinFontProperties::StyleItalicSet() {
    if (current)
        current->italic = 1;
}

void WinFontProperties::StyleBoldItalicSet() {
    if (current)
        current->boldItalic = 1;
}
