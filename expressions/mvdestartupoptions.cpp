/*
 * Keeps the start points of a differential equation in a list, writes them as text or to a stream,
 * and takes point-set text apart. Methods that count, find, compare or write points go through
 * ForEachStartPoint, so an index is a place among the points alone. Points come in through
 * AppendStartPoint, which stores a heap copy that the list then owns. Copies of the options share
 * the list, so a point changed through one shows in the others.
 */
#include "expressions/mvdestartupoptions.h"

#include <cmath>
#include <new>

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "expressions/mvevaluator.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// The least an embedded object takes: name length, one name byte, class
// version and body length.
constexpr size_t EmbeddedObjectMinimumBytes = 13;

// Visitors get a point they may change even through a const list, which is how StartPointAt can be
// const and still serve SetStartPoint.
template <class Visit> void ForEachStartPoint(const mvdoublelist& list, Visit visit) {
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        if (auto* point = dynamic_cast<mvpoint*>(node->object)) {
            visit(*point);
        }
    }
}

} // namespace

// Construction.

mvdestartupoptions::mvdestartupoptions() = default;

mvdestartupoptions::mvdestartupoptions(StreamableInit) : mvequationstartupoptions(streamableInit) {}

mvdestartupoptions::~mvdestartupoptions() = default;

// New operations.

int mvdestartupoptions::AddStartPoints(double x, double y) {
    return AppendStartPoint(mvpoint(x, y, 0.0));
}

int mvdestartupoptions::GetStartPointCount() const {
    int count = 0;
    ForEachStartPoint(startPoints, [&count](mvpoint&) { ++count; });
    return count;
}

mvpoint mvdestartupoptions::GetStartPoint(int index) const {
    const mvpoint* point = StartPointAt(index);
    return point != nullptr ? *point : mvpoint(0.0, 0.0, 0.0);
}

int mvdestartupoptions::SetStartPoint(int index, double x, double y) {
    mvpoint* point = StartPointAt(index);
    if (point == nullptr) {
        return 0;
    }
    point->x = x;
    point->y = y;
    return 1;
}

bool mvdestartupoptions::AllStartPointsEqual() const {
    const mvpoint* first = nullptr;
    bool equal = true;
    ForEachStartPoint(startPoints, [&](mvpoint& point) {
        if (first == nullptr) {
            first = &point;
        } else {
            equal = equal && point == *first;
        }
    });
    return equal;
}

void mvdestartupoptions::RemoveAllStartPoints() {
    startPoints.GetInstance()->RemoveAll(mvdoublelistinstance::RemoveByFlag);
}

int mvdestartupoptions::AppendStartPoint(const mvpoint& point) {
    auto* copy = new (std::nothrow) mvpoint(point.x, point.y, point.z);
    if (copy == nullptr) {
        return 0;
    }
    if (startPoints.GetInstance()->Append(copy) < 0) {
        // A negative result means the list did not take the point, so it is still ours to free.
        delete copy;
        return 0;
    }
    return 1;
}

mvstring mvdestartupoptions::GetStartPointsText() const {
    mvstring text;
    const mvpoint* previous = nullptr;
    ForEachStartPoint(startPoints, [&](mvpoint& point) {
        // The last point written is the one compared, and z is ignored: (1, 2), (1, 2), (3, 4),
        // (1, 2) gives three lines, because only neighbours are merged.
        if (previous != nullptr && point.x == previous->x && point.y == previous->y) {
            return;
        }
        if (previous != nullptr) {
            text += mvstring(u"\r\n");
        }
        text += mvstring(point.x) + mvstring(u"\t") + mvstring(point.y);
        previous = &point;
    });
    return text;
}

