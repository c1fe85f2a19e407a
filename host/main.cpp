// The host: reads its command line, creates the toolkit application with the files to open and
// hands the program to the framework, which ends the event loop itself once a quit has been
// approved.
//
// Without a display (the toolkit runs offscreen on its own) nobody can use the tool: once
// started, the host writes a picture of the screen (to the file named by ZELKOR_SCREENSHOT,
// else zelkor-screen.png in the working directory) and chooses Exit from the task window's
// menu, so the program ends through the modules as when a user quits.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/host_command_line.h"

#include "task/tsk_main.h"
#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_screenshot.h"

namespace {

// The Exit command of the task window's File menu.
constexpr int16_t exitCommand = 1120;

bool quitRefused = false;

// The framework's task window; the toolkit's own stands in when there is none (start-up could
// not make it, or the program has ended already).
WINDOW taskWindow() {
    const WINDOW task = static_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    return xvt_vobj_get_type(task) == W_TASK ? NULL_WIN : task;
}

void started() {
    TskInit();
    if (!xvt_app_unattended())
        return;
    const WINDOW task = taskWindow();
    if (task == NULL_WIN) {
        // Start-up ended the program itself, or could not make the task window: whatever still
        // runs is asked to end, and the loop ends either way.
        if (TskExitVezoQuery())
            TskExit();
        else
            xvt_app_destroy();
        return;
    }

    const char* chosen = std::getenv("ZELKOR_SCREENSHOT");
    const char* path = chosen && *chosen ? chosen : "zelkor-screen.png";
    if (xvt_app_screenshot(path))
        std::printf("zelkor: no display; the screen after start-up is in %s\n", path);
    else
        std::fprintf(stderr, "zelkor: could not write the picture of the screen to %s\n", path);
    std::fflush(stdout);

    EVENT command{};
    command.type = E_COMMAND;
    command.v.cmd.tag = exitCommand;
    xvt_win_dispatch_event(task, &command);
    if (taskWindow() != NULL_WIN) {
        // A module refused, and nobody is there to ask again.
        std::fprintf(stderr, "zelkor: a module refused to end the program\n");
        quitRefused = true;
        xvt_app_destroy();
    }
}

} // namespace

int main(int argc, char** argv) {
    HostCommandLine line = HostCommandLineRead(argc, argv);
    switch (line.action) {
    case HostCommandLine::Help:
        HostUsagePrint(stdout);
        return 0;
    case HostCommandLine::Version:
        HostVersionPrint(stdout);
        return 0;
    case HostCommandLine::Unknown:
        HostRefusalPrint(stderr, line.refused);
        return 2;
    case HostCommandLine::Run:
        break;
    }
    std::vector<char*> arguments;
    for (std::string& argument : line.toolkitArguments)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    if (!xvt_app_create(static_cast<int>(arguments.size() - 1), arguments.data()))
        return 1;
    const int code = xvt_app_run(started);
    return quitRefused ? 1 : code;
}
