#pragma once
// One QApplication for a whole test executable: include this header once in a test file that
// needs widgets. It lives from the first test to the end of the run and is gone before static
// destruction begins.

#include <QApplication>
#include <memory>

#include <gtest/gtest.h>

namespace velin::testing {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "rozadediz-test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] inline ::testing::Environment* const qtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace velin::testing
