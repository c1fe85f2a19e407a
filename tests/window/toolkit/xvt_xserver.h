// An X server of a test program's own: Xvfb on a free display, started before the application
// (the environment is registered before any other that creates it) and ended after the tests.
// Without Xvfb nothing starts and `missing` tells why.
#pragma once

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "window/toolkit/xvt.h"

class XServer : public testing::Environment {
public:
    void SetUp() override {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            missing = "Xvfb is not installed";
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) {
            missing = "xclip is not installed";
            return;
        }
        // Xvfb picks a free display itself and writes its number to the pipe once it listens.
        int fds[2];
        if (pipe(fds) != 0) {
            missing = "no pipe for Xvfb";
            return;
        }
        const std::string program = xvfb.toStdString();
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            missing = "Xvfb did not start";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        static char name[] = "zelkor";
        static char* arguments[] = {name, nullptr};
        if (xvt_app_create(1, arguments) != 1)
            missing = "no application on the X server";
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }

    static inline std::string missing;

private:
    pid_t pid = -1;
};

inline testing::Environment* const xServerEnvironment =
    testing::AddGlobalTestEnvironment(new XServer);
