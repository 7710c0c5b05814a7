/*
 * Turns small character drawings into Windows icons and puts them on dialog buttons. A request for
 * an icon id first looks in a process-wide map of finished icons; on a miss the id is resolved,
 * through an alias if it has one, to a drawing in a constant table. That drawing is painted into a
 * colour bitmap and a mask, the two are joined into an icon, and the handle is stored under the
 * requested id. Later requests for the same id return the same handle, so the map's handles must
 * stay valid while any button may show them.
 */
#include "expressions/mvtoolbuttonicons.h"

#include <array>
#include <map>
#include <string_view>

#include "platform/win/commctrl.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

// One picture: rows of '#' (black) and '.' (transparent), all of one width.
struct iconpattern {
    // The key FindPattern searches for. The search stops at the first match, so a second entry
    // with the same id would never be reached.
    int id;
    // Sixteen rows is the largest figure. A shorter one leaves the remaining views empty, and
    // MakeIcon takes the first empty row as the end, so a blank line inside a figure must be
    // written as dots, not as "".
    std::array<std::string_view, 16> rows;
};

// clang-format off
const iconpattern Patterns[] = {
    {mvtoolbuttonicons::TriangleDown, {
        ".............",
        ".............",
        ".............",
        ".............",
        "..#########..",
        "...#######...",
        "....#####....",
        ".....###.....",
        "......#......",
        ".............",
        ".............",
        ".............",
        ".............",
    }},
    {mvtoolbuttonicons::TriangleUp, {
        ".............",
        ".............",
        ".............",
        ".............",
        "......#......",
        ".....###.....",
        "....#####....",
        "...#######...",
        "..#########..",
        ".............",
        ".............",
        ".............",
        ".............",
    }},
    {mvtoolbuttonicons::BarTriangleLeft, {
        ".............",
        ".............",
        ".##......##..",
        ".##.....###..",
        ".##....####..",
        ".##...#####..",
        ".##..######..",
        ".##...#####..",
        ".##....####..",
        ".##.....###..",
        ".##......##..",
        ".............",
        ".............",
    }},
    {mvtoolbuttonicons::TriangleRightBar, {
        ".............",
        ".............",
        "..##......##.",
        "..###.....##.",
        "..####....##.",
        "..#####...##.",
        "..######..##.",
        "..#####...##.",
        "..####....##.",
        "..###.....##.",
        "..##......##.",
        ".............",
        ".............",
    }},
    {mvtoolbuttonicons::BarTriangleUp, {
        ".............",
        "..#########..",
        "..#########..",
        ".............",
        "......#......",
        ".....###.....",
        "....#####....",
        "...#######...",
        "..#########..",
        ".............",
        ".............",
        ".............",
        ".............",
    }},
    {mvtoolbuttonicons::TriangleDownBar, {
        ".............",
        ".............",
        ".............",
        ".............",
        "..#########..",
        "...#######...",
        "....#####....",
        ".....###.....",
        "......#......",
        ".............",
        "..#########..",
        "..#########..",
        ".............",
    }},
    {mvtoolbuttonicons::Play, {
        ".............",
        ".............",
        "...##........",
        "...####......",
        "...######....",
        "...#######...",
        "...########..",
        "...#######...",
        "...######....",
        "...####......",
        "...##........",
        ".............",
        ".............",
    }},
    {mvtoolbuttonicons::Stop, {
        ".............",
        ".............",
        ".............",
        "...#######...",
        "...#######...",
        "...#######...",
        "...#######...",
        "...#######...",
        "...#######...",
        "...#######...",
        ".............",
        ".............",
        ".............",
    }},
    {mvtoolbuttonicons::Pause, {
        ".............",
        ".............",
        "...###.###...",
        "...###.###...",
        "...###.###...",
        "...###.###...",
        "...###.###...",
        "...###.###...",
        "...###.###...",
        "...###.###...",
        "...###.###...",
        ".............",
        ".............",
    }},
    {mvtoolbuttonicons::PlayAll, {
        ".............",
        ".............",
        ".#.#.##......",
        ".#.#.####....",
        ".#.#.#####...",
        ".#.#.######..",
        ".#.#.#######.",
        ".#.#.######..",
        ".#.#.#####...",
        ".#.#.####....",
        ".#.#.##......",
        ".............",
        ".............",
    }},
    {mvtoolbuttonicons::StopAll, {
        ".............",
        ".............",
        ".............",
        ".#.#.######..",
        ".#.#.######..",
        ".#.#.######..",
        ".#.#.######..",
        ".#.#.######..",
        ".#.#.######..",
        ".#.#.######..",
        ".............",
        ".............",
        ".............",
    }},
    {mvtoolbuttonicons::AddEquation, {
        "................",
        "................",
        "................",
        "......####......",
        "......####......",
        "......####......",
        "...##########...",
        "...##########...",
        "...##########...",
        "...##########...",
        "......####......",
        "......####......",
        "......####......",
        "................",
        "................",
        "................",
    }},
    {mvtoolbuttonicons::DeleteEquations, {
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "...##########...",
        "...##########...",
        "...##########...",
        "...##########...",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
    }},
    {mvtoolbuttonicons::EquationHistory, {
        "................",
        ".....######.....",
        "...##......##...",
        "..#....#.....#..",
        "..#....#.....#..",
        ".#.....#......#.",
        ".#.....#......#.",
        ".#.....#####..#.",
        ".#............#.",
        ".#............#.",
        "..#..........#..",
        "..#..........#..",
        "...##......##...",
        ".....######.....",
        "................",
        "................",
    }},
    {mvtoolbuttonicons::ShapeFlag, {
        "................",
        "....#...........",
        "....###.........",
        "....#..##.......",
        "....#....##.....",
        "....#......##...",
        "....#....##.....",
        "....#..##.......",
        "....###.........",
        "....#...........",
        "....#...........",
        "....#...........",
        "....#...........",
        "....#...........",
        "................",
        "................",
    }},
    {mvtoolbuttonicons::ShapeUnitSquare, {
        "................",
        "................",
        "..############..",
        "..#..........#..",
        "..#..........#..",
        "..#..........#..",
        "..#..........#..",
        "..#..........#..",
        "..#..........#..",
        "..#..........#..",
        "..#..........#..",
        "..#..........#..",
        "..#..........#..",
        "..############..",
        "................",
        "................",
    }},
    {mvtoolbuttonicons::ShapeRectangle, {
        "................",
        "................",
        "................",
        "................",
        ".##############.",
        ".#............#.",
        ".#............#.",
        ".#............#.",
        ".#............#.",
        ".#............#.",
        ".#............#.",
        ".##############.",
        "................",
        "................",
        "................",
        "................",
    }},
};
// clang-format on

