/*
 * Lets the user pick a face, style and size through paired edit fields and lists, and writes the
 * pick to the caller's font when OK is accepted. WinCreateDone fills the fields from that font and
 * then the lists; afterwards WinControl carries changes between a field and its list. The face
 * selected in its list decides which styles are listed, so the style list is refilled before a
 * style is selected again. validate turns the controls into a font, with alerts for OK and
 * silently for the sample.
 */
#include "graphics/dialogs/font_dlog.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "foundation/strings/str_format.h"
#include "graphics/dialogs/font_sample.h"
#include "graphics/fonts/win_font_p.h"
#include "window/alerts/msg_alert.h"

namespace {

enum : short {
    dialogResource = 1800,
    ctlOk = 1,
    ctlCancel = 2,
    ctlFaceField = 3,
    ctlStyleField = 4,
    ctlSizeField = 5,
    ctlFaceList = 6,
    ctlStyleList = 7,
    ctlSizeList = 8,
};

// Texts are read with room for 63 characters.
constexpr short textRoom = 64;

// Suggestions only: a typed 13 is not in the list but is accepted, since validate reads the field
// and checks the range.
constexpr short sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr short sizeLowest = 1;
constexpr short sizeHighest = 127;

// These texts are both the list items and the keys styleOf compares exactly, so both uses must
// share them.
const char* const styleRegular = "Regular";
const char* const styleBold = "Bold";
const char* const styleItalic = "Italic";
const char* const styleBoldItalic = "Bold Italic";

const char* styleName(short style) {
    const bool bold = (style & eWinFontStyleBold) != 0;
    const bool italic = (style & eWinFontStyleItalic) != 0;
    if (bold && italic)
        return styleBoldItalic;
    if (italic)
        return styleItalic;
    return bold ? styleBold : styleRegular;
}

// The inverse of styleName; a text that matches none of the three counts as regular, 0.
short styleOf(const char* name) {
    if (strcmp(name, styleBoldItalic) == 0)
        return eWinFontStyleBold | eWinFontStyleItalic;
    if (strcmp(name, styleItalic) == 0)
        return eWinFontStyleItalic;
    if (strcmp(name, styleBold) == 0)
        return eWinFontStyleBold;
    return 0;
}

// The order of two texts, byte by byte or with the letters a to z as A to Z.
int textOrder(const char* a, const char* b, bool caseSensitive) {
    // Ends at the first difference or the common terminator. "Arial" against "Arial Black"
    // compares 0 with a blank, 32, and gives -32, so the shorter text sorts first.
    for (;; ++a, ++b) {
        int x = static_cast<unsigned char>(*a);
        int y = static_cast<unsigned char>(*b);
        if (!caseSensitive) {
            // Bytes from 128 up are compared as they are; only the lower ones go through toupper.
            x = x < 128 ? toupper(x) : x;
            y = y < 128 ? toupper(y) : y;
        }
        if (x != y || x == 0)
            return x - y;
    }
}

// The decimal number at the start of the text, 0 when there is none; large ones stay large.
long leadingNumber(const char* text) {
    // "12pt" gives 12; a leading blank or sign stops the loop at once and gives 0, which validate
    // refuses as a size.
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        if (value < INT_MAX)
            value = value * 10 + (*text - '0');
    return value;
}

// A missing info counts as a change of text, so the field is then processed.
bool isFocusChange(const s_ctlinfo* info) {
    return info && info->v.edit.focus_change;
}

// A choice the dialog cannot take: false, told to the user when alerts are wanted.
bool refused(bool alerts, const char* title, const char* message) {
    if (alerts)
        MsgAlert(eMsgIconError, eMsgButtonOk, 0, title, "%s", message);
    return false;
}

} // namespace

// The members are set before the window is created, because WinCreateDone reads fontChosen and
// stores the sample.
FontDLOG::FontDLOG(eWinWindow& result, WinFont* font)
    : WinWindow(nullptr, nullptr, eWinLayerModal, eWinStyleHintNormal, eWinNavigateFull),
      fontSample(nullptr), fontChosen(font), fontResult(0) {
    result = WinCreateRes(dialogResource);
}

FontDLOG::~FontDLOG() {
    // After close the pointer is already null and this does nothing; it matters when the dialog
    // goes without having been closed that way.
    delete fontSample;
    fontSample = nullptr;
}

short FontDLOG::GetResult() {
    return fontResult;
}

