// An example module: it takes part in every phase of start-up, is handed the files named on the
// command line and is woken at the end, and tells on standard output what it is told. The
// program runs until the user chooses Exit from the task window's File menu (without a display
// the host does that itself).
#include <zelkor/zelkor.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

void say(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::printf("Hello: ");
    std::vprintf(format, args);
    std::printf("\n");
    std::fflush(stdout);
    va_end(args);
}

class Hello : public TskVezoModule {
public:
    explicit Hello(eTskVezoModule& result) : TskVezoModule(result, "Hello", 1, 1) {
        say("connected to the System Services");
    }
    ~Hello() override { say("unloaded"); }

    short TskInit1() override { return phase(1); }
    short TskInit2() override { return phase(2); }
    short TskInit3() override { return phase(3); }
    short TskInit4() override { return phase(4); }
    void TskInitFile(FilePath* file) override {
        // Both texts live in the same work buffer of the path: keep the first before the second.
        std::string path = file->FileStringGet();
        say("handed the file '%s' (named '%s')", path.c_str(), file->FileFullNameGet());
    }
    void TskWakeUp() override { say("awake"); }
    short TskQuitRequest() override {
        say("asked whether the program may end: yes");
        return 1;
    }
    void TskQuitDo() override { say("the program ends"); }

private:
    short phase(int number) {
        say("phase %d", number);
        return 1;
    }
};

} // namespace

// Other modules find this through TskVezoHandleGet("Hello") and TskVezoConnect.
extern "C" const char* HelloGreeting() {
    return "Hello from the Hello module";
}

void TskVezoMain(eTskVezoModule& result, TskVezoModule** module, char) {
    *module = new Hello(result);
}