void mvdestartupoptions::ForEachPointSetEntry(const mvstring& text, const PointSetVisitor& visit) {
    std::u16string compact;
    for (const char16_t c : text.View()) {
        if (c != u' ') {
            compact += c;
        }
    }
    const std::u16string_view whole(compact);
    size_t entries = 0;
    for (const char16_t c : whole) {
        entries += c == u'\t' ? 1 : 0;
    }
    // In "1 TAB 2 CR LF 3 TAB 4" there are two entries: the first ends at the CR in place 3, so
    // the second starts at place 5 and runs to the end.
    size_t start = 0;
    for (size_t i = 0; i < entries; ++i) {
        // In "1 TAB 2 TAB 3" the first entry's y takes all the rest, so nothing is left for the
        // second. A CR as the last character puts start past the size, where substr would throw.
        if (start >= whole.size()) {
            continue;
        }
        const size_t tab = whole.find(u'\t', start);
        if (tab == std::u16string_view::npos) {
            // Reached, for example, when an earlier y held an extra TAB: in "1 TAB 2 TAB 3 CR LF
            // 4" the second entry has x "4" and an empty y.
            visit(mvstring(whole.substr(start)), mvstring());
            start = whole.size();
            continue;
        }
        const size_t cr = whole.find(u'\r', tab + 1);
        const size_t yEnd = cr == std::u16string_view::npos ? whole.size() : cr;
        visit(mvstring(whole.substr(start, tab - start)), mvstring(whole.substr(tab + 1, yEnd - tab - 1)));
        start = cr == std::u16string_view::npos ? whole.size() : cr + 2;
    }
}

double mvdestartupoptions::PointSetValue(const mvstring& text) {
    mvevaluator evaluator;
    double value = 0.0;
    if (evaluator.Parse(text) != mvexpressionresults::ParseOk ||
        evaluator.Evaluate(&value, 0.0) != mvexpressionresults::EvaluateOk || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

// Helpers.

mvpoint* mvdestartupoptions::StartPointAt(int index) const {
    mvpoint* found = nullptr;
    int position = 0;
    ForEachStartPoint(startPoints, [&](mvpoint& point) {
        // Each point advances the position, so a negative index or one past the last matches
        // nothing and null is returned.
        if (position++ == index) {
            found = &point;
        }
    });
    return found;
}

// Persistence
//
// Record, version 1:
//   the mvequationstartupoptions part (WriteBase: word32 1, then its record)
//   word32 start-point mode
//   word32 start-point count n
//   word32 the list's cursor index (not used on reading)
//   n start points, each an embedded mvpoint (x, y, z)
// Only points are counted and written. The reader accepts version 1 only and
// appends each point read to the start-point list.

void mvdestartupoptions::Streamer::Write(opstream& os) const {
    const mvdestartupoptions& options = *GetObject();
    options.WriteBase(os);
    os.writeWord32(static_cast<uint32_t>(options.startPointMode));
    // The count comes from the same kind of walk that writes the points below, so the two agree
    // even when the list holds other objects.
    os.writeWord32(static_cast<uint32_t>(options.GetStartPointCount()));
    os.writeWord32(static_cast<uint32_t>(options.startPoints.GetStoredIndex()));
    ForEachStartPoint(options.startPoints, [&os](mvpoint& point) { WriteEmbeddedObject(os, point); });
}

int mvdestartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvdestartupoptions& options = *GetObject();
    if (options.ReadBase(is) < 0) {
        return is.result();
    }
    options.startPointMode = static_cast<int32_t>(is.readWord32());
    const uint32_t count = is.readWord32();
    // The stored cursor index is read and dropped, to bring the stream to the first point.
    is.readWord32();
    if (!is.checkCount(count, EmbeddedObjectMinimumBytes)) {
        return is.result();
    }
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvpoint point(0.0, 0.0, 0.0);
        if (ReadEmbeddedObject(is, point) < 0) {
            break;
        }
        // The local point is copied onto the list only once it has been read without an error;
        // points added before a failure stay there.
        if (options.AppendStartPoint(point) == 0) {
            is.setError(MV_OUT_OF_MEMORY);
        }
    }
    return is.result();
}

REGISTER_STREAMABLE(mvdestartupoptions);
