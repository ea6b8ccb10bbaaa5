// Every failure that ends a program built on the intro ends it the same way:
// its message on standard error and a non-zero status, whatever its type.
#include "driver/RaylibException.h"
#include "driver/StartupFailure.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

struct Case {
    const char* what;
    void (*fail)();
    std::string message;
};

TEST(StartupFailure, AnyFailureIsReportedAndEndsNonZero)
{
    const Case cases[] = {
        {"a resource", [] { throw raylib::RaylibException("Failed to create Window"); },
         "Failed to create Window\n"},
        {"memory", [] { throw std::bad_alloc(); }, "Out of memory\n"},
        {"anything else", [] { throw std::runtime_error("the table never ends the show"); },
         "the table never ends the show\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        const int status = runReportingStartupFailures([&] {
            c.fail();
            return 0;
        });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.what;
        EXPECT_NE(status, 0) << c.what;
    }
}

TEST(StartupFailure, ANormalRunKeepsItsStatus)
{
    EXPECT_EQ(runReportingStartupFailures([] { return 0; }), 0);
    EXPECT_EQ(runReportingStartupFailures([] { return 2; }), 2);
}

}  // namespace
