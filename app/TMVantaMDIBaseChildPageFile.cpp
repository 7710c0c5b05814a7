// The page file of a page window: the frame (mvpagefile), the bodies of the
// 2D graph and statistics pages, saving to and reading from a file. An undo
// snapshot is the same page written into memory, without the undo list.
#include <array>
#include <filesystem>
#include <memory>
#include <new>
#include <span>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIBaseChild.h"
#include "app/mvappresults.h"
#include "app/mvgraphsettingsdialog.h"
#include "app/mvpagefile.h"
#include "core/mvfileinstream.h"
#include "core/mvstreams.h"
#include "core/mvwholenumbers.h"

namespace {

// The items of a page body, in the order they are stored.
enum class TBodyItem {
    Scene,              // embedded object: the page's scene
    AngleUnit,          // word32: 0 degrees, 1 radians
    SignificantFigures, // word32
    InstructionsPath,   // embedded mvstring
    ConstantController, // embedded mvconstantcontroller
    UndoList,           // embedded mvundolist; never inside an undo snapshot
};

struct TBodyEntry {
    TBodyItem item;
    uint32_t firstVersion; // the page version that first stored the item
};

constexpr TBodyEntry GraphBody[] = {
    {TBodyItem::Scene, 1},
    {TBodyItem::AngleUnit, 1},
    {TBodyItem::SignificantFigures, 1},
    {TBodyItem::InstructionsPath, 2},
    {TBodyItem::ConstantController, 2},
    {TBodyItem::UndoList, 6},
};

// The statistics page stores no angle unit: it always starts in the unit
// its constructor sets.
constexpr TBodyEntry StatisticsBody[] = {
    {TBodyItem::Scene, 1},
    {TBodyItem::SignificantFigures, 1},
    {TBodyItem::InstructionsPath, 2},
    {TBodyItem::UndoList, 6},
};

// The 3D page stores no instructions path (its linked file goes with the
// page settings only).
constexpr TBodyEntry DirectX3dBody[] = {
    {TBodyItem::Scene, 1},
    {TBodyItem::AngleUnit, 1},
    {TBodyItem::SignificantFigures, 1},
    {TBodyItem::ConstantController, 1},
    {TBodyItem::UndoList, 6},
};

// The complex-numbers page stores every item from its first version.
constexpr TBodyEntry ComplexNumbersBody[] = {
    {TBodyItem::Scene, 1},
    {TBodyItem::AngleUnit, 1},
    {TBodyItem::SignificantFigures, 1},
    {TBodyItem::InstructionsPath, 1},
    {TBodyItem::ConstantController, 1},
    {TBodyItem::UndoList, 1},
};

// Indexed by the page kind.
constexpr std::array<std::span<const TBodyEntry>, 4> Bodies = {GraphBody, StatisticsBody, DirectX3dBody,
                                                               ComplexNumbersBody};

std::span<const TBodyEntry> BodyOf(int kind) {
    return kind >= 0 && static_cast<size_t>(kind) < Bodies.size() ? Bodies[static_cast<size_t>(kind)]
                                                                  : std::span<const TBodyEntry>();
}

bool IsUndoStream(const opstream& os) {
    return dynamic_cast<const mvundooutstream*>(&os) != nullptr;
}

bool IsUndoStream(const ipstream& is) {
    return dynamic_cast<const mvundoinstream*>(&is) != nullptr;
}

void WriteEmbedded(opstream& os, const TStreamableBase* object) {
    if (object == nullptr) {
        os.setError(PS_NOT_STREAMABLE);
        return;
    }
    WriteEmbeddedObject(os, *object);
}

void ReadEmbedded(ipstream& is, TStreamableBase* object) {
    if (object == nullptr) {
        is.setError(PS_NOT_STREAMABLE);
        return;
    }
    ReadEmbeddedObject(is, *object);
}

std::filesystem::path PathOf(const mvstring& text) {
    return std::filesystem::path(text.ToUtf8());
}

// The Standard level among the application's levels.
constexpr int32_t StandardLevel = 0;

// Copies a text into a transfer field, cut to fit with its terminator.
template <size_t Size> void CopyToField(WCHAR (&field)[Size], std::u16string_view text) {
    const size_t length = std::min(text.size(), Size - 1);
    std::copy_n(text.begin(), length, field);
    field[length] = u'\0';
}

} // namespace

// Page-window operations

