// The font dialog on QFontDialog.
#include <QFontDatabase>
#include <QFontDialog>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "window/toolkit/xvt_dialog_p.h"
#include "window/toolkit/xvt_text_p.h"

namespace {

// The installed style of the family nearest to the request: the dialog shows styles by their
// names, and a font described by weight alone may show under a neighbouring style's name.
// Among equals the shortest name wins: the plain style has the fewest qualifiers ("Book"
// before "Condensed").
QFont startFont(const XVT_FONT_REQUEST& request) {
    const QString family =
        xvtText(request.face, static_cast<int>(strnlen(request.face, sizeof request.face)));
    const int weight = std::clamp(request.weight, 100, 900);
    const bool italic = request.italic != 0;
    QString best;
    int bestDistance = INT_MAX;
    for (const QString& style : QFontDatabase::styles(family)) {
        const QFont candidate = QFontDatabase::font(family, style, 12);
        const int distance = std::abs(candidate.weight() - weight) +
                             (QFontDatabase::italic(family, style) != italic ? 1000 : 0);
        if (distance < bestDistance || (distance == bestDistance && style.size() < best.size())) {
            bestDistance = distance;
            best = style;
        }
    }
    QFont font = best.isEmpty() ? QFont(family) : QFontDatabase::font(family, best, 12);
    if (best.isEmpty()) {
        font.setWeight(static_cast<QFont::Weight>(weight));
        font.setItalic(italic);
    }
    font.setPointSizeF(std::max(request.pointTenths, 10) / 10.0);
    return font;
}

} // namespace

short xvt_dm_font_select(XVT_FONT_REQUEST* request) {
    if (!xvtDialogRequestUsable(request != nullptr))
        return 0;
    if (QFontDatabase::families().isEmpty()) {
        xvtDialogErrorSet(DM_ERR_NO_FONTS);
        return 0;
    }
    if (xvtDialogUnattended("font dialog", "Font"))
        return 0;

    const QFont start = startFont(*request);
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
