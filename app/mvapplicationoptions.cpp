/*
 * Keeps the application's options in the registry and tells which groups of them differ between
 * two records. One table, OptionValues, drives both directions: Load passes each row to ReadValue
 * and Save passes each row to WriteValue, so an option missing from the table is neither stored
 * nor restored. Both build the same path from KeyPath, which must therefore be set before either
 * is called. ChangedFlags does not use the table; it names its fields itself, so a new option has
 * to be considered there separately.
 */
#include "app/mvapplicationoptions.h"

#include <array>
#include <bit>

#include <sstream>

#include "app/mvapplicationoptionsdialog.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "objects2d/calculus/mvdefaulttextboxstyle.h"
#include "platform/win/registry.h"

namespace {

// Starts with a backslash because it is appended directly to KeyPath.
constexpr std::u16string_view OptionsSubkey = u"\\Options";

// One stored value: a 32-bit number or a double, by member; neither is the
// default text-box style.
struct mvoptionvalue {
    // The registry value's name. Renaming it makes Load miss values saved under the old name.
    const WCHAR* name;
    // At most one of the two member pointers is set in a row. Both null marks the text-box style,
    // which is not a field of the record.
    int32_t mvapplicationoptions::*number;
    double mvapplicationoptions::*real;
};

// The values in the order they are written.
constexpr std::array<mvoptionvalue, 18> OptionValues = {{
    {u"SlowPlotSpeed", &mvapplicationoptions::SlowPlotSpeed, nullptr},
    {u"PlottingMode", &mvapplicationoptions::PlottingMode, nullptr},
    {u"GlobalThickLines", &mvapplicationoptions::GlobalThickLines, nullptr},
    {u"GlobalThickLineThickness", nullptr, &mvapplicationoptions::GlobalThickLineThickness},
    {u"InequalityShadeRegion", &mvapplicationoptions::InequalityShadeRegion, nullptr},
    {u"ComplexityMode", &mvapplicationoptions::ComplexityMode, nullptr},
    {u"ShowComplexitySelector", &mvapplicationoptions::ShowComplexitySelector, nullptr},
    {u"NoShiftMultiSelect", &mvapplicationoptions::NoShiftMultiSelect, nullptr},
    {u"UseSymbolicCalculations", &mvapplicationoptions::UseSymbolicCalculations, nullptr},
    {u"DisableUnhide", &mvapplicationoptions::DisableUnhide, nullptr},
    {u"GlobalAccuracy", &mvapplicationoptions::GlobalAccuracy, nullptr},
    {u"IWBMode", &mvapplicationoptions::IWBMode, nullptr},
    {u"IWBModeOptions", &mvapplicationoptions::IWBModeOptions, nullptr},
    {u"AntiAliasingQuality", &mvapplicationoptions::AntiAliasingQuality, nullptr},
    {u"ForceSoftwareRendering", &mvapplicationoptions::ForceSoftwareRendering, nullptr},
    {u"TabbedWorkspace", &mvapplicationoptions::TabbedWorkspace, nullptr},
    {u"DefaultTextBoxDrawOptions", nullptr, nullptr},
    {u"ArabicHybridVersion", &mvapplicationoptions::ArabicHybridVersion, nullptr},
}};

// Takes the lowest byte first by shifting, so the result does not depend on the machine's byte
// order: 0x12345678 with Size 4 gives 78 56 34 12. Size must not exceed 8, as the shift would then
// reach the width of the value.
template <size_t Size> std::array<BYTE, Size> LittleEndianBytes(uint64_t value) {
    std::array<BYTE, Size> bytes{};
    for (size_t i = 0; i < Size; ++i) {
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
    }
    return bytes;
}

// The style as a memory object stream holds it: its embedded record alone.
void WriteStyle(HKEY key, const WCHAR* name, const mvtextboxdrawoptions& style) {
    std::stringbuf buffer;
    {
        // The inner block ends the stream before the buffer is read, so nothing the stream might
        // still hold is missing from the bytes.
        mvmemoryoutstream stream(&buffer, false);
        WriteEmbeddedObject(stream, style);
    }
    const std::string bytes = buffer.str();
    RegSetValueExW(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                   static_cast<DWORD>(bytes.size()));
}

void WriteValue(HKEY key, const mvoptionvalue& value, const mvapplicationoptions& options) {
    // This case has to be tested first: the last branch assumes that real is set and would
    // otherwise use a null member pointer. The style comes from DefaultTextBoxStyle, not from the
    // options passed in.
    if (value.number == nullptr && value.real == nullptr) {
        WriteStyle(key, value.name, DefaultTextBoxStyle());
    } else if (value.number != nullptr) {
        const auto bytes = LittleEndianBytes<4>(static_cast<uint32_t>(options.*value.number));
        RegSetValueExW(key, value.name, 0, REG_DWORD, bytes.data(), bytes.size());
    } else {
        const auto bytes = LittleEndianBytes<8>(std::bit_cast<uint64_t>(options.*value.real));
        RegSetValueExW(key, value.name, 0, REG_BINARY, bytes.data(), bytes.size());
    }
}

// Changes a field only when the stored value has exactly the expected type and size; otherwise the
// field keeps what it held before. The style row matches neither branch, so reading it changes
// nothing.
void ReadValue(HKEY key, const mvoptionvalue& value, mvapplicationoptions& options) {
    std::array<BYTE, 8> bytes{};
    DWORD type = 0;
    // Goes in as the buffer's capacity and comes back as the stored size. A value longer than 8
    // bytes makes the query fail, so the loop below cannot run past the buffer.
    DWORD size = static_cast<DWORD>(bytes.size());
    if (RegQueryValueExW(key, value.name, nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS) {
        return;
    }
    uint64_t stored = 0;
    for (DWORD i = 0; i < size; ++i) {
        // Reverses LittleEndianBytes: the bytes FF FF FF FF give 0xFFFFFFFF, which the number
        // branch turns into -1.
        stored |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    if (value.number != nullptr && type == REG_DWORD && size == 4) {
        options.*value.number = static_cast<int32_t>(static_cast<uint32_t>(stored));
    } else if (value.real != nullptr && type == REG_BINARY && size == 8) {
        options.*value.real = std::bit_cast<double>(stored);
    }
}

} // namespace

void mvapplicationoptions::Load() {
    const std::u16string path = std::u16string(KeyPath.View()) + std::u16string(OptionsSubkey);
    HKEY key = nullptr;
    // Without the key, as before a first save, the record keeps the values it came with.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    for (const mvoptionvalue& value : OptionValues) {
        ReadValue(key, value, *this);
    }
    RegCloseKey(key);
}

// Returns the union of the flags of all groups that differ, or 0 when no compared field does.
// ShowComplexitySelector and ArabicHybridVersion are not compared, so changing only those gives 0.
unsigned mvapplicationoptions::ChangedFlags(const mvapplicationoptions& before) const {
    unsigned flags = 0;
    const auto mark = [&flags](bool changed, unsigned bits) { flags |= changed ? bits : 0; };
    mark(SlowPlotSpeed != before.SlowPlotSpeed, SlowPlotSpeedFlag);
    mark(PlottingMode != before.PlottingMode, PlottingModeFlag);
    // The whiteboard's options may make every line thick.
    mark(GlobalThickLines != before.GlobalThickLines ||
             GlobalThickLineThickness != before.GlobalThickLineThickness || IWBMode != before.IWBMode ||
             IWBModeOptions != before.IWBModeOptions,
         LineThicknessFlags);
    mark(ComplexityMode != before.ComplexityMode, LevelFlag);
    mark(GlobalAccuracy != before.GlobalAccuracy, SignificantFiguresFlag);
    // The two IWB fields count here as well as under line thickness, so a change to either raises
    // both sets of flags.
    mark(InequalityShadeRegion != before.InequalityShadeRegion ||
             NoShiftMultiSelect != before.NoShiftMultiSelect ||
             UseSymbolicCalculations != before.UseSymbolicCalculations ||
             DisableUnhide != before.DisableUnhide || IWBMode != before.IWBMode ||
             IWBModeOptions != before.IWBModeOptions || AntiAliasingQuality != before.AntiAliasingQuality ||
             ForceSoftwareRendering != before.ForceSoftwareRendering ||
             TabbedWorkspace != before.TabbedWorkspace,
         OtherPreferencesFlags);
    return flags;
}

int mvapplicationoptions::Edit(TWindow* parent) {
    return mvapplicationoptionsdialog(*this, parent).Execute();
}

// HKEY_CURRENT_USER\<key path>\Options is deleted and written again, so no
// value of an earlier write survives. Values in OptionValues order: numbers
// as REG_DWORD (4 bytes, little-endian), GlobalThickLineThickness as
// REG_BINARY (the 8 bytes of the IEEE double, little-endian, millimetres),
// DefaultTextBoxDrawOptions as REG_BINARY (the style's embedded record).
void mvapplicationoptions::Save() const {
    const std::u16string path = std::u16string(KeyPath.View()) + std::u16string(OptionsSubkey);
    // The result is not checked because on a first save there is no key to delete. Any subkeys go
    // with it.
    RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return;
    }
    // Writes every row, whether or not its value changed, since the delete above has left nothing
    // to keep.
    for (const mvoptionvalue& value : OptionValues) {
        WriteValue(key, value, *this);
    }
    RegCloseKey(key);
}
