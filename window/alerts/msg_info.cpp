#include "window/alerts/msg_info.h"

#include <cstring>
#include <string>

#include "graphics/draw/win_tool.h"
#include "graphics/fonts/win_font.h"
#include "window/toolkit/xvt.h"

namespace {

enum : short {
    infoResource = 1704,
    ctlIcon = 1,
    ctlText = 2,
    ctlOk = 3,
    productIcon = 1010,
};

// Room around the laid-out contents, in logical units, on each axis.
constexpr int32_t spare = 200;
// A separator runs this far to the right; the window's edge cuts it.
constexpr int32_t separatorLength = 10000;

bool isSeparator(const char* line) {
    return line[0] == '*';
}

} // namespace

MsgInfoObj::MsgInfoObj(const char* title, const char* const* lines)
    : WinWindow(nullptr, nullptr, eWinLayerModal, eWinStyleHintNormal, eWinNavigateFull),
      msgTitle(title ? title : ""), msgLines(lines), msgIconAt{0, 0}, msgTextAt{0, 0},
      msgLineHeight(0) {}

MsgInfoObj::~MsgInfoObj() = default;

void MsgInfoObj::WinCreateDone() {
    WinFont font;
    WinFontSystemGet(&font);
    strcpy(font.face, "Arial");
    font.size = 12;
    font.style = 0;
    WinFontSet(&font);
    WinTool tool;
    WinToolSystemGet(&tool);
    tool.penType = eWinPenRubber;
    WinToolSet(&tool);
    WinTitleSet("%s", msgTitle);

    LRCT icon;
    LRCT text;
    CtlRectOuterGet(ctlIcon, &icon);
    CtlRectOuterGet(ctlText, &text);
    msgIconAt = LPNT{icon.top, icon.left};
    msgTextAt = LPNT{text.top, text.left};

    // The text block: one line height per entry, as wide as the widest text.
    WinFontApply();
    WinFontMetrics(&msgLineHeight, nullptr, nullptr, nullptr);
    int32_t count = 0;
    int32_t widest = 0;
    for (const char* const* line = msgLines; line && *line; ++line, ++count) {
        if (isSeparator(*line))
            continue;
        const int32_t width = WinTextWidth(*line, -1);
        if (width > widest)
            widest = width;
    }
    int32_t blockBottom = msgTextAt.v + count * msgLineHeight;
    if (icon.bottom > blockBottom)
        blockBottom = icon.bottom;
    const int32_t blockRight = msgTextAt.h + widest;

    // The OK button below the block, at its right edge (never left of the text).
    LRCT ok;
    CtlRectOuterGet(ctlOk, &ok);
    const int32_t okHeight = ok.bottom - ok.top;
    const int32_t okWidth = ok.right - ok.left;
    ok.top = blockBottom + msgIconAt.v;
    ok.bottom = ok.top + okHeight;
    ok.left = blockRight - okWidth > msgTextAt.h ? blockRight - okWidth : msgTextAt.h;
    ok.right = ok.left + okWidth;
    CtlMove(ctlOk, &ok);

    // The client area: the contents with the icon's margins on the far sides, and the spare.
    const int32_t right = ok.right > blockRight ? ok.right : blockRight;
    const LRCT client{0, 0, ok.bottom + msgIconAt.v + spare, right + msgIconAt.h + spare};
    LRCT screen;
    if (WinTranslateRect(nullptr, &screen, client))
        WinMove(&screen);
    WinPosition(eWinPosContainScreen, 0, eWinPosCenter, 0, eWinPosCenter, 0, eWinPosCenter, 0,
                eWinPosCenter, 0);
    if (xvt_app_unattended())
        return;
    WinFront();
    WinShow();
}

void MsgInfoObj::WinUpdate(LRCT* rect) {
    WinRectClear(rect, WinColorSystemBack);
    WinDrawIcon(msgIconAt, productIcon);
    int32_t leading = 0;
    int32_t ascent = 0;
    WinFontApply();
    WinFontMetrics(nullptr, &leading, &ascent, nullptr);
    int32_t top = msgTextAt.v;
    for (const char* const* line = msgLines; line && *line; ++line, top += msgLineHeight) {
        if (isSeparator(*line)) {
            const int32_t middle = top + msgLineHeight / 2;
            WinMoveTo(LPNT{middle, msgTextAt.h});
            WinDrawLine(LPNT{middle, msgTextAt.h + separatorLength});
        } else {
            WinDrawText(LPNT{top + leading + ascent, msgTextAt.h}, *line, -1);
        }
    }
}

void MsgInfoObj::WinClose() {
    WinDestroy();
}

void MsgInfoObj::WinControl(short id, e_win_type type, s_ctlinfo*) {
    if (id == ctlOk && type == WC_PUSHBUTTON)
        WinDestroy();
}

void MsgInfo(const char* title, const char* const* lines) {
    MsgInfoObj* box = new MsgInfoObj(title, lines);
    if (box->WinCreateRes(infoResource) != eWinWindowCreated) {
        delete box;
        return;
    }
    // With nobody to close the box, its lines are told and the box closes as its OK button would.
    std::string text;
    for (const char* const* line = lines; line && *line; ++line)
        text += std::string(text.empty() ? "" : " | ") + (isSeparator(*line) ? "----" : *line);
    if (!xvt_app_unattended_answer("information box", title, text.c_str(), "OK"))
        box->WinModalWait();
    delete box;
}