// Icons that show the figure of another.
struct iconalias {
    // Needs no entry of its own in Patterns: it is replaced by sameAs before that table is
    // searched.
    int id;
    // Must be an id that Patterns holds, otherwise the lookup ends with null.
    int sameAs;
};
constexpr iconalias Aliases[] = {
    {mvtoolbuttonicons::StartAnimation, mvtoolbuttonicons::Play},
    {mvtoolbuttonicons::StopAnimation, mvtoolbuttonicons::Stop},
};

// Returns a pointer into the constant table, valid for the whole run and not to be freed, or null
// when no entry matches. Both tables are short, so they are simply scanned.
const iconpattern* FindPattern(int id) {
    for (const iconalias& alias : Aliases) {
        if (alias.id == id) {
            // The scan goes on with the new id, so an alias of an alias resolves only if the
            // second one stands later in the table. For example 1024 becomes 1033, which matches
            // no further alias, and the loop below then finds the Play drawing.
            id = alias.sameAs;
        }
    }
    for (const iconpattern& pattern : Patterns) {
        if (pattern.id == id) {
            return &pattern;
        }
    }
    return nullptr;
}

// The colour image is black where the figure is and where the mask lets
// the ground show; the mask is white where the ground shows.
HICON MakeIcon(const iconpattern& pattern) {
    // The first row sets the width for the whole figure, 13 or 16 here. The pixel loop indexes
    // every row up to this width without a bounds check, so no row may be shorter than the first.
    const int width = static_cast<int>(pattern.rows[0].size());
    int height = 0;
    // The bound is tested before the row is read: a figure that fills all 16 rows has no empty one
    // to stop at. A 13-row figure stops at index 13, giving a height of 13.
    while (height < static_cast<int>(pattern.rows.size()) &&
           !pattern.rows[static_cast<size_t>(height)].empty()) {
        ++height;
    }
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    ICONINFO info;
    // Made from the screen's context, not the memory one: a new memory context holds a one-pixel
    // monochrome bitmap, and a bitmap compatible with that would be monochrome too.
    info.hbmColor = CreateCompatibleBitmap(screen, width, height);
    info.hbmMask = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, info.hbmColor);
    // All black suits both kinds of pixel. Windows keeps the ground where the mask is white and
    // combines it by XOR with the colour, and black changes nothing; where the mask is black the
    // ground is cleared and black remains.
    PatBlt(memory, 0, 0, width, height, BLACKNESS);
    // Selecting the mask also releases the colour bitmap from the context.
    SelectObject(memory, info.hbmMask);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // In the fifth row of TriangleDown, "..#########..", x from 2 to 10 gives black mask
            // pixels and the two at each end give white ones.
            const bool figure = pattern.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
            SetPixel(memory, x, y, figure ? RGB(0, 0, 0) : RGB(255, 255, 255));
        }
    }
    // Puts the context's first bitmap back, so that the mask is no longer selected when the icon
    // is built from it and when it is deleted.
    SelectObject(memory, previous);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so these originals still belong to this function and
    // would leak if kept.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return icon;
}

} // namespace

HICON mvtoolbuttonicons::Get(int iconId) {
    // Lives until the process ends, and nothing here destroys its icons. No lock guards it, so
    // calls must not overlap on different threads.
    static std::map<int, HICON> made;
    if (const auto found = made.find(iconId); found != made.end()) {
        return found->second;
    }
    const iconpattern* pattern = FindPattern(iconId);
    if (pattern == nullptr) {
        // Unknown ids are not stored; each such request searches the tables again.
        return nullptr;
    }
    HICON icon = MakeIcon(*pattern);
    // Stored under the id asked for, not the resolved one: StartAnimation and Play share a drawing
    // but get separate handles.
    made.emplace(iconId, icon);
    return icon;
}

void mvtoolbuttonicons::SetOnButton(HWND dialog, int id, int iconId) {
    // The button only borrows the handle. An unknown iconId sends a null image, and the message's
    // result, the image shown before, is dropped.
    SendMessageW(GetDlgItem(dialog, id), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(Get(iconId)));
}
