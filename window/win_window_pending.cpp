// Operations of the window's virtual table whose bodies are not built yet. Each keeps its slot
// so that module libraries are built against the whole table, and fails loudly: it traces its
// name, records an error for the window's module and returns its failure result. The work that
// builds an operation moves its body to the operation's own file.
#include "window/win_window.h"

#include "foundation/debug/dbg_trace.h"
#include "foundation/errors/err.h"

namespace {

// The error every such call records: the number, with the window's number as its reference.
enum : int32_t { notBuiltNumber = 1, notBuiltLocation = 0 };

} // namespace

void WinWindow::WinNotBuilt(const char* operation) {
    DbgTrace("Win", "%s(%d) '%s': not built", operation, winNumber, winTitle ? winTitle : "");
    ErrSet(winModule, notBuiltNumber, notBuiltLocation, winNumber);
}
