// The preferences record: its defaults and its record in the settings store.
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvapplicationoptions.h"
#include "core/mvstreams.h"
#include "objects2d/calculus/mvdefaulttextboxstyle.h"
#include "platform/win/registry.h"
#include "platform/win/unicode.h"

namespace {

// Written out here and not taken from KeyPath, so a record saved under a wrong path would be
// noticed by the tests that look into the store.
const std::u16string OptionsKey = u"Software\\Tarnwick Rareruzedi Ltd.\\Mirovanta\\4.0\\Options";

// The found flag tells a value that is missing from one that is stored with no bytes.
struct mvstoredvalue {
    DWORD type = REG_NONE;
    std::vector<BYTE> bytes;
    bool found = false;
};

mvstoredvalue Query(const std::u16string& name) {
    mvstoredvalue value;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, OptionsKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return value;
    }
    DWORD size = 0;
    // The first call passes no buffer and only learns the type and size; the second fetches the
    // bytes into a buffer of that size. If the key or the value is missing, found stays false.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.bytes.resize(size);
        value.found = RegQueryValueExW(key, name.c_str(), nullptr, &value.type, value.bytes.data(), &size) ==
                      ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return value;
}

// Lowest byte first, as a REG_DWORD is laid out: Dword(7) gives 07 00 00 00. Shifting makes the
// result independent of the byte order of the machine.
std::vector<BYTE> Dword(uint32_t value) {
    return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
            static_cast<BYTE>(value >> 24)};
}

// The eight bytes of the number's bit pattern, lowest first, so a stored thickness is compared
// exactly and not within a tolerance.
std::vector<BYTE> Double(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    std::vector<BYTE> bytes;
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<BYTE>(bits >> (8 * i)));
    }
    return bytes;
}

// A text-box style as a memory object stream writes it by value.
std::vector<BYTE> StyleRecord(const mvtextboxdrawoptions& style) {
    std::stringbuf buffer;
    {
        // The inner block ends the stream before the buffer is read, so nothing still held by the
        // stream can be missing from the bytes.
        mvmemoryoutstream stream(&buffer, false);
        WriteEmbeddedObject(stream, style);
    }
    const std::string bytes = buffer.str();
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// Options written by a test (whiteboard mode, a workspace without tabs, a
// changed default text box style) would reach every later application of
// the process, whose pages would then open otherwise: they go at the end.
struct mvoptionsrestore {
    // A destructor also runs when a failed ASSERT leaves the test early, so the clean-up does not
    // depend on the test passing.
    ~mvoptionsrestore() {
        RegDeleteTreeW(HKEY_CURRENT_USER, OptionsKey.c_str());
        // The default text box style lives outside the options record, so deleting the key would
        // not undo a change to it.
        ResetDefaultTextBoxStyle();
    }
};

// The entries of the Options group as the store file holds them.
std::vector<std::string> StoredEntryNames() {
    // Reads the store file itself, because a query by name could show neither the order of the
    // entries nor an entry nobody asked for.
    std::ifstream file(GetSettingsFileName());
    const std::string group = "[HKEY_CURRENT_USER\\" + Utf16ToUtf8(OptionsKey) + "]";
    std::vector<std::string> names;
    bool inGroup = false;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.front() == '[') {
            // Every header line decides anew whether the following entries count. A subkey has a
            // longer header of its own, so its entries are left out.
            inGroup = line == group;
        } else if (inGroup && line.find('=') != std::string::npos) {
            names.push_back(line.substr(0, line.find('=')));
        }
    }
    return names;
}

TEST(ApplicationOptions, FreshRecordHoldsTheDefaults) {
    const mvapplicationoptions options;
    // A record made on its own belongs to no key yet; a test that wants to load one must give it a
    // path first.
    EXPECT_TRUE(options.KeyPath.IsEmpty());
    EXPECT_EQ(options.SlowPlotSpeed, 5);
    EXPECT_EQ(options.PlottingMode, 2);
    EXPECT_EQ(options.GlobalThickLines, 1);
    EXPECT_DOUBLE_EQ(options.GlobalThickLineThickness, 2.25 * 0.3514598);
    EXPECT_EQ(options.InequalityShadeRegion, 0);
    EXPECT_EQ(options.ComplexityMode, 1);
    EXPECT_EQ(options.ShowComplexitySelector, 1);
    EXPECT_EQ(options.NoShiftMultiSelect, 0);
    EXPECT_EQ(options.UseSymbolicCalculations, 0);
    EXPECT_EQ(options.DisableUnhide, 0);
    EXPECT_EQ(options.GlobalAccuracy, 4);
    EXPECT_EQ(options.IWBMode, 0);
    EXPECT_EQ(options.IWBModeOptions, 15);
    EXPECT_EQ(options.AntiAliasingQuality, -2);
    EXPECT_EQ(options.ForceSoftwareRendering, 0);
    EXPECT_EQ(options.TabbedWorkspace, 1);
    EXPECT_EQ(options.ArabicHybridVersion, 0);
}