// The controls carry the framework's bold control font, as every control does.
void FontDLOG::WinCreateDone() {
    // The order matters: selectByText reads the fields, so they are filled before the lists, and
    // the style list depends on the face already being selected.
    eWinWindow made = eWinWindowFailed;
    fontSample = new FontSample(made, this);
    if (made != eWinWindowCreated) {
        // The dialog goes on without a sample; sampleUpdate tests for null.
        delete fontSample;
        fontSample = nullptr;
    }

    CtlTitleSet(ctlFaceField, "%s", fontChosen->face);
    CtlTitleSet(ctlStyleField, "%s", styleName(fontChosen->style));
    CtlTitleSet(ctlSizeField, "%d", fontChosen->size);

    CtlListSuspend(ctlFaceList);
    CtlListClear(ctlFaceList);
    // With no catalogue the face list stays empty, and OK is then refused for want of a selected
    // face.
    if (WinFontProperties* catalogue = WinFontCatalogue()) {
        catalogue->NameReset();
        while (const char* name = catalogue->NameNext())
            CtlListItemAdd(ctlFaceList, -1, "%s", name);
    }
    CtlListResume(ctlFaceList);
    selectByText(ctlFaceField, ctlFaceList);
    styleListFill();
    selectByText(ctlStyleField, ctlStyleList);

    CtlListSuspend(ctlSizeList);
    CtlListClear(ctlSizeList);
    for (short size : sizes)
        CtlListItemAdd(ctlSizeList, -1, "%d", size);
    CtlListResume(ctlSizeList);
    selectByText(ctlSizeField, ctlSizeList);
    // Comes after the three selections, since validate needs a selected face and style.
    sampleUpdate();

    WinFront();
    WinPosition(eWinPosContainScreen, 0, eWinPosCenter, 0, eWinPosCenter, 0, eWinPosCenter, 0,
                eWinPosCenter, 0);
    WinShow();
}

void FontDLOG::WinControl(short id, e_win_type, s_ctlinfo* info) {
    char text[textRoom] = "";
    short index = 0;
    switch (id) {
    case ctlOk: {
        // Validation works on a copy, so a refused OK leaves the caller's font untouched and the
        // dialog open. Members that the dialog does not offer keep their values.
        WinFont chosen = *fontChosen;
        if (!validate(&chosen, true))
            return;
        *fontChosen = chosen;
        close(1);
        return;
    }
    case ctlCancel:
        close(0);
        return;
    case ctlFaceField:
        // A change of focus brings no new text, so the lists need no new search.
        if (isFocusChange(info))
            return;
        CtlTitleGet(ctlFaceField, text, textRoom - 1);
        if (CtlListFind(ctlFaceList, text, 0, 0, &index)) {
            CtlListItemSelectedSet(ctlFaceList, index);
            // Another face may have other styles. The style field keeps its text, and that style
            // is selected again if the new face has it.
            styleListFill();
            selectByText(ctlStyleField, ctlStyleList);
            sampleUpdate();
        } else {
            // Nothing stays selected: the item the text sorts before loses the selection too.
            CtlListItemSelectedSet(ctlFaceList, index);
            CtlListItemSelectedClear(ctlFaceList, index);
        }
        return;
    case ctlStyleField:
    case ctlSizeField: {
        if (isFocusChange(info))
            return;
        // The two fields share this code because neither has a dependent list to refill, unlike
        // the face.
        const short list = id == ctlStyleField ? ctlStyleList : ctlSizeList;
        CtlTitleGet(id, text, textRoom - 1);
        if (CtlListFind(list, text, 0, 0, &index)) {
            CtlListItemSelectedSet(list, index);
            sampleUpdate();
        } else if (CtlListSelectedFirstIndex(list, &index)) {
            // A typed text without a matching item must not leave an old one selected. For the
            // style this makes OK refuse; the size is read from its field instead.
            CtlListItemSelectedClear(list, index);
        }
        return;
    }
    case ctlFaceList:
        // With nothing selected the field keeps its text.
        if (CtlListSelectedFirst(ctlFaceList, text, textRoom))
            CtlTitleSet(ctlFaceField, "%s", text);
        styleListFill();
        selectByText(ctlStyleField, ctlStyleList);
        sampleUpdate();
        return;
    case ctlStyleList:
    case ctlSizeList: {
        const short field = id == ctlStyleList ? ctlStyleField : ctlSizeField;
        if (CtlListSelectedFirst(id, text, textRoom))
            CtlTitleSet(field, "%s", text);
        sampleUpdate();
        return;
    }
    default:
        return;
    }
}

