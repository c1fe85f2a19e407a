// A writer killed at any moment of a rewrite leaves the configuration file either complete and
// old or complete and new: never missing, never half-written.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/foundation/config/ini_fixture.h"

namespace {

std::string bigSection(const char* target) {
    std::string content = "[Big]\nTarget = ";
    content += target;
    content += "\n";
    char line[96];
    for (int i = 0; i < 40000; ++i) {
        snprintf(line, sizeof line, "key%05d = a value long enough to make the file large %d\n", i,
                 i * 7);
        content += line;
    }
    return content + "; closing comment\n";
}

} // namespace

TEST_F(IniTest, AKilledWriterLeavesTheOldOrTheNewFile) {
    const std::string before = bigSection("old");
    const std::string after = bigSection("new");

    // How long one whole rewrite takes here, so that the kills spread over all of it.
    write(settings(), before);
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(IniSetString(eIniFileSettings, "Big", "Target", "new"), 1);
    auto whole = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(read(settings()), after);

    const int rounds = 30;
    int killed = 0, sawOld = 0, sawNew = 0;
    for (int round = 0; round < rounds; ++round) {
        write(settings(), before);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(IniSetString(eIniFileSettings, "Big", "Target", "new") == 1 ? 0 : 1);
        // From right after the start to well past the end of a whole rewrite in this process.
        std::this_thread::sleep_for(whole * round / (rounds / 2));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status))
            ++killed;
        else
            EXPECT_EQ(WEXITSTATUS(status), 0);

        std::string content = read(settings());
        bool old = content == before;
        bool now = content == after;
        EXPECT_TRUE(old || now) << "round " << round << ": " << content.size() << " bytes";
        sawOld += old;
        sawNew += now;
    }
    EXPECT_GT(killed, 0);
    std::printf("%d rounds over %lld us: %d writers killed, %d left the old file, %d the new "
                "one\n",
                rounds,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(whole).count()),
                killed, sawOld, sawNew);

    // Whatever a killed writer left behind, the next rewrite goes through and cleans up.
    ASSERT_EQ(IniSetString(eIniFileSettings, "Big", "Target", "last"), 1);
    EXPECT_EQ(read(settings()), bigSection("last"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/zknew96.ert"));
}
