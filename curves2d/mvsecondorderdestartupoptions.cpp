/*
 * Holds the start-up options of a second-order equation and turns typed text into start points.
 * ParseStartPoints clears the points, has ParseGradients rebuild the gradient list, then sends
 * each typed point through AppendStartPoints, which adds one start point per gradient or a single
 * one. AddStartPoints takes the same last step, so it relies on a gradient list that has already
 * been parsed or read. The streamer saves the list as text and as parsed values, and reading
 * restores both without parsing again.
 */
#include "curves2d/mvsecondorderdestartupoptions.h"

#include <new>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "curves2d/mvsecondorderdesettingsdialog.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/locale.h"

namespace {

// The least an embedded object takes: name length, one name byte, class
// version and body length.
constexpr size_t EmbeddedObjectMinimumBytes = 13;

// With ";" as the user's list separator the text becomes "-2; -1; 0; 1; 2". ParseGradients splits
// at the same separator, so the default can be read back under the same locale.
mvstring DefaultGradientText() {
    mvstring text(u"-2, -1, 0, 1, 2");
    text.Replace(mvstring(u","), GetListSeparator(LOCALE_USER_DEFAULT));
    return text;
}

} // namespace

// Construction.

mvsecondorderdestartupoptions::mvsecondorderdestartupoptions() : gradientText(DefaultGradientText()) {}

// The default text stands until Read replaces it with the stored one.
mvsecondorderdestartupoptions::mvsecondorderdestartupoptions(StreamableInit)
    : mvdestartupoptions(streamableInit), gradientText(DefaultGradientText()) {}

// Overridden operations.

int mvsecondorderdestartupoptions::Edit(TWindow* parent, mvstring&) {
    return mvsecondorderdesettingsdialog::Edit(*this, parent);
}

// Of the equation's settings just the page is kept; the type code and the curve kind have no
// effect here.
void mvsecondorderdestartupoptions::TakeEquationSettings(int32_t, int32_t, mvgrid* pageGrid) {
    grid = pageGrid;
}

int mvsecondorderdestartupoptions::AddStartPoints(double x, double y) {
    return AppendStartPoints(x, y);
}

// New operations.

void mvsecondorderdestartupoptions::ParseStartPoints(const mvstring& text) {
    // The old points go in every mode, and the gradients are read even when no point set follows,
    // because AddStartPoints uses them too.
    RemoveAllStartPoints();
    ParseGradients();
    if (startPointMode != MODE_POINT_SET) {
        return;
    }
    // The scratch point lives in the object, so it carries over from entry to entry and from one
    // call to the next. After an entry with x = 1 and y = 2, an entry with just y = 5 gives the
    // point (1, 5).
    ForEachPointSetEntry(text, [this](const mvstring& x, const mvstring& y) {
        if (!x.IsEmpty()) {
            scratchX = PointSetValue(x);
        }
        if (!y.IsEmpty()) {
            scratchY = PointSetValue(y);
        }
        AppendStartPoints(scratchX, scratchY);
    });
}

void mvsecondorderdestartupoptions::ParseGradients() {
    // Without "Multiple" both the list and its text stay as they were.
    if ((flags & FLAG_MULTIPLE) == 0) {
        return;
    }
    gradients.GetInstance()->RemoveAll(mvdoublelistinstance::RemoveByFlag);
    gradientText.Replace(mvstring(u" "), mvstring());
    const mvstring separator = GetListSeparator(LOCALE_USER_DEFAULT);
    // Both views point into strings that must stay unchanged while the loop runs, so the spaces
    // are removed first and the separator is held in a variable of its own.
    const std::u16string_view whole = gradientText.View();
    const std::u16string_view split = separator.View();
    size_t start = 0;
    // An empty separator would be found at every position without moving start on, so the loop is
    // skipped and the list stays empty. The <= lets a closing separator yield a last, empty item:
    // for "1,2," start reaches 4, the text's length.
    while (start <= whole.size() && !split.empty()) {
        const size_t end = whole.find(split, start);
        const std::u16string_view item = whole.substr(start, end == whole.npos ? whole.npos : end - start);
        auto* gradient = new (std::nothrow) mvpoint(0.0, 0.0, PointSetValue(mvstring(item)));
        // The list owns a gradient only once Append has succeeded; before that it must be deleted
        // here.
        if (gradient != nullptr && gradients.GetInstance()->Append(gradient) < 0) {
            delete gradient;
        }
        if (end == whole.npos) {
            break;
        }
        start = end + split.size();
    }
}

