/*
 * Builds the map of a shape from nine typed formulas, read as a 3 x 3 matrix and raised to the
 * whole power n_. Dialog texts enter through ApplyDialogTexts, where UpdateConstants makes
 * constants_ match the letters found and the entries are then evaluated over that list; ComputeMap
 * turns the entry values into a matrix and its power. Animation changes n_ and step_, while a
 * changed constant re-evaluates the entries, and both end in FollowChange. The evaluators depend
 * on constants_ and the grid's angle mode, so BindEvaluators comes before the final parse.
 */
#include "objects3d/lines/mv3dmatrixtransformationobject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string_view>

#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "expressions/mvexpressionresults.h"
#include "objects3d/lines/mv3dmatrixtransformationdialog.h"
#include "objects3d/lines/mv3dvertexbuffer.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "ui/mv3dparameteranimationdialog.h"
#include "ui/mvanimationrange.h"

namespace {

constexpr int MatrixTransformationNameStringId = 15260;
constexpr int FirstPresetStringId = 15530;
constexpr int NumberStringId = 16221;
constexpr int AdjustNumberStringId = 16068;
// The window steps a whole number: by hand, by step.
constexpr int CountRangeFlags =
    mvanimationrange::MANUAL | mvanimationrange::BY_STEP | mvanimationrange::WHOLE_NUMBERS;
// A new constant of a rotation preset: π/4 by π/16 as written, or 45° by 4°;
// of the enlargement preset 1.1.
constexpr double RadiansPreset = 0.7853981635;
constexpr double RadiansPresetStep = 0.196349540875;
constexpr double DegreesPreset = 45.0;
constexpr double DegreesPresetStep = 4.0;
constexpr double EnlargementPreset = 1.1;
// The texts are joined column by column to find the constants' positions.
constexpr int JoinOrder[9] = {0, 3, 6, 1, 4, 7, 2, 5, 8};

// Letters that name the matrix's constants: a to w and eight Greek ones
// (x, y and z are not constants here).
bool IsConstantName(WCHAR character) {
    static constexpr std::u16string_view greek = u"\u03B1\u03B2\u03B5\u03B8\u03BB\u03BC\u03C3\u03C6";
    return (character >= u'a' && character <= u'w') || greek.find(character) != std::u16string_view::npos;
}

// m raised to a positive power by squaring.
D3DXMATRIX Raise(D3DXMATRIX m, int64_t power) {
    // Each bit of power, lowest first, decides whether the current square of m goes into the
    // product. For power 5, binary 101, the result takes m, skips m squared and takes m to the
    // fourth, giving m to the fifth. A power of 0 or less would return the identity.
    D3DXMATRIX result;
    D3DXMatrixIdentity(&result);
    while (power > 0) {
        if ((power & 1) != 0) {
            result = result * m;
        }
        power >>= 1;
        if (power > 0) {
            m = m * m;
        }
    }
    return result;
}

// The whole number a value is, truncated toward zero, when it is one in
// the range of n.
bool WholeCount(double value, int32_t* n) {
    const double whole = std::trunc(value);
    // The test is written as a negation so that NaN, which fails both comparisons, is refused
    // along with values out of range. Without it the cast below would be undefined for such
    // values.
    if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max())) {
        return false;
    }
    *n = static_cast<int32_t>(whole);
    return true;
}

// The value of a typed text, when it parses and evaluates.
bool EvaluateText(const mvequationstring& typed, double* value) {
    mvequationstring text(typed.GetText());
    text.ToInternalForm();
    mvevaluator evaluator;
    return evaluator.Parse(text.GetInternalForm()) > 0 &&
           evaluator.Evaluate(value, 0.0) == mvexpressionresults::EvaluateOk;
}

} // namespace

// Construction

mv3dmatrixtransformationobject::mv3dmatrixtransformationobject() {
    flags_ |= FLAG_ANIMATABLE;
    BindEvaluators();
}

mv3dmatrixtransformationobject::mv3dmatrixtransformationobject(mv3dgroupobject* source)
    : mv3dmatrixtransformationobject() {
    SetParent(source, 0);
}

mv3dmatrixtransformationobject::mv3dmatrixtransformationobject(StreamableInit)
    : mv3dtransformationobject(streamableInit), constants_(streamableInit) {
    BindEvaluators();
}

mv3dmatrixtransformationobject::~mv3dmatrixtransformationobject() {
    window_.Reset();
}

// Overridden operations