short FontDLOG::CtlListFind(short id, char* text, short caseSensitive, short, short* index) {
    *index = 0;
    short found = 0;
    const short count = CtlListCount(id);
    for (short i = 0; i < count; ++i) {
        char item[textRoom];
        // An item that cannot be read is passed over and does not end the search.
        if (!CtlListItemGet(id, i, item, textRoom))
            continue;
        // "Courier" among "Arial", "Courier New" and "Times" sorts after the first, then before
        // the other two, so the index moves to 1 and then 2, and 0 is returned.
        const int order = textOrder(text, item, caseSensitive != 0);
        if (order < 0) {
            *index = i;
        } else if (order == 0) {
            found = 1;
            *index = i;
            // Stops at the first match, so of equal items the lowest index is given.
            break;
        }
    }
    return found;
}

void FontDLOG::styleListFill() {
    CtlListSuspend(ctlStyleList);
    CtlListClear(ctlStyleList);
    char face[textRoom];
    WinFontProperties* catalogue = WinFontCatalogue();
    // No selected face, or one the catalogue lacks, leaves the list empty. The test encloses the
    // additions instead of returning, so that CtlListResume is still reached. NameFind must come
    // before the style queries, which name no face themselves.
    if (catalogue && CtlListSelectedFirst(ctlFaceList, face, textRoom) &&
        catalogue->NameFind(face)) {
        if (catalogue->StyleRegularGet())
            CtlListItemAdd(ctlStyleList, -1, "%s", styleRegular);
        if (catalogue->StyleBoldGet())
            CtlListItemAdd(ctlStyleList, -1, "%s", styleBold);
        if (catalogue->StyleItalicGet())
            CtlListItemAdd(ctlStyleList, -1, "%s", styleItalic);
        if (catalogue->StyleBoldItalicGet())
            CtlListItemAdd(ctlStyleList, -1, "%s", styleBoldItalic);
    }
    CtlListResume(ctlStyleList);
}

// Selects the first item equal to the field's text, ignoring case, so "bold" finds "Bold". Without
// a match it changes no selection.
void FontDLOG::selectByText(short field, short list) {
    char title[textRoom] = "";
    CtlTitleGet(field, title, textRoom - 1);
    const short count = CtlListCount(list);
    for (short i = 0; i < count; ++i) {
        char item[textRoom];
        if (CtlListItemGet(list, i, item, textRoom) && textOrder(title, item, false) == 0) {
            CtlListItemSelectedSet(list, i);
            return;
        }
    }
}

// Fills the font step by step, so a refusal may leave a new face or style beside the old size.
// Callers therefore pass a scratch copy and use it only on true.
bool FontDLOG::validate(WinFont* font, bool alerts) {
    char face[textRoom];
    if (!CtlListSelectedFirst(ctlFaceList, face, textRoom))
        return refused(alerts, "No Font Face", "A font face must be selected");
    Strsnprintf(font->face, sizeof font->face, "%s", face);
    char style[textRoom];
    if (!CtlListSelectedFirst(ctlStyleList, style, textRoom))
        return refused(alerts, "No Font Style", "A font style must be selected");
    font->style = styleOf(style);
    char size[textRoom] = "";
    CtlTitleGet(ctlSizeField, size, textRoom - 1);
    // Digits after a point are ignored: "10.5" gives 10. The range is checked before the cast to
    // short, so a large number is refused and not cut down.
    const long points = leadingNumber(size);
    if (points < sizeLowest || points > sizeHighest)
        return refused(alerts, "Bad Font Size", "The font size must be between 1 and 127");
    font->size = static_cast<short>(points);
    return true;
}

void FontDLOG::sampleUpdate() {
    if (!fontSample)
        return;
    WinFont font;
    // Starts from the sample's present font, so members the dialog does not offer are kept. While
    // the choice is incomplete or out of range, the sample goes on showing its last valid font.
    fontSample->WinFontGet(&font);
    if (!validate(&font, false))
        return;
    fontSample->WinFontSet(&font);
    fontSample->WinRectInvalidate(nullptr);
}

void FontDLOG::close(short result) {
    // Kept in the object for GetResult, which frameworkFontDialog calls once its modal wait is
    // over.
    fontResult = result;
    delete fontSample;
    // Cleared so that the destructor does not delete the sample again.
    fontSample = nullptr;
    WinDelayedDelete();
}
