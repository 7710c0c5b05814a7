#include "objects3d/equations/mv3dequationlistcontrol.h"

#include "core/mvstreams.h"
#include "objects3d/equations/mv3dequation.h"
#include "platform/owl/TStreamableClass.h"
#include "scene3d/mv3dequationlist.h"

// Construction

// The key has no frame of its own.
mv3dequationlistcontrol::mv3dequationlistcontrol(mvdoublelist* list, TWindow* parent, int id, int x, int y,
                                                 int width, int height, int flags, TModule* module)
    : mvequationlistcontrol(list, parent, id, x, y, width, height, flags, module) {
    Attr.Style &= ~static_cast<DWORD>(WS_BORDER);
}

mv3dequationlistcontrol::mv3dequationlistcontrol(StreamableInit) : mvequationlistcontrol(streamableInit) {}

// Overridden operations

int mv3dequationlistcontrol::CmPasteFromHistory() {
    mv3dequationlist* equations = ShownEquations();
    const int result = equations != nullptr ? equations->AddFromHistory(GetParentO()) : 0;
    if (result > 0) {
        AfterChange();
    }
    return result;
}

int mv3dequationlistcontrol::CmDuplicate() {
    mv3dequationlist* equations = ShownEquations();
    if (equations == nullptr) {
        return 0;
    }
    mvdoublelist selected;
    if (mvobject* object = GetSelectedObject()) {
        selected.GetInstance()->Append(object);
    }
    const int result = equations->AddCopies(selected);
    if (result > 0) {
        AfterChange();
    }
    return result;
}

bool mv3dequationlistcontrol::IsKeyEntry(const mvobject& object) const {
    return dynamic_cast<const mv3dequation*>(&object) != nullptr;
}

// A surface shows its fill colour, a curve its line colour.
TColor mv3dequationlistcontrol::SwatchColourOf(const mvobject& entry) const {
    const auto* equation = dynamic_cast<const mv3dequation*>(&entry);
    if (equation == nullptr) {
        return TColor::None;
    }
    const mvaxisobjectdrawoptions options = equation->GetDrawOptions();
    return (equation->GetFlags() & mvaxisobject::FLAG_FILLED) != 0 ? options.fillColour1 : options.lineColour;
}

// The press before the double click moved the list's cursor to the item.
int mv3dequationlistcontrol::EditSelectedEntry() {
    mv3dequationlist* equations = ShownEquations();
    return equations != nullptr ? equations->EditFirstEquation(GetParentO()) : 0;
}

// A row of the key stands for its equation as its surface does in the
// view: choosing either selects it.
void mv3dequationlistcontrol::EntryPressed() {
    if (GetParentO() != nullptr && GetSelIndex() >= 0) {
        GetParentO()->HandleMessage(EntryChosenMessage);
    }
}

// Helpers

mv3dequationlist* mv3dequationlistcontrol::ShownEquations() const {
    return dynamic_cast<mv3dequationlist*>(list_);
}

// Persistence
//
// Record, version 1: that of the 2D key (the mvdoublelistcontrol part: its
// class version, then its record). The shown list is not stored.

void mv3dequationlistcontrol::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdoublelistcontrol>(GetObject(), os);
}

int mv3dequationlistcontrol::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvdoublelistcontrol>(GetObject(), is);
}

REGISTER_STREAMABLE(mv3dequationlistcontrol);
