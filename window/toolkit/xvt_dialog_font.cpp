// The font dialog on QFontDialog.
#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>

#include <algorithm>
#include <cstring>

#include "window/toolkit/xvt_dialog_p.h"
#include "window/toolkit/xvt_text_p.h"

short xvt_dm_font_select(XVT_FONT_REQUEST* request) {
    if (!request) {
        xvtDialogErrorSet(DM_ERR_DIALOG_FAILURE);
        return 0;
    }
    if (!QApplication::instance()) {
        xvtDialogErrorSet(DM_ERR_INITIALIZATION);
        return 0;
    }
    if (QFontDatabase::families().isEmpty()) {
        xvtDialogErrorSet(DM_ERR_NO_FONTS);
        return 0;
    }
    if (xvtDialogUnattended("font dialog", "Font"))
        return 0;

    QFont start(
        xvtText(request->face, static_cast<int>(strnlen(request->face, sizeof request->face))));
    start.setPointSizeF(std::max(request->pointTenths, 10) / 10.0);
    start.setWeight(static_cast<QFont::Weight>(std::clamp(request->weight, 100, 900)));
    start.setItalic(request->italic != 0);

    QFontDialog dialog(start);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setOption(QFontDialog::ScalableFonts);
    if (!xvtDialogRun(&dialog, request->hooked ? request->hook : nullptr)) {
        xvtDialogErrorSet(DM_ERR_NONE);
        return 0;
    }
    const QFont chosen = dialog.selectedFont();
    const QByteArray face = xvtBytes(chosen.family()).left(sizeof request->face - 1);
    memset(request->face, 0, sizeof request->face);
    memcpy(request->face, face.constData(), static_cast<size_t>(face.size()));
    request->pointTenths = qRound(chosen.pointSizeF() * 10);
    request->weight = chosen.weight();
    request->italic = chosen.italic() ? 1 : 0;
    return 1;
}
