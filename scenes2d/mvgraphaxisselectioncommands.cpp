// Commands of the 2D graph page that act on the selection without the
// mouse: draw options for every selected item, animating the selection,
// adding points to a data set, fitting an equation's constants to points,
// and inserting pictures and text boxes. Images and text boxes are made
// through the scene's services, so those commands make nothing until their
// classes exist.
#include <algorithm>
#include <string>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TWindow.h"
#include "platform/win/commdlg.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxisinput.h"
#include "scenes2d/mvgraphaxisservices.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "scenes2d/mvscenes2dresults.h"

namespace {

// Strings of the language module.
enum : int {
    ALL_FILES = 16234,  // "All Files"
    ALL_IMAGES = 16236, // "All Images"
};

constexpr int PictureFilterIndex = 2;
constexpr char16_t PictureDefaultExtension[] = u"*.jpg";
// What follows the two translated names in the picture filter.
constexpr char16_t AllFilesPatterns[] = u" (*.*)|*.*|";
constexpr char16_t ImageFilters[] =
    u" (*.emf;*.wmf;*.jpg;*.jpg;*.jfif;*.jpe;*.png;*.bmp;*.dib;*.rle;*.bmz;*.gif;*.gfa;*.tif;*.tiff;*.exif)"
    u"|*.emf;*.wmf;*.jpg;*.jpg;*.jfif;*.jpe;*.png;*.bmp;*.dib;*.rle;*.bmz;*.gif;*.gfa;*.tif;*.tiff;*.exif"
    u"|Windows Enhanced Metafile (*.emf)|*.emf|Windows Metafile (*.wmf)|*.wmf"
    u"|JPEG File Interchange Format (*.jpg;*.jpg;*.jfif;*.jpe)|*.jpg;*.jpg;*.jfif;*.jpe"
    u"|Portable Network Graphics (*.png)|*.png|Windows Bitmap "
    u"(*.bmp;*.dib;*.rle;*.bmz)|*.bmp;*.dib;*.rle;*.bmz"
    u"|Graphics Interchange Format (*.gif;*.gfa)|*.gif;*.gfa|Tag Image File Format "
    u"(*.tiff;*.tif)|*.tiff;*.tif"
    u"|Exchangeable Image File (*.exif)|*.exif|";
// A path as long as the file dialogs give.
constexpr size_t LongestPath = 1024;
// The image constructor without the flag.
constexpr int NoImageFlag = -1;
// A bitmap's flag that leaves its alpha out.
constexpr int IgnoreAlphaFlag = 1;

// The world point under a pixel, or the centre of the view without one.
mvpoint ImagePlace(const mvgrid& grid, const TPoint* pixel) {
    if (pixel == nullptr) {
        return mvpoint((grid.xMin + grid.xMax) / 2.0, (grid.yMin + grid.yMax) / 2.0, 0);
    }
    return mvpoint(grid.PixelToWorldX(pixel->x), grid.PixelToWorldY(pixel->y), 0);
}

// A branch stands for its equation.
mvaxisobject* EquationOrSelf(mvaxisobject* object) {
    auto* branch = dynamic_cast<mvexpression*>(object);
    return branch != nullptr && branch->equation != nullptr ? branch->equation : object;
}

bool IsAnimatable(const mvaxisobject* object) {
    return object != nullptr && (object->GetFlags() & mvaxisobject::FLAG_ANIMATABLE) != 0;
}

// The filter as the open-file dialog takes it: each "|" a terminating zero.
std::u16string PictureFilter() {
    std::u16string filter = std::u16string(mvstring::LoadLanguageText(ALL_FILES).GetText()) +
                            AllFilesPatterns + mvstring::LoadLanguageText(ALL_IMAGES).GetText() +
                            ImageFilters;
    std::replace(filter.begin(), filter.end(), u'|', u'\0');
    return filter;
}

} // namespace

void mvgraphaxis::ApplyToSelection(const mvaxisobjectdrawoptions& options, int mask) {
    for (mvaxisobject* object : Members(selectedObjects)) {
        EquationOrSelf(object)->SetDrawOptions(options, mask);
    }
    for (mvaxisobject* point : Members(selectedPoints)) {
        point->SetDrawOptions(options, mask);
    }
}

int mvgraphaxis::AnimateSelection(TWindow* parent) {
    mvaxisobject* target = nullptr;
    bool deselect = true;
    if (mvaxisobject* point = GetSelectedPoint()) {
        mvaxisobject* owner = GetPointShape(*point);
        if ((owner != nullptr && IsAnimatable(owner)) || !IsAnimatable(point)) {
            target = owner;
        } else {
            target = point;
            deselect = false;
        }
    } else {
        target = EquationOrSelf(GetSelectedObject());
    }
    if (!IsAnimatable(target)) {
        return 0;
    }
    mvstring caption;
    target->EditAnimation(parent, caption);
    if (deselect) {
        target->SetSelected(0);
        RemoveFromList(selectedObjects, target);
    }
    return 1;
}

