// An example module that finds another module's library and calls one of its functions.
#include <zelkor/zelkor.h>

#include <cstdio>

namespace {

class Greeter : public TskVezoModule {
public:
    explicit Greeter(eTskVezoModule& result) : TskVezoModule(result, "Greeter", 0, 0) {}

    // By phase 2 every module of the tool folder is loaded and connected.
    short TskInit2() override {
        typedef const char* (*Greeting)();
        HINSTANCE hello = TskVezoHandleGet("Hello");
        Greeting greeting =
            reinterpret_cast<Greeting>(TskVezoConnect(hello, "Hello", "HelloGreeting"));
        if (greeting)
            std::printf("Greeter: phase 2, the Hello module says \"%s\"\n", greeting());
        std::fflush(stdout);
        return 1;
    }
};

} // namespace

void TskVezoMain(eTskVezoModule& result, TskVezoModule** module, char) {
    *module = new Greeter(result);
}
