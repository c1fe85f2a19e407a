/*
 * Makes the window in two steps, object first and then its resource; when the second fails, the
 * unique_ptr destroys the object on return.
 */
#include "picture/bit_window.h"

namespace {

enum : short { sentinelResource = 1702 };

} // namespace

std::unique_ptr<WinWindow> BitWindowTemporary() {
    auto window = std::make_unique<WinWindow>(nullptr, nullptr, eWinLayerDocument,
                                              eWinStyleHintNormal, eWinNavigateOff);
    if (window->WinCreateRes(sentinelResource) != eWinWindowCreated)
        return nullptr;
    return window;
}