// Every point is checked before any is added, so that a refusal leaves the
// data set as it was.
int mvgraphaxis::AddToDataSet() {
    const std::vector<mvaxisobject*> chosenObjects = Members(selectedObjects);
    const std::vector<mvaxisobject*> chosenPoints = Members(selectedPoints);
    if (chosenObjects.size() != 1 || chosenObjects[0]->GetTypeId() != TYPE_DATA_SET_GROUP ||
        chosenPoints.empty()) {
        return 0;
    }
    mvaxisobject& dataSet = *chosenObjects[0];
    for (mvaxisobject* point : chosenPoints) {
        const mvaxisobject* owner = GetPointShape(*point);
        if (owner != nullptr && owner != &dataSet) {
            return MV_POINT_IN_OTHER_DATA_SET;
        }
    }
    for (mvaxisobject* point : chosenPoints) {
        if (GetPointShape(*point) == nullptr) {
            AddPointToDataSet(dataSet, *point);
        }
    }
    TDC scratch(static_cast<HDC>(nullptr));
    dataSet.RecalculateDependents(&scratch, 0);
    return 1;
}

int mvgraphaxis::BestFitToData(TDC& dc) {
    const std::vector<mvaxisobject*> chosenObjects = Members(selectedObjects);
    if (MemberCount(selectedPoints) < 2 || chosenObjects.empty() || chosenObjects.size() > 2) {
        return 0;
    }
    auto* branch = dynamic_cast<mvexpression*>(chosenObjects[0]);
    if ((branch == nullptr || branch->equation == nullptr) && chosenObjects.size() == 2) {
        branch = dynamic_cast<mvexpression*>(chosenObjects[1]);
    }
    if (branch == nullptr || branch->equation == nullptr) {
        return 0;
    }
    const int result = branch->FitConstantsToPoints(selectedPoints);
    mvequation* equation = branch->equation;
    equation->SetPlotState(PLOT_ALL_NOW);
    equation->Draw(&dc, 0, 1);
    equation->RecalculateDependents(&dc, 0);
    return result;
}

// Inserting

mvstring mvgraphaxis::ChoosePictureFile(TWindow* parent) {
    const std::u16string filter = PictureFilter();
    std::u16string path(LongestPath, u'\0');
    OPENFILENAMEW dialog;
    dialog.hwndOwner = parent != nullptr ? parent->GetHandle() : nullptr;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = PictureFilterIndex;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrDefExt = PictureDefaultExtension;
    dialog.Flags =
        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_ENABLESIZING;
    if (!GetOpenFileNameW(&dialog)) {
        return mvstring();
    }
    path.resize(std::char_traits<char16_t>::length(path.c_str()));
    return mvstring(path.c_str());
}

int mvgraphaxis::InsertPicture(TWindow* parent) {
    const mvstring path = ChoosePictureFile(parent);
    return path.IsEmpty() ? 0 : InsertImageAt(path, nullptr);
}

int mvgraphaxis::InsertImage(const mvstring& source, const TPoint* pixel, int flag) {
    const mvpoint at = ImagePlace(grid, pixel);
    return AppendImage(NewSceneImage(*this, source, at.x, at.y, flag));
}

int mvgraphaxis::InsertImageAt(const mvstring& source, const TPoint* pixel) {
    return InsertImage(source, pixel, NoImageFlag);
}

int mvgraphaxis::InsertImage(HBITMAP bitmap, const TPoint* pixel, int flag) {
    const mvpoint at = ImagePlace(grid, pixel);
    return AppendImage(NewSceneImage(bitmap, at.x, at.y, flag == IgnoreAlphaFlag));
}

int mvgraphaxis::InsertImageAt(HENHMETAFILE metafile, const TPoint* pixel) {
    const mvpoint at = ImagePlace(grid, pixel);
    return AppendImage(NewSceneImage(metafile, at.x, at.y));
}

int mvgraphaxis::AppendImage(mvaxisobject* image) {
    if (image == nullptr) {
        return 0;
    }
    image->SetAxis(&grid);
    images.GetInstance()->Append(image);
    return 1;
}

int mvgraphaxis::AddTextBox(TWindow* parent, TDC& dc) {
    mvaxisobject* source = GetSelectedPoint();
    if (source == nullptr) {
        source = GetSelectedObject();
    }
    mvaxisobject* box =
        NewTextBoxFromDialog(grid, parent, dc, source, source != nullptr && source == GetSelectedPoint());
    if (box == nullptr) {
        return 0;
    }
    textBoxes.GetInstance()->Append(box);
    return 1;
}
