// mvdoublelistcontrol: the list box through which dialogs and tool windows
// show an mvdoublelist of objects, one line per object (its name, then ": "
// and its description when it has one). The box is owner-drawn in its own
// font and colours; it keeps the box and the shown list in step when
// objects are added or deleted through it, offers single or extended
// selection and sorting, and can frame itself in a colour.
//
// In a dialog's transfer buffer its slot is a TListBoxData: the items always
// come from the shown list, so setting the data only puts back the buffer's
// selection; getting it gives the texts, the objects as item data and the
// selected indexes.
#pragma once

#include <vector>

#include "core/mvdoublelist.h"
#include "core/mvlistgrowth.h"
#include "core/mvstring.h"
#include "platform/owl/TColor.h"
#include "platform/owl/TListBox.h"

class TFont;
class mvobject;

class mvdoublelistcontrol : public TListBox {
public:
    // Style flags.
    static constexpr int Sorted = 0x2;
    static constexpr int ExtendedSelection = 0x4;

    mvdoublelistcontrol(TWindow* parent, int id, int x, int y, int width, int height, mvdoublelist* list,
                        int flags, TModule* module = nullptr);
    mvdoublelistcontrol(TWindow* parent, int resourceId, mvdoublelist* list, int flags,
                        TModule* module = nullptr);
    explicit mvdoublelistcontrol(StreamableInit);
    ~mvdoublelistcontrol() override;

    void SetupWindow() override;
    void MeasureItem(MEASUREITEMSTRUCT& measureInfo) override;
    void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override;
    void ODAFocus(DRAWITEMSTRUCT& drawInfo) override;
    void ODASelect(DRAWITEMSTRUCT& drawInfo) override;
    UINT Transfer(void* buffer, TTransferDirection direction) override;

    // Fills the box from the shown list, keeping the selected indexes.
    virtual void Refill();

    // Shows another list (not owned; it must outlive the control).
    void SetList(mvdoublelist* list);
    // Takes the font (the old one is deleted); with setHeight the item
    // height follows it.
    void SetFont(TFont* font, bool setHeight);
    void SetBackgroundColor(TColor color);
    // Adds the text with the object as its data and appends the object to
    // the shown list (which takes a reference).
    void AddObject(mvobject* object, const mvstring& text);
    // Deletes the selected items; with alsoFromList their objects leave the
    // shown list as well (deleted when no other list holds them).
    void DeleteSelected(bool alsoFromList);
    void SelectObject(const mvobject* object);
    // The (first) selected object; null when nothing is selected.
    mvobject* GetSelectedObject() const;
    // The objects of the selected items (their item data) in ascending
    // order; unlike GetSelectedObjects, right also once items were deleted
    // from the box alone.
    std::vector<mvobject*> GetSelectedItemObjects() const;
    // Whether an item of the box holds the object.
    bool HasItemFor(const mvobject* object) const;
    // Refill, leaving out the items of the given objects.
    void RefillWithout(const std::vector<const mvobject*>& leftOut);
    // A new owning list of the selected objects in ascending order.
    mvdoublelist GetSelectedObjects() const;

    int GetItemHeight() const { return itemHeight_; }
    const TFont* GetFont() const { return font_; }
    TColor GetBackgroundColor() const { return backgroundColor_; }
    TColor GetTextColor() const { return textColor_; }
    TColor GetFrameColor() const { return frameColor_; }
    // The text and frame colours; the window repaints.
    void SetTextColor(TColor color);
    void SetFrameColor(TColor color);
    void SetFrameWidth(int width) { frameWidth_ = width; }

    DECLARE_STREAMER(mvdoublelistcontrol, 2);

protected:
    void EvPaint();

    mvdoublelist* list_ = nullptr;
    int flags_ = 0;
    TFont* font_ = nullptr;
    int itemHeight_ = 16;
    TColor backgroundColor_;
    TColor frameColor_ = TColor::None;
    TColor textColor_;
    int frameWidth_ = 0;

    DECLARE_RESPONSE_TABLE(mvdoublelistcontrol);

private:
    void Initialise(int flags);
    bool IsExtended() const { return (flags_ & ExtendedSelection) != 0; }
    mvdoublelistinstance* ShownInstance() const;
    bool IsShownListEmpty() const;
    void ApplyItemHeight();
    void PaintItem(const DRAWITEMSTRUCT& drawInfo);
    void SelectOnly(int index);
    // The index of the item that holds the object, or -1.
    int ItemIndexOf(const mvobject* object) const;
    // Forgets what Refill filled: the box changed otherwise.
    void ForgetFilled() {
        filled_.clear();
        fillGrowth_.Forget();
    }

    // An item as Refill filled it: its object's record stamp, name and
    // description then. While the stamp (never 0) is the same, so are the
    // texts, and a refill need not read them.
    struct filleditem {
        const mvobject* object;
        uint64_t stamp;
        mvstring name;
        mvstring description;
    };
    // Whether the item at index shows the object as it is now; an item that
    // does is recorded when the box was not filled by Refill.
    bool StillShows(int index, filleditem now, bool recorded);

    // The items Refill filled, in the box's order, so that a refill compares
    // names and descriptions instead of reading every text back from the box
    // (a key of a thousand equations refills at each one added). It holds
    // one entry per item exactly while no other operation changed the box.
    std::vector<filleditem> filled_;
    // How much of the list the last refill found shown; whether an item of
    // filled_ has no stamp (its entry is read at every refill).
    mvlistgrowth fillGrowth_;
    bool untrackedFilled_ = false;
};