// Each preference stands for its bits of a preferences application, and
// an unchanged record for none.
TEST(ApplicationOptions, ChangedFlagsNameWhatChanged) {
    using options = mvapplicationoptions;
    // A preference may raise more than one flag, as the whiteboard does, and several may share the
    // same ones, as thick lines and their thickness do. Two changes give the union of their flags.
    const struct {
        const char* what;
        void (*change)(options&);
        unsigned flags;
    } cases[] = {
        {"nothing", [](options&) {}, 0},
        {"the slow-plot speed", [](options& o) { o.SlowPlotSpeed = 9; }, options::SlowPlotSpeedFlag},
        {"the plotting mode", [](options& o) { o.PlottingMode = 0; }, options::PlottingModeFlag},
        {"thick lines", [](options& o) { o.GlobalThickLines = 0; }, options::LineThicknessFlags},
        {"the thickness", [](options& o) { o.GlobalThickLineThickness = 1.5; }, options::LineThicknessFlags},
        {"the level", [](options& o) { o.ComplexityMode = 0; }, options::LevelFlag},
        {"the accuracy", [](options& o) { o.GlobalAccuracy = 7; }, options::SignificantFiguresFlag},
        {"the shaded region", [](options& o) { o.InequalityShadeRegion = 1; },
         options::OtherPreferencesFlags},
        {"the whiteboard", [](options& o) { o.IWBMode = 1; },
         options::LineThicknessFlags | options::OtherPreferencesFlags},
        {"accuracy and level", [](options& o) { o.GlobalAccuracy = 2, o.ComplexityMode = 0; },
         options::SignificantFiguresFlag | options::LevelFlag},
    };
    for (const auto& entry : cases) {
        // Both records start from the same defaults, so the change made by the entry is the only
        // difference between them.
        const options before;
        options after;
        entry.change(after);
        EXPECT_EQ(after.ChangedFlags(before), entry.flags) << entry.what;
    }
}