mvstring mv3dmatrixtransformationobject::GetName() const {
    return mvstring::LoadLanguageText(MatrixTransformationNameStringId);
}

int mv3dmatrixtransformationobject::Edit(TWindow* parent, mvstring&) {
    mv3dmatrixtransformationtransfer transfer;
    FillTransfer(transfer);
    const int result = mv3dmatrixtransformationdialog(this, parent, &transfer).Execute();
    if (result == IDOK) {
        ApplyDialogTexts(transfer);
    }
    return result;
}

void mv3dmatrixtransformationobject::GetConstants(mvconstantlist& constants) {
    constants.AppendAll(constants_);
}

void mv3dmatrixtransformationobject::ApplyAnimationTexts() {
    double value = 0.0;
    // The two texts are judged apart: an unusable n still lets a good step through, and the other
    // way round. A step of 0 or below is taken too, and a negative one makes ANIMATE_STEP_UP count
    // down.
    if (EvaluateText(texts_.first, &value)) {
        SetCountFrom(value);
    }
    int32_t step = 0;
    if (EvaluateText(texts_.second, &value) && WholeCount(value, &step)) {
        step_ = step;
    }
}

void mv3dmatrixtransformationobject::OnConstantChanged(IDirect3DDevice9* device, const mvstring& name) {
    if (constants_.Find(name) == nullptr) {
        return;
    }
    for (mv3dmatrixelement& entry : entries_) {
        entry.Evaluate();
    }
    FollowChange(*this, device, false);
}

int mv3dmatrixtransformationobject::EditAnimation3d(IDirect3DDevice9*, TWindow* parent, mvstring&) {
    // The texts are renewed from n_ and step_ before the window is made or shown, because the
    // window works on texts_ through the pointer handed to MakeFor.
    texts_.first = mvequationstring(mvstring(static_cast<int>(n_)));
    texts_.second = mvequationstring(mvstring(static_cast<int>(step_)));
    // This has to be asked before Ensure, which fills the slot. Only a newly made window gets the
    // parameter name and default range, so a range set later in an existing window is not
    // overwritten here.
    const bool first = window_.Get() == nullptr;
    mvparameteranimationdialog* window =
        window_.Ensure([this] { return mv3dparameteranimationdialog::MakeFor(*this, &texts_); });
    if (window == nullptr) {
        return 0;
    }
    if (first) {
        window->parameterName = mvstring::LoadLanguageText(NumberStringId);
        window->SetDefaultRange(CountRangeFlags, mvparameteranimationdialog::Radians);
    }
    window->SetCaption(mvstring::LoadLanguageText(AdjustNumberStringId).GetText());
    return window_.Show(parent);
}

// A step that would take n out of its range leaves it.
void mv3dmatrixtransformationobject::Animate(IDirect3DDevice9* device, int mode, double value) {
    switch (mode) {
    case ANIMATE_STEP_UP:
        // The sum is formed in double, so 2147483647 plus a step of 1 becomes 2147483648 and is
        // refused by SetCountFrom, where 32-bit addition would overflow.
        SetCountFrom(static_cast<double>(n_) + step_);
        break;
    case ANIMATE_STEP_DOWN:
        SetCountFrom(static_cast<double>(n_) - step_);
        break;
    case ANIMATE_SET_VALUE:
        SetCountFrom(value);
        break;
    default:
        ApplyAnimationTexts();
        break;
    }
    FollowChange(*this, device, true);
}

// New operations

void mv3dmatrixtransformationobject::ApplyDialogTexts(const mv3dmatrixtransformationtransfer& transfer) {
    // The preset is stored first because UpdateConstants picks the starting values of new
    // constants by it. The clamp turns a negative index into 0, the user-defined preset.
    preset_ = std::clamp(transfer.presets.GetSelIndex(), 0, PresetCount - 1);
    // The texts are set twice. This pass gives UpdateConstants its letters while constants_ may
    // still lack them; the pass after BindEvaluators evaluates the same texts with the updated
    // list in place.
    for (int entry = 0; entry < EntryCount; ++entry) {
        entries_[entry].SetText(transfer.entries[entry].GetText());
    }
    if (UpdateConstants() != CONSTANTS_NONE) {
        constants_.GetInstance()->SortByName();
        constants_.GetInstance()->MoveTo(0);
        n_ = 1;
    }
    BindEvaluators();
    for (int entry = 0; entry < EntryCount; ++entry) {
        entries_[entry].SetText(transfer.entries[entry].GetText());
    }
}

