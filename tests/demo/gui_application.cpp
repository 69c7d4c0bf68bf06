// Painting text needs a QGuiApplication. One is made for the whole run and
// deleted at its end, so that the font machinery releases what it holds.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GuiApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "demo_tests";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QGuiApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QGuiApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kGuiApplication =
    ::testing::AddGlobalTestEnvironment(new GuiApplication);

}  // namespace