// Counts through the same filter that Write uses for output, so the stored count matches the
// number of gradients that follow it.
int mvsecondorderdestartupoptions::GetGradientCount() const {
    int count = 0;
    ForEachGradient([&count](const mvpoint&) { ++count; });
    return count;
}

// Helpers.

template <class Visit> void mvsecondorderdestartupoptions::ForEachGradient(Visit visit) const {
    for (const mvdoublelistnode* node = gradients.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        if (const auto* gradient = dynamic_cast<const mvpoint*>(node->object)) {
            visit(*gradient);
        }
    }
}

// With "Multiple" and the gradients -1, 0 and 1, the point (2, 3) is offered as (2, 3, -1), (2, 3,
// 0) and (2, 3, 1). The result sums what AppendStartPoint returns, and an empty list adds nothing.
int mvsecondorderdestartupoptions::AppendStartPoints(double x, double y) {
    if ((flags & FLAG_MULTIPLE) == 0) {
        return AppendStartPoint(mvpoint(x, y, singleGradient));
    }
    int added = 0;
    ForEachGradient([&](const mvpoint& gradient) { added += AppendStartPoint(mvpoint(x, y, gradient.z)); });
    return added;
}

// Persistence
//
// Record, version 2 (version 1 is read the same way): the
// mvdestartupoptions part (word32 1, then its record); scratch x, scratch
// y, step, single gradient (8-byte doubles); the gradient list text (an
// embedded mvstring); word32 flags; word32 number of gradients n; word32
// the list's cursor index (dropped on reading); n gradients, each an
// embedded mvpoint (0, 0, g).

void mvsecondorderdestartupoptions::Streamer::Write(opstream& os) const {
    const mvsecondorderdestartupoptions& options = *GetObject();
    WriteBaseObject<mvdestartupoptions>(&options, os);
    os.writeDouble(options.scratchX);
    os.writeDouble(options.scratchY);
    os.writeDouble(options.step);
    os.writeDouble(options.singleGradient);
    WriteEmbeddedObject(os, options.gradientText);
    os.writeWord32(static_cast<uint32_t>(options.flags));
    os.writeWord32(static_cast<uint32_t>(options.GetGradientCount()));
    os.writeWord32(static_cast<uint32_t>(options.gradients.GetStoredIndex()));
    options.ForEachGradient([&os](const mvpoint& gradient) { WriteEmbeddedObject(os, gradient); });
}

int mvsecondorderdestartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvsecondorderdestartupoptions& options = *GetObject();
    if (ReadBaseObject<mvdestartupoptions>(&options, is) != PS_OK) {
        return is.result();
    }
    options.scratchX = is.readDouble();
    options.scratchY = is.readDouble();
    options.step = is.readDouble();
    options.singleGradient = is.readDouble();
    if (ReadEmbeddedObject(is, options.gradientText) < 0) {
        return is.result();
    }
    options.flags = static_cast<int32_t>(is.readWord32());
    const uint32_t count = is.readWord32();
    is.readWord32();
    // The count comes from the stream, so it is checked against the least size of that many
    // objects before the old list is emptied and memory is taken.
    if (!is.checkCount(count, EmbeddedObjectMinimumBytes)) {
        return is.result();
    }
    options.gradients.GetInstance()->RemoveAll(mvdoublelistinstance::RemoveByFlag);
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        auto* gradient = new (std::nothrow) mvpoint(0.0, 0.0, 0.0);
        if (gradient == nullptr) {
            is.setError(MV_OUT_OF_MEMORY);
            break;
        }
        // A gradient that was not read or not appended still belongs to this loop. Those appended
        // earlier stay in the list when reading stops.
        if (ReadEmbeddedObject(is, *gradient) < 0 || options.gradients.GetInstance()->Append(gradient) < 0) {
            delete gradient;
            break;
        }
    }
    return is.result();
}

REGISTER_STREAMABLE(mvsecondorderdestartupoptions);
REGISTER_STARTUP_OPTIONS_CLASS(mvsecondorderdestartupoptions, SECOND_ORDER_DE);
