// Test main shared by every test program. Before any test runs, the settings
// store is pointed at a fresh temporary folder, so no test ever reads or
// writes the real user's settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path MakeTemporarySettingsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mvtest-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    return pattern;
}

class SettingsFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = MakeTemporarySettingsFolder();
        setenv("MV_SETTINGS_DIR", folder_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / "xdg").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

} // namespace

int main(int argc, char** argv) {
    // Tests run on the headless display whatever the desktop offers; the
    // live display's tests install it themselves on a server of their own.
    setenv("MV_DISPLAY", "headless", 1);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SettingsFolderEnvironment);
    return RUN_ALL_TESTS();
}
