// The host: creates the toolkit application and hands the program to the framework, which
// ends the event loop itself once a quit has been approved.
#include "task/tsk_main.h"
#include "window/toolkit/xvt.h"

int main(int argc, char** argv) {
    if (!xvt_app_create(argc, argv))
        return 1;
    return xvt_app_run(TskInit);
}
