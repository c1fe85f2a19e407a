// Fonts: the default and system fonts a window draws text with, the window fonts manager and the
// catalogue of installed font families. The font record itself is a shared type.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/base/zk_drawing.h"
#include "foundation/containers/double_list.h"
#include "foundation/containers/sort_tree.h"

// Copies the process-wide default font (face chosen at start-up, then key "Font" of section
// "System" of the settings file). Returns font.
WinFont* WinFontDefaultGet(WinFont* font);

// Fills the system font: empty face, size 10, no rotation or style, not opaque, the system
// text and background colours. Returns font.
WinFont* WinFontSystemGet(WinFont* font);

// Starts and stops the window fonts manager: the control font, the face map, the catalogue
// and the default font. Called by the framework's start-up and shutdown.
short WinFontInit();
void WinFontExit();

// One installed family of the catalogue and which of its four styles exist.
class WinFontEntry : public DoubleListElement {
public:
    explicit WinFontEntry(const char* name);
    char name[32]; // at most 31 characters
    short regular;
    short bold;
    short italic;
    short boldItalic;
    // The family's whole name, which its styles are asked for with, and whether they were: the
    // styles are gathered when first asked for.
    std::string family;
    bool stylesGathered = false;
};

// Orders catalogue entries by face name.
class WinFontSortTree : public SortTree {
public:
    short Compare(DoubleListElement* first, DoubleListElement* second) override;
};

// The catalogue of installed scalable font families, sorted by face name, with a current
// entry for the style queries. Building it enumerates the fonts of the system.
class WinFontProperties : public DoubleList {
public:
    WinFontProperties();
    ~WinFontProperties() override;

    // Iterates the face names in order; null after the last.
    void NameReset();
    char* NameNext();
    // 1 when a face of that name exists (case ignored); it becomes the current entry.
    short NameFind(const char* name);

    // The flags of the current entry; 0 without one.
    short StyleRegularGet();
    short StyleBoldGet();
    short StyleItalicGet();
    short StyleBoldItalicGet();
    // Set the flag of the current entry.
    void StyleRegularSet();
    void StyleBoldSet();
    void StyleItalicSet();
    void StyleBoldItalicSet();

    // The enumeration callbacks: one family (added when it is scalable), then one of the
    // current family's fonts (marks its style). Both return 1 to go on.
    static short GatherNames(const char* family, short scalable, intptr_t user);
    static short GatherProperties(const char* family, int32_t weight, short italic, intptr_t user);

private:
    // The current entry's styles, gathered on the first query.
    void stylesGather();

    WinFontEntry* current;
};