// Positions count in the joined internal forms, where function names are
// upper case and so never taken for constants.
int mv3dmatrixtransformationobject::UpdateConstants() {
    mvdoublelistinstance& list = *constants_.GetInstance();
    // The used flags are cleared here, set again for letters that still occur, and finally decide
    // which constants are removed, so a constant whose letter remains keeps its value and step.
    for (int32_t index = 0; index < list.GetCount(); ++index) {
        if (auto* constant = dynamic_cast<mvconstant*>(list.GetAt(index))) {
            constant->used = 0;
        }
    }
    mvstring joined;
    // Entries 0, 3 and 6 form the first column, and no separator goes between the texts. Code that
    // uses the stored positions has to join the texts in this same order.
    for (int entry : JoinOrder) {
        joined += entries_[entry].text;
    }
    mvequationstring form(joined);
    form.ToInternalForm();
    const mvstring internal = form.GetInternalForm();
    const std::u16string_view characters = internal.View();
    const bool degrees = grid3d_ != nullptr && grid3d_->angleMode == mvdirectx3dgrid::DEGREES;
    int result = CONSTANTS_NONE;
    for (size_t position = 0; position < characters.size(); ++position) {
        const WCHAR letter = characters[position];
        if (!IsConstantName(letter)) {
            continue;
        }
        mvconstant* constant = constants_.Find(mvstring(letter));
        if (constant != nullptr) {
            // A letter met twice is new at first and known afterwards; the maximum keeps
            // CONSTANTS_NEW (2) from dropping to CONSTANTS_KNOWN (1).
            result = std::max(result, static_cast<int>(CONSTANTS_KNOWN));
        } else {
            constant = new (std::nothrow) mvconstant(letter);
            if (constant == nullptr || list.Append(constant) < 0) {
                delete constant;
                continue;
            }
            // The range test relies on the three rotation presets having consecutive numbers, 1 to
            // 3. Without a grid a rotation constant keeps its constructor's values.
            const bool rotation = preset_ >= PRESET_ABOUT_X && preset_ <= PRESET_ABOUT_Z;
            if (rotation && grid3d_ != nullptr) {
                constant->value = degrees ? DegreesPreset : RadiansPreset;
                constant->step = degrees ? DegreesPresetStep : RadiansPresetStep;
            } else if (preset_ == PRESET_ENLARGEMENT) {
                constant->value = EnlargementPreset;
            }
            constant->SetFamilyRange(0.0, 1.0, constant->step);
            result = CONSTANTS_NEW;
        }
        constant->used = 1;
        constant->AddPosition(static_cast<int32_t>(position));
    }
    // Going backward keeps the indices still to be visited valid when a removal shifts the later
    // ones down.
    for (int32_t index = list.GetCount() - 1; index >= 0; --index) {
        auto* constant = dynamic_cast<mvconstant*>(list.GetAt(index));
        if (constant != nullptr && constant->used == 0) {
            list.RemoveObject(constant, mvdoublelistinstance::RemoveByFlag);
        }
    }
    return result;
}

int mv3dmatrixtransformationobject::InvertMatrix() {
    const D3DXMATRIX m = EntryMatrix();
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &m) == nullptr) {
        return 0;
    }
    // Entry 3 r + c is row r, column c of the entries' inverse: M's (c, r).
    for (int r = 0; r < 3; ++r) {
        // Inverting a transpose gives the transpose of the inverse, so reading the result at (c,
        // r) undoes the swap made by EntryMatrix.
        for (int c = 0; c < 3; ++c) {
            mv3dmatrixelement& entry = entries_[3 * r + c];
            // + 0.0: an inverse entry of -0 is shown as 0.
            entry.value = static_cast<double>(inverse(c, r)) + 0.0;
            entry.text = mvstring(entry.value);
        }
    }
    return 1;
}

void mv3dmatrixtransformationobject::FillTransfer(mv3dmatrixtransformationtransfer& transfer) const {
    for (int entry = 0; entry < EntryCount; ++entry) {
        transfer.entries[entry] = mvequationstring(entries_[entry].text);
    }
    transfer.presets.Clear();
    for (int preset = 0; preset < PresetCount; ++preset) {
        transfer.presets.AddString(mvstring::LoadLanguageText(FirstPresetStringId + preset).GetText(),
                                   preset == preset_);
    }
}

// Helpers