// Record (after the frame: header text, word32 version 6, word32 kind), the
// items of the kind's body table above in its order: for the 2D graph page
// the scene, angle unit, significant figures, instructions path, constant
// controller and undo list; for the statistics page the scene, significant
// figures, instructions path and undo list; for the 3D page the scene,
// angle unit, significant figures, constant controller and undo list; for
// the complex-numbers page the same items as the 2D graph page. Inside an undo snapshot the
// undo list is left out. Before writing, an absolute instructions path is
// made relative to the page file's folder, in the page itself.
int TMVantaMDIBaseChild::WritePage(opstream& os) {
    const int kind = GetPageKind();
    const std::span<const TBodyEntry> body = BodyOf(kind);
    if (body.empty()) {
        return 1;
    }
    const TBodyParts parts = GetBodyParts();
    if (parts.InstructionsPath != nullptr) {
        MakeInstructionsPathRelative(*parts.InstructionsPath);
    }
    mvpagefile::WriteFrame(os, kind);
    for (const TBodyEntry& entry : body) {
        switch (entry.item) {
        case TBodyItem::Scene:
            WriteEmbedded(os, parts.Scene);
            break;
        case TBodyItem::AngleUnit:
            os.writeWord32(parts.AngleUnit != nullptr ? *parts.AngleUnit : 0);
            break;
        case TBodyItem::SignificantFigures:
            os.writeWord32(static_cast<uint32_t>(SignificantFigures));
            break;
        case TBodyItem::InstructionsPath:
            WriteEmbedded(os, parts.InstructionsPath);
            break;
        case TBodyItem::ConstantController:
            WriteEmbedded(os, parts.ConstantController);
            break;
        case TBodyItem::UndoList:
            if (!IsUndoStream(os)) {
                WriteEmbeddedObject(os, UndoList);
            }
            break;
        }
    }
    return os.result();
}

// Versions 1 to 6: the items the version stored, each into the page's own
// member. The undo list read from a file replaces the page's history only
// when the whole body was read.
int TMVantaMDIBaseChild::ReadPage(ipstream& is, uint32_t version) {
    const std::span<const TBodyEntry> body = BodyOf(GetPageKind());
    if (body.empty()) {
        return 1;
    }
    if (!mvpagefile::IsVersionReadable(version)) {
        return MV_PAGE_NOT_LOADABLE;
    }
    const TBodyParts parts = GetBodyParts();
    mvundolist history(mvundolist::PageMaximum, mvundolist::PageInterval);
    bool historyRead = false;
    for (const TBodyEntry& entry : body) {
        if (entry.firstVersion > version) {
            continue;
        }
        switch (entry.item) {
        case TBodyItem::Scene:
            ReadEmbedded(is, parts.Scene);
            break;
        case TBodyItem::AngleUnit: {
            const uint32_t unit = is.readWord32();
            if (parts.AngleUnit != nullptr) {
                *parts.AngleUnit = unit;
            }
            break;
        }
        case TBodyItem::SignificantFigures:
            SignificantFigures = static_cast<int>(is.readWord32());
            break;
        case TBodyItem::InstructionsPath:
            ReadEmbedded(is, parts.InstructionsPath);
            break;
        case TBodyItem::ConstantController:
            ReadEmbedded(is, parts.ConstantController);
            break;
        case TBodyItem::UndoList:
            if (!IsUndoStream(is)) {
                ReadEmbeddedObject(is, history);
                historyRead = true;
            }
            break;
        }
    }
    if (!is.good()) {
        return is.error();
    }
    if (historyRead) {
        UndoList.GetInstance()->RemoveAll(mvdoublelistinstance::RemoveByFlag);
        UndoList.AppendAll(history);
        UndoList.MoveTo(0);
        UndoList.EndRun();
        ConstructionController.Recalculate();
    }
    BodyRead(version);
    return 1;
}

// Page files

// A page that could not be saved stays as it is, changed, and the message
// says why in the system's words.
int TMVantaMDIBaseChild::SavePageFile() {
    int systemError = 0;
    const int result = mvpagefile::Save(
        PageFilePath, [this](opstream& os) { return WritePage(os); }, &systemError);
    if (result < 1) {
        const mvstring message = mvpagefile::SaveFailureText(result, systemError);
        mvpagefile::ReportError(HWindow, result, MV_PAGE_NOT_SAVED, &message);
        return result;
    }
    Modified = 0;
    RememberSavedState();
    // The page dialogs start in its folder from now on.
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject();
        application != nullptr && application->FullFrame) {
        application->RememberPageFolder(PageFilePath);
    }
    return result;
}

