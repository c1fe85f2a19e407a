// Cursors by number: the framework's cursor numbers and the Qt cursors that show them.
#pragma once

#include <QCursor>

#include <cstdint>

// The cursor that shows the number; the arrow for numbers the layer does not know.
QCursor xvtCursorFor(int32_t number);
// The Qt shape of the number; Qt::BitmapCursor for the spinner frames, which are drawn.
Qt::CursorShape xvtCursorShape(int32_t number);