int mv3dmatrixtransformationobject::ComputeMap(D3DXMATRIX* map) {
    const D3DXMATRIX m = EntryMatrix();
    // With n_ at 0, and for a singular matrix below, *map is left unwritten, so callers must use
    // it only on MAP_READY.
    if (n_ == 0) {
        return MAP_IDENTITY;
    }
    if (n_ > 0) {
        *map = Raise(m, n_);
        return MAP_READY;
    }
    // A negative n_ is widened to 64 bits before its sign is changed, because 2147483648, the
    // opposite of the lowest int32_t, does not fit in 32 bits. For n_ = -2 the inverse is squared.
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &m) == nullptr) {
        return MAP_IDENTITY;
    }
    *map = Raise(inverse, -static_cast<int64_t>(n_));
    return MAP_READY;
}

D3DXMATRIX mv3dmatrixtransformationobject::EntryMatrix() const {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Entry 1, in row 0 and column 1, lands at (1, 0). With row vectors that element
            // multiplies y in the new x, so an entry of 5 there adds 5y to x, as in the written
            // matrix.
            m(c, r) = static_cast<float>(entries_[3 * r + c].value);
        }
    }
    return m;
}

void mv3dmatrixtransformationobject::BindEvaluators() {
    for (mv3dmatrixelement& entry : entries_) {
        entry.evaluator.SetConstantList(&constants_);
        if (grid3d_ != nullptr) {
            entry.evaluator.SetAngleMode(grid3d_->angleMode, false);
        }
    }
}

void mv3dmatrixtransformationobject::SetCountFrom(double value) {
    int32_t n = 0;
    // A value of 2.9 gives 2 and -2.9 gives -2; a refused value leaves n_ as it was.
    if (WholeCount(value, &n)) {
        n_ = n;
    }
}

// Persistence
//
// Record, version 3:
//   word32 1 and the mv3dgroupobject record (parents: the source, then any
//     points)
//   the nine entries (embedded mv3dmatrixelement), row by row
//   word32 n, word32 preset (0 to 4)
//   the "Adjust Parameter" window: word32 present, then its record
//   the constants of the entries (embedded mvconstantlist)
// Version 1 ends after the preset, version 2 after the window; from them
// the constants are made again from the entries' letters. The entries keep
// their stored values; the step of n is 1 again.

void mv3dmatrixtransformationobject::Streamer::Write(opstream& os) const {
    const mv3dmatrixtransformationobject& matrix = *GetObject();
    WriteBaseObject<mv3dgroupobject>(&matrix, os);
    for (const mv3dmatrixelement& entry : matrix.entries_) {
        WriteEmbeddedObject(os, entry);
    }
    os.writeWord32(static_cast<uint32_t>(matrix.n_));
    os.writeWord32(static_cast<uint32_t>(matrix.preset_));
    matrix.window_.Write(os);
    WriteEmbeddedObject(os, matrix.constants_);
}

int mv3dmatrixtransformationobject::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion < 1 || classVersion > Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dmatrixtransformationobject& matrix = *GetObject();
    if (ReadBaseObject<mv3dgroupobject>(&matrix, is) != PS_OK) {
        return is.result();
    }
    for (mv3dmatrixelement& entry : matrix.entries_) {
        if (ReadEmbeddedObject(is, entry) != PS_OK) {
            return is.result();
        }
    }
    matrix.n_ = static_cast<int32_t>(is.readWord32());
    matrix.preset_ = std::clamp(static_cast<int32_t>(is.readWord32()), 0, PresetCount - 1);
    matrix.flags_ &= ~FLAG_DRAGGABLE;
    if (classVersion >= 2 && is.good()) {
        matrix.window_.Read(
            is, [&matrix] { return mv3dparameteranimationdialog::MakeFor(matrix, &matrix.texts_); });
    }
    if (classVersion >= 3) {
        ReadEmbeddedObject(is, matrix.constants_);
    } else if (is.good()) {
        // The list has to be rebuilt after the entries and the preset are read, as both feed it.
        matrix.UpdateConstants();
        matrix.constants_.GetInstance()->SortByName();
        matrix.constants_.GetInstance()->MoveTo(0);
    }
    // Binding comes before Reparse, so that the formulas are parsed against the restored constants
    // and, with a grid, in its angle mode.
    matrix.BindEvaluators();
    for (mv3dmatrixelement& entry : matrix.entries_) {
        entry.Reparse();
    }
    return is.result();
}

REGISTER_STREAMABLE(mv3dmatrixtransformationobject);
REGISTER_3D_OBJECT_TYPE(mv3dmatrixtransformationobject, mv3dmatrixtransformationobject::TYPE_MATRIX);
