#pragma once
// The process's time zone set for one test and put back after it, so that local times and
// period keys are checked in a zone with daylight saving time whatever the machine's own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace veltrix::archive::testing {

class LocalZone : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* before = std::getenv("TZ")) before_ = before;
        setenv("TZ", "Europe/Rome", 1);
        tzset();
    }
    void TearDown() override {
        if (before_)
            setenv("TZ", before_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> before_;
};

}  // namespace veltrix::archive::testing