TEST(ApplicationOptions, SaveReplacesTheOptionsKeyWithEveryValue) {
    const mvoptionsrestore restore;
    // Whatever an earlier write left must go.
    HKEY key = nullptr;
    // Creating the subkey also creates the options key above it, which is why that one can simply
    // be opened next.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (OptionsKey + u"\\Old").c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, OptionsKey.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // One stale value and one stale subkey: saving has to clear out both kinds and not just
    // overwrite the names it knows.
    const auto stale = Dword(7);
    RegSetValueExW(key, u"Stale", 0, REG_DWORD, stale.data(), 4);
    RegCloseKey(key);

    // Distinct values, so a value written under another's name shows.
    TMVantaApp app;
    // A reference to the application's own record and not a copy, so Save() runs with the key path
    // that record holds.
    mvapplicationoptions& options = app.Preferences;
    options.SlowPlotSpeed = 9;
    options.PlottingMode = 0;
    options.GlobalThickLines = 0;
    options.InequalityShadeRegion = 1;
    options.ComplexityMode = 0;
    options.ShowComplexitySelector = 0;
    options.NoShiftMultiSelect = 1;
    options.UseSymbolicCalculations = 1;
    options.DisableUnhide = 1;
    options.GlobalAccuracy = 7;
    options.IWBMode = 1;
    options.IWBModeOptions = 6;
    options.AntiAliasingQuality = -1;
    options.ForceSoftwareRendering = 1;
    options.TabbedWorkspace = 0;
    options.ArabicHybridVersion = 1;
    // The style is saved along with the options although it is not one of their fields. A preset
    // is applied so that something other than the untouched default is written.
    DefaultTextBoxStyle().ApplyPreset(2);
    options.Save();

    // Listed in the order the store file must have, since the names are collected from here for
    // that comparison. The thickness was left at its default, 2.25 * 0.3514598 = 0.79078455, and
    // the quality of -1 is stored as the unsigned 0xFFFFFFFF.
    const std::vector<std::pair<std::u16string, mvstoredvalue>> expected = {
        {u"SlowPlotSpeed", {REG_DWORD, Dword(9)}},
        {u"PlottingMode", {REG_DWORD, Dword(0)}},
        {u"GlobalThickLines", {REG_DWORD, Dword(0)}},
        {u"GlobalThickLineThickness", {REG_BINARY, Double(0.79078455)}},
        {u"InequalityShadeRegion", {REG_DWORD, Dword(1)}},
        {u"ComplexityMode", {REG_DWORD, Dword(0)}},
        {u"ShowComplexitySelector", {REG_DWORD, Dword(0)}},
        {u"NoShiftMultiSelect", {REG_DWORD, Dword(1)}},
        {u"UseSymbolicCalculations", {REG_DWORD, Dword(1)}},
        {u"DisableUnhide", {REG_DWORD, Dword(1)}},
        {u"GlobalAccuracy", {REG_DWORD, Dword(7)}},
        {u"IWBMode", {REG_DWORD, Dword(1)}},
        {u"IWBModeOptions", {REG_DWORD, Dword(6)}},
        {u"AntiAliasingQuality", {REG_DWORD, Dword(0xFFFFFFFF)}},
        {u"ForceSoftwareRendering", {REG_DWORD, Dword(1)}},
        {u"TabbedWorkspace", {REG_DWORD, Dword(0)}},
        {u"DefaultTextBoxDrawOptions", {REG_BINARY, StyleRecord(DefaultTextBoxStyle())}},
        {u"ArabicHybridVersion", {REG_DWORD, Dword(1)}},
    };
    std::vector<std::string> expectedNames;
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(Utf16ToUtf8(name));
        const mvstoredvalue stored = Query(name);
        ASSERT_TRUE(stored.found);
        EXPECT_EQ(stored.type, value.type);
        EXPECT_EQ(stored.bytes, value.bytes);
        expectedNames.push_back(Utf16ToUtf8(name));
    }
    // In the store file, in this order, and nothing else.
    EXPECT_EQ(StoredEntryNames(), expectedNames);
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, (OptionsKey + u"\\Old").c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
}

} // namespace

TEST(ApplicationOptions, LoadReadsBackWhatSaveWroteAndKeepsWhatIsMissingOrMalformed) {
    const mvoptionsrestore restore;
    TMVantaApp app;
    app.Preferences.SlowPlotSpeed = 8;
    app.Preferences.GlobalThickLineThickness = 1.25;
    app.Preferences.TabbedWorkspace = 0;
    app.Preferences.Save();
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, OptionsKey.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // The value is removed after saving, and the loading record is preset to 6, which is neither
    // the default 4 nor anything stored. Finding 6 afterwards proves that a missing value leaves
    // the field alone.
    RegDeleteValueW(key, u"GlobalAccuracy");
    const auto shortValue = Dword(3);
    // Wrong in both type and length: binary instead of REG_DWORD, and two bytes instead of four.
    // Loading must pass over it, so the field keeps its default of 1 and does not become 3.
    RegSetValueExW(key, u"ComplexityMode", 0, REG_BINARY, shortValue.data(), 2);
    RegCloseKey(key);

    mvapplicationoptions loaded;
    // A fresh record has an empty path, so it is pointed at the key that was just saved before it
    // loads.
    loaded.KeyPath = app.Preferences.KeyPath;
    loaded.GlobalAccuracy = 6;
    loaded.Load();
    EXPECT_EQ(loaded.SlowPlotSpeed, 8);
    // An exact comparison is right here: the number is stored as its own eight bytes, so nothing
    // is rounded on the way.
    EXPECT_EQ(loaded.GlobalThickLineThickness, 1.25);
    EXPECT_EQ(loaded.TabbedWorkspace, 0);
    EXPECT_EQ(loaded.GlobalAccuracy, 6);
    EXPECT_EQ(loaded.ComplexityMode, 1);
}
