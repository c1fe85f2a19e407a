// The host the start-up tests run, each in a folder of its own (with its own settings file and
// tool folder beside the executable). It starts the framework as the real host does and prints,
// in order, one line per event the test checks:
//   "T <tag>: <text>"  a trace line (the framework's, and the fixture modules' under "Fix")
//   "B [<title>] <text>"  an alert or modal box, answered at once
//   "H <text>"         what the host itself did
// Line breaks inside a text are printed as "\n".
#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/debug/dbg_trace.h"
#include "support/host_output.h"
#include "support/modal_answer.h"
#include "task/tsk_loader_p.h"
#include "task/tsk_main.h"
#include "window/toolkit/xvt.h"

namespace {

void printTrace(const char* tag, const char* text) {
    HostOutputLine("T", std::string(tag) + ": " + text);
}

// After start-up the host asks for the quit as a user choosing Exit would, again after a
// refusal. A start-up that approved the quit itself has shut down already. With
// TSK_TEST_HOST_STAY set the host asks nothing: the modules end the program themselves.
void started() {
    TskInit();
    if (std::getenv("TSK_TEST_HOST_STAY"))
        return;
    for (int asked = 0; asked < 3 && TskModuleList(); ++asked) {
        if (TskExitVezoQuery()) {
            HostOutputLine("H", "quit approved");
            TskExit();
            return;
        }
        HostOutputLine("H", "quit refused");
        // Without an approval this changes nothing.
        TskExit();
    }
    if (TskModuleList()) {
        HostOutputLine("H", "the modules never agreed to quit");
        std::exit(3);
    }
}

} // namespace

int main(int argc, char** argv) {
    DbgTraceSinkSet(printTrace);
    if (!xvt_app_create(argc, argv))
        return 2;
    HostOutputAnswersSet(new ModalAnswer(std::vector<std::string>(100, "OK")));
    int code = xvt_app_run(started);
    HostOutputLine("H", "ended with " + std::to_string(code));
    return code;
}
