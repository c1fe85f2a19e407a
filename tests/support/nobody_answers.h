// While it lives, nobody answers: the suite's own answerer is taken away (ZELKOR_UNATTENDED is
// unset), so on the offscreen platform the run is unattended, as a script's or a CI job's is.
// What the run tells on standard error meanwhile is captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class NobodyAnswers {
public:
    NobodyAnswers() {
        if (const char* value = std::getenv("ZELKOR_UNATTENDED"))
            suite_ = value;
        unsetenv("ZELKOR_UNATTENDED");
        testing::internal::CaptureStderr();
    }
    ~NobodyAnswers() {
        if (!told_)
            testing::internal::GetCapturedStderr();
        if (suite_)
            setenv("ZELKOR_UNATTENDED", suite_->c_str(), 1);
    }
    NobodyAnswers(const NobodyAnswers&) = delete;
    NobodyAnswers& operator=(const NobodyAnswers&) = delete;

    // The lines the unattended run wrote ("unattended ..."), without the platform's chatter;
    // ends the capture.
    std::vector<std::string> told() {
        told_ = true;
        std::istringstream in(testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("unattended ", 0) == 0)
                lines.push_back(line);
        return lines;
    }

private:
    std::optional<std::string> suite_;
    bool told_ = false;
};
