// The 2D graph page's context menu: every command that applies to the
// selection, in a fixed order and in groups, added to a popup bar of the
// command-bar component through its dispatch interfaces. A separator
// request adds a placeholder button captioned "Dummy" (never two in a row);
// when the menu is complete each control after a placeholder begins a
// group and the placeholders go, so no separator stands first or last and
// empty groups leave none.
#include <string_view>

#include "core/mvcommandids.h"
#include "core/mvstring.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "scenes2d/mvgraphaxis.h"

namespace {

using mvcommandbarwalk::CountOf;
using mvcommandbarwalk::ItemOf;
using mvcommandbarwalk::ObjectOf;

constexpr std::u16string_view PlaceholderCaption = u"Dummy";
constexpr LONG PlaceholderId = -1;

// The menu's commands in order; each group begins with a separator request
// (Separator), which adds nothing before the bar's first control.
constexpr int Separator = 0;
constexpr int MenuCommands[] = {
    Separator,
    CmEditObjectId,
    CmEditDrawOptionsId,
    CmAnimateObjectId,
    CmDeleteObjectsId,
    CmHideObjectsId,
    CmUnhideObjectsId,
    CmUnhideAllId,
    CmConvertToDataSetId,
    CmRevertToPointsId,
    CmAddToDataSetId,
    Separator,
    CmEnterCoOrdinatesId,
    CmEnterVectorStraightLineId,
    CmAttachToObjectId,
    CmSelectAllPointsId,
    Separator,
    CmEnterShapeId,
    CmGroupToShapeId,
    CmUngroupShapeId,
    Separator,
    CmTextBoxId,
    CmInsertImageId,
    CmPasteImageId,
    Separator,
    CmTracePointsId,
    CmRemoveTraceId,
    Separator,
    CmDisplayInformationId,
    CmTableOfValuesId,
    CmCreateDataSetId,
    CmTangentId,
    CmNormalId,
    CmHorizontalLineId,
    CmVerticalLineId,
    CmGradientLineId,
    CmLineFromVectorId,
    CmVectorId,
    CmCreateVectorId,
    CmPerpendicularVectorId,
    CmNegativeVectorId,
    CmMultiplyVectorId,
    CmCopyVectorId,
    CmUnitVectorId,
    CmAddVectorsId,
    CmSubtractVectorsId,
    CmVelocityVectorId,
    CmAccelerationVectorId,
    CmScalarProductId,
    CmAngleBetweenId,
    CmParallelLineId,
    CmPerpendicularLineId,
    CmStraightLineId,
    CmClosestPointId,
    CmLineSegmentId,
    CmGradientId,
    CmMidPointId,
    CmMidPointOnCurveId,
    CmMeanId,
    CmRatioId,
    CmQuadraticId,
    CmCubicId,
    CmBestFitId,
    CmConicFivePointsId,
    CmConicByEccentricityId,
    CmPerpendicularBisectorId,
    CmAngleId,
    CmAngleBisectorId,
    CmCircleRadiusId,
    CmCircleThreePointsId,
    CmCentreOfCircleId,
    CmEllipseId,
    CmEvoluteId,
    CmAsymptoteId,
    CmInversionId,
    CmEquallySpacedPointsId,
    CmSolveRootId,
    CmSolveStationaryId,
    CmSolveFOfXEqualsGOfXId,
    CmXOnYResidualsId,
    CmYOnXResidualsId,
    CmBestFitToDataId,
    CmQuadrantsTestId,
    CmXOnYRegressionLineId,
    CmYOnXRegressionLineId,
    CmNewtonRaphsonIterationId,
    CmXEqualsGOfXIterationId,
    CmBisectionIterationId,
    CmSolveIntersectionId,
    CmFindAreaId,
    CmMaclaurinSeriesId,
    CmXYAttributePlotId,
    CmLocusOfTwoPointsId,
    CmLocusOnCircleId,
    CmLocusOnLineId,
    CmLocusOnSegmentId,
    CmLocusOnVectorId,
    CmLocusOnShapeId,
    Separator,
    CmRotationId,
    CmEnlargementId,
    CmReflectionId,
    CmTranslationId,
    CmReflectionInXAxisId,
    CmReflectionInYAxisId,
    CmShearAlongXAxisId,
    CmShearAlongYAxisId,
    CmStretchAlongXAxisId,
    CmStretchAlongYAxisId,
    CmMatrixTransformationId,
};

mvcomptr<IDispatch> ControlsOf(IDispatch* bar) {
    return bar != nullptr ? ObjectOf(bar, DispidBarControls) : mvcomptr<IDispatch>();
}

std::u16string CaptionOf(IDispatch* control) {
    mvvariant caption;
    if (FAILED(mvdispatchdriver(control).Get(DispidControlCaption, &caption))) {
        return {};
    }
    return std::u16string(caption.Text());
}

bool AddButton(IDispatch* controls, LONG id, std::u16string_view caption) {
    mvvariant added;
    const HRESULT result = mvdispatchdriver(controls).Call(
        DispidControlsAdd, {mvvariant(ControlTypeButton), mvvariant(id), mvvariant(caption)}, &added);
    return SUCCEEDED(result) && added.vt == VT_DISPATCH && added.pdispVal != nullptr;
}

// Each control after a placeholder begins a group; the placeholders go.
void TurnPlaceholdersIntoGroups(IDispatch* controls) {
    bool afterPlaceholder = false;
    for (LONG index = 1; index <= CountOf(controls);) {
        const mvcomptr<IDispatch> control = ItemOf(controls, index);
        if (!control) {
            return;
        }
        if (CaptionOf(control.Get()) == PlaceholderCaption) {
            mvdispatchdriver(control.Get()).Call(DispidControlDelete, {});
            afterPlaceholder = true;
            continue;
        }
        mvdispatchdriver(control.Get()).Put(DispidControlBeginGroup, mvvariant(afterPlaceholder));
        afterPlaceholder = false;
        ++index;
    }
}

} // namespace

