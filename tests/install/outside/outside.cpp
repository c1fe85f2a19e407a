// A module built outside the framework's tree against an installed framework, once with
// pkg-config and once with the CMake package. Woken, it says its name and, when it was built
// with resources, the string its own resources hold.
#include <zelkor/zelkor.h>

#include <cstdio>
#include <cstdlib>

#ifndef OUTSIDE_NAME
#error "OUTSIDE_NAME is the module's name"
#endif

namespace {

class Outside : public TskVezoModule {
public:
    explicit Outside(eTskVezoModule& result) : TskVezoModule(result, OUTSIDE_NAME, 1, 0) {}
    void TskWakeUp() override {
        char* text = StrRes(this, 100);
        std::printf("%s: awake%s%s\n", OUTSIDE_NAME, text ? ", its resources say " : "",
                    text ? text : "");
        std::fflush(stdout);
        free(text);
    }
};

} // namespace

void TskVezoMain(eTskVezoModule& result, TskVezoModule** module, char) {
    *module = new Outside(result);
}
