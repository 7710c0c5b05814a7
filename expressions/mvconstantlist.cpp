#include "expressions/mvconstantlist.h"

#include <algorithm>
#include <array>
#include <new>

#include "core/mvequationstring.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "expressions/mvexpressionresults.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"

namespace {

// Greek letters that may name constants: α β ε θ λ μ σ φ.
constexpr std::array<WCHAR, 8> greekConstants = {u'\u03B1', u'\u03B2', u'\u03B5', u'\u03B8',
                                                 u'\u03BB', u'\u03BC', u'\u03C3', u'\u03C6'};

template <class Visit> void ForEachConstant(const mvdoublelist& list, Visit visit) {
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            visit(*constant);
        }
    }
}

// The caption of error messages ("Mirovanta Error").
constexpr int ErrorCaptionId = 4000;

// "i cannot be used as a constant", in a message box of its own.
void ReportRefusedLetter(WCHAR letter) {
    const mvstring message =
        mvstring(letter) + mvstring::LoadLanguageText(mvexpressionresults::InvalidConstantName);
    const mvstring caption = mvstring::LoadLanguageText(ErrorCaptionId);
    MessageBoxW(nullptr, message.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// Construction.

mvconstantlist::mvconstantlist(StreamableInit) : mvdoublelist() {}

// New operations.

bool mvconstantlist::IsConstantLetter(WCHAR character) {
    // x and y are the variables of every equation.
    if ((character >= u'a' && character <= u'w') || character == u'z') {
        return true;
    }
    return std::find(greekConstants.begin(), greekConstants.end(), character) != greekConstants.end();
}

// Positions are appended run after run (they are not cleared).
int mvconstantlist::CollectFromForm(const mvstring& form, const mvstring& ownerText,
                                    const LetterReader& read) {
    ForEachConstant(*this, [](mvconstant& constant) { constant.used = 0; });
    int result = NO_CONSTANTS;
    for (int i = 0; i < form.GetLength(); ++i) {
        const letteruse use = read(form, i);
        if (use == letteruse::Refused) {
            ReportRefusedLetter(form[i]);
        }
        if (use != letteruse::Constant) {
            continue;
        }
        mvconstant* constant = Find(mvstring(form[i]));
        bool made = false;
        if (constant == nullptr) {
            constant = new (std::nothrow) mvconstant(form[i], ownerText);
            if (constant == nullptr || GetInstance()->Append(constant) < 0) {
                delete constant;
                continue;
            }
            made = true;
        }
        constant->used = 1;
        constant->AddPosition(i);
        result = made ? NEW_CONSTANTS : std::max(result, static_cast<int>(KNOWN_CONSTANTS));
    }
    mvdoublelistinstance* list = GetInstance();
    for (int32_t index = list->GetCount() - 1; index >= 0; --index) {
        auto* constant = dynamic_cast<mvconstant*>(list->GetAt(index));
        if (constant == nullptr) {
            continue;
        }
        if (constant->used != 0) {
            constant->ownerText = ownerText;
        } else {
            list->MoveTo(index);
            list->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
        }
    }
    return result;
}

int mvconstantlist::UpdateFromText(const mvstring& text, const mvstring& excluded, bool prune) {
    ForEachConstant(*this, [](mvconstant& constant) { constant.used = 0; });
    mvequationstring equation(text);
    equation.ToInternalForm();
    const mvstring form = equation.GetInternalForm();
    int result = NO_CONSTANTS;
    for (int i = 0; i < form.GetLength(); ++i) {
        const WCHAR character = form[i];
        const mvstring letter(character);
        if (!IsConstantLetter(character) || excluded.Find(letter, 0) >= 0) {
            continue;
        }
        mvconstant* constant = Find(letter);
        if (constant != nullptr) {
            result = std::max(result, static_cast<int>(KNOWN_CONSTANTS));
        } else {
            constant = new (std::nothrow) mvconstant(character);
            if (constant == nullptr) {
                continue;
            }
            if (GetInstance()->Append(constant) < 0) {
                delete constant;
                continue;
            }
            result = NEW_CONSTANTS;
        }
        constant->used = 1;
        constant->AddPosition(i);
    }
    if (prune) {
        mvdoublelistinstance* instance = GetInstance();
        for (int32_t index = instance->GetCount() - 1; index >= 0; --index) {
            auto* constant = dynamic_cast<mvconstant*>(instance->GetAt(index));
            if (constant != nullptr && constant->used == 0) {
                instance->MoveTo(index);
                instance->RemoveCurrent(mvdoublelistinstance::RemoveByFlag);
            }
        }
    }
    return result;
}

int mvconstantlist::Contains(const mvstring& constantName) {
    for (MoveTo(0); IsAtEnd() == 0; Next()) {
        const auto* constant = dynamic_cast<const mvconstant*>(GetCurrent());
        if (constant != nullptr && constant->GetName().IsEqual(constantName) != 0) {
            return 1;
        }
    }
    return 0;
}

mvconstant* mvconstantlist::Find(const mvstring& constantName) const {
    mvconstant* found = nullptr;
    ForEachConstant(*this, [&](mvconstant& constant) {
        if (found == nullptr && constant.GetName().IsEqual(constantName) != 0) {
            found = &constant;
        }
    });
    return found;
}

// Persistence
//
// Record, version 1: word32 count of constants; word32 cursor index (not
// used on reading); then each constant as its object id, followed by its
// mvconstant record (as an embedded object, no type id) when the stream
// meets it for the first time. On a plain platform stream only the count
// and index are written and read. Objects that are not constants are
// neither counted nor written. Constants met for the first time are made
// with the default constructor, so fields an older record lacks keep their
// defaults; read constants are appended to what the list holds.

void mvconstantlist::Streamer::Write(opstream& os) const {
    const mvconstantlist& list = *GetObject();
    uint32_t count = 0;
    ForEachConstant(list, [&count](mvconstant&) { ++count; });
    os.writeWord32(count);
    os.writeWord32(static_cast<uint32_t>(list.GetStoredIndex()));
    auto* program = dynamic_cast<mvoutstream*>(&os);
    if (program == nullptr) {
        return;
    }
    ForEachConstant(list, [&](mvconstant& constant) {
        if (program->WriteObjectId(&constant) == mvoutstream::FirstMeeting) {
            WriteEmbeddedObject(os, constant);
        }
    });
}

int mvconstantlist::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvconstantlist& list = *GetObject();
    const uint32_t count = is.readWord32();
    is.readWord32();
    auto* program = dynamic_cast<mvinstream*>(&is);
    // Each constant is at least its 4-byte id.
    if (program == nullptr || !is.checkCount(count, 4)) {
        return is.result();
    }
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvconstant* constant = nullptr;
        const int result = ReadObjectEntry(
            is, *program, constant, [] { return new (std::nothrow) mvconstant(); },
            [&is](mvconstant& made) { return ReadEmbeddedObject(is, made); });
        if (result < 0) {
            break;
        }
        if (constant != nullptr && list.GetInstance()->Append(constant) < 0) {
            is.setError(MV_OUT_OF_MEMORY);
        }
    }
    return is.result();
}

REGISTER_STREAMABLE(mvconstantlist);
