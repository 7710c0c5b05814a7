// Rectangle arithmetic and MulDiv. Rectangles are half-open: the right and
// bottom edges lie outside.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

// The edges are stored as given, without ordering them: a left of 10 with a right of 5 is kept and
// later counts as empty in IsRectEmpty.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = {left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(RECT* destination, const RECT* source) {
    if (destination == nullptr || source == nullptr) {
        return FALSE;
    }
    *destination = *source;
    return TRUE;
}

// The width changes by twice dx, and a negative dx shrinks. Shrinking too far crosses the edges:
// {0, 0, 10, 10} by -6 gives {6, 6, 4, 4}, which IsRectEmpty reports as empty.
BOOL InflateRect(RECT* rect, int dx, int dy) {
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = {rect->left - dx, rect->top - dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = {rect->left + dx, rect->top + dy, rect->right + dx, rect->bottom + dy};
    return TRUE;
}

// Null and crossed edges count as empty too, not just a zero width or height.
BOOL IsRectEmpty(const RECT* rect) {
    return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top ? TRUE : FALSE;
}

BOOL IntersectRect(RECT* destination, const RECT* a, const RECT* b) {
    if (destination == nullptr || a == nullptr || b == nullptr) {
        return FALSE;
    }
    // Built in a local, so the destination may be one of the two sources. Rectangles that just
    // touch, with a right of 10 against a left of 10, give zero width and so do not intersect.
    RECT result{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&result)) {
        *destination = {};
        return FALSE;
    }
    *destination = result;
    return TRUE;
}

BOOL UnionRect(RECT* destination, const RECT* a, const RECT* b) {
    if (destination == nullptr || a == nullptr || b == nullptr) {
        return FALSE;
    }
    // An empty operand is left out, since its coordinates would otherwise stretch the bounding
    // box.
    if (IsRectEmpty(a)) {
        *destination = IsRectEmpty(b) ? RECT{} : *b;
    } else if (IsRectEmpty(b)) {
        *destination = *a;
    } else {
        *destination = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                        std::max(a->bottom, b->bottom)};
    }
    return IsRectEmpty(destination) ? FALSE : TRUE;
}

BOOL SubtractRect(RECT* destination, const RECT* a, const RECT* b) {
    if (destination == nullptr || a == nullptr || b == nullptr) {
        return FALSE;
    }
    // Only a strip that leaves a rectangle can be taken off.
    RECT result = *a;
    RECT overlap;
    // With a = {0, 0, 10, 10} and b = {0, 0, 10, 4} the top strip goes, leaving {0, 4, 10, 10}. A
    // corner, a hole or a middle band matches no branch and leaves a whole; a b that covers a
    // moves the top down to the bottom, so the result is empty.
    if (IntersectRect(&overlap, a, b)) {
        bool fullWidth = overlap.left == a->left && overlap.right == a->right;
        bool fullHeight = overlap.top == a->top && overlap.bottom == a->bottom;
        if (fullWidth && overlap.top == a->top) {
            result.top = overlap.bottom;
        } else if (fullWidth && overlap.bottom == a->bottom) {
            result.bottom = overlap.top;
        } else if (fullHeight && overlap.left == a->left) {
            result.left = overlap.right;
        } else if (fullHeight && overlap.right == a->right) {
            result.right = overlap.left;
        }
    }
    *destination = IsRectEmpty(&result) ? RECT{} : result;
    return IsRectEmpty(destination) ? FALSE : TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
                   a->bottom == b->bottom
               ? TRUE
               : FALSE;
}

BOOL PtInRect(const RECT* rect, POINT point) {
    return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
                   point.y < rect->bottom
               ? TRUE
               : FALSE;
}

int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    // The product of two ints can need 63 bits, so it is formed in 64.
    int64_t product = static_cast<int64_t>(a) * b;
    int64_t divisor = c;
    // Halves round away from zero.
    bool negative = (product < 0) != (divisor < 0);
    // Adding half the divisor before the division rounds to nearest: 8 * 96 / 72 is (768 + 36) /
    // 72 = 11. Working on magnitudes makes -5 / 2 give -3, as 5 / 2 gives 3.
    int64_t magnitude = (std::llabs(product) + std::llabs(divisor) / 2) / std::llabs(divisor);
    int64_t result = negative ? -magnitude : magnitude;
    // The failure value -1 is also an ordinary result, as for MulDiv(-1, 1, 1), so callers cannot
    // tell them apart.
    if (result > INT_MAX || result < -INT_MAX) {
        return -1;
    }
    return static_cast<int>(result);
}