std::span<const int> mvgraphaxis::ContextMenuCommands() {
    return MenuCommands;
}

void mvgraphaxis::UpdateCommandBars(IDispatch* popup,
                                    const std::function<int(int command, mvstring& caption)>& available) {
    static_assert(Separator == MenuSeparatorRequest);
    FillContextMenu(popup, MenuCommands, available);
}

void mvgraphaxis::FillContextMenu(IDispatch* popup, std::span<const int> commands,
                                  const std::function<int(int command, mvstring& caption)>& available) {
    const mvcomptr<IDispatch> controls = ControlsOf(popup);
    if (!controls) {
        return;
    }
    for (int command : commands) {
        mvstring caption;
        if (command == MenuSeparatorRequest) {
            AddMenuItemToCommandBar(popup, MENU_ITEM_SEPARATOR, 0, caption);
        } else if (available(command, caption) != COMMAND_UNAVAILABLE) {
            AddMenuItemToCommandBar(popup, MENU_ITEM_BUTTON, command, caption);
        }
    }
    TurnPlaceholdersIntoGroups(controls.Get());
}

// The pop-up form filled from a Windows menu has no use here: the platform
// keeps no Windows menus, and the page's menus are command bars.
bool mvgraphaxis::AddMenuItemToCommandBar(IDispatch* bar, int flags, int id, const mvstring& text) {
    const mvcomptr<IDispatch> controls = ControlsOf(bar);
    if (!controls) {
        return false;
    }
    if ((flags & MENU_ITEM_SEPARATOR) != 0) {
        const LONG count = CountOf(controls.Get());
        const mvcomptr<IDispatch> last = count > 0 ? ItemOf(controls.Get(), count) : nullptr;
        if (count == 0 || (last && CaptionOf(last.Get()) == PlaceholderCaption)) {
            return false;
        }
        return AddButton(controls.Get(), PlaceholderId, PlaceholderCaption);
    }
    return AddButton(controls.Get(), static_cast<LONG>(id), std::u16string_view(text.GetText()));
}