// The message says why the page could not be read: the file's own state,
// not a page, a page of another kind, of a newer version, or damaged (and
// where).
int TMVantaMDIBaseChild::ReadPageFile(const mvstring& path) {
    int result = 1;
    mvstring message;
    mvstring leftOut;
    {
        std::unique_ptr<mvfileinstream> stream;
        mvpagefile::TFrame frame;
        int systemError = 0;
        result = mvpagefile::OpenFile(path, stream, frame, &systemError);
        if (result >= 1 && frame.Kind != GetPageKind()) {
            result = MV_PAGE_WRONG_KIND;
        }
        if (result >= 1) {
            result = ReadPageKeepingState(*stream, frame.Version);
            if (result < 1) {
                message = mvpagefile::FailureText(mvpagefile::ReadFailure(true, frame, result), stream.get());
            } else {
                leftOut = mvpagefile::LeftOutText(*stream);
            }
        } else {
            message = mvpagefile::FailureText(result, stream.get(), systemError);
        }
    }
    if (result < 1) {
        mvpagefile::ReportError(HWindow, result, MV_PAGE_NOT_OPENED, &message);
    } else if (mvpagefile::ReportLeftOut(HWindow, leftOut)) {
        Modified = 1;
    }
    return result;
}

mvstring TMVantaMDIBaseChild::ResolvePagePath(const mvstring& path) const {
    const std::filesystem::path given = PathOf(path);
    if (path.IsEmpty() || !given.is_relative()) {
        return path;
    }
    const std::filesystem::path folder = PathOf(PageFilePath).parent_path();
    return mvstring::FromUtf8((folder / given).lexically_normal().string());
}

// Helpers

// The page is first written into memory, so that a body that fails half way
// (a damaged file) can be taken back.
int TMVantaMDIBaseChild::ReadPageKeepingState(ipstream& is, uint32_t version) {
    std::unique_ptr<mvundooutstream> before;
    try {
        before.reset(mvundolist::NewSnapshot(mvstring()));
    } catch (const std::bad_alloc&) {
        return MV_OUT_OF_MEMORY;
    }
    const int kept = WritePage(*before);
    if (kept < 1) {
        return kept;
    }
    const int result = ReadPage(is, version);
    if (result < 1) {
        RestoreSnapshot(before.get());
    }
    return result;
}

bool TMVantaMDIBaseChild::EditPageSettings(mvstring& instructions, bool& degrees) {
    mvgraphsettingsdialog::TTransfer transfer;
    mvgraphsettingsdialog dialog(this, transfer);
    const TMVantaApp* application = TMVantaApp::GetApplicationObject();
    dialog.SetStandardLevel(application != nullptr &&
                            application->Preferences.ComplexityMode == StandardLevel);
    const std::u16string title =
        PageFilePath.IsEmpty() ? GetWindowText() : PathOf(PageFilePath).stem().u16string();
    CopyToField(transfer.name, title);
    CopyToField(transfer.instructions, instructions.View());
    CopyToField(transfer.figures, mvstring(SignificantFigures).View());
    transfer.degrees = degrees ? 1 : 0;
    transfer.radians = degrees ? 0 : 1;
    if (dialog.Execute() != IDOK) {
        return false;
    }
    mvstring newTitle(transfer.name);
    if (!PageFilePath.IsEmpty()) {
        const std::filesystem::path old = PathOf(PageFilePath);
        const std::filesystem::path renamed =
            old.parent_path() / (newTitle.ToUtf8() + old.extension().string());
        PageFilePath = mvstring::FromUtf8(renamed.string());
        newTitle = mvstring(PathOf(PageFilePath).stem().u16string());
    }
    SetWindowText(newTitle.GetText());
    instructions = mvstring(transfer.instructions);
    int figures = SignificantFigures;
    if (mvReadWholeNumber(transfer.figures, figures) && figures >= mvgraphsettingsdialog::MinFigures &&
        figures <= mvgraphsettingsdialog::MaxFigures) {
        SignificantFigures = figures;
    }
    degrees = transfer.degrees != 0;
    return true;
}

// A path that cannot be made relative (nothing in common with the page
// file's folder) stays absolute; every user of the path takes both forms.
void TMVantaMDIBaseChild::MakeInstructionsPathRelative(mvstring& path) const {
    const std::filesystem::path instructions = PathOf(path);
    if (path.IsEmpty() || PageFilePath.IsEmpty() || instructions.is_relative()) {
        return;
    }
    const std::filesystem::path folder = PathOf(PageFilePath).parent_path().lexically_normal();
    const std::filesystem::path relative = instructions.lexically_normal().lexically_relative(folder);
    if (!relative.empty()) {
        path = mvstring::FromUtf8(relative.string());
    }
}
