// mvconstantcontroller: the constants of one page grouped by letter
// (mvcontrolledconstant), so that each letter is set, stepped and animated
// as one parameter of the whole page. The page refreshes it from all its
// constants (Rebuild) and saves it with the page. Its tool window, the
// Constant Controller, is made by the builder the window's code registers.
#pragma once

#include <cstdint>
#include <functional>

#include "core/mvdoublelist.h"
#include "core/mvequationstring.h"
#include "core/mvobject.h"
#include "expressions/mvparametercombotransfer.h"

class mvcontrolledconstant;
class mvconstantlist;
class TWindow;

// What the controller needs of its tool window.
class mvconstantcontrollerview {
public:
    virtual ~mvconstantcontrollerview() = default;
    virtual TWindow* GetWindow() = 0;
    // Shows the selected letter's value, step and play state again.
    virtual void UpdateControls() = 0;
};

class mvconstantcontroller : public mvobject {
public:
    // Caption of the tool window.
    static constexpr int CaptionStringId = 16074;

    // Makes the tool window over the page with the record as its transfer buffer.
    using viewbuilder = std::function<mvconstantcontrollerview*(
        TWindow* page, mvconstantcontroller& controller, mvparametercombotransfer& record)>;
    static viewbuilder SetViewBuilder(viewbuilder builder);

    mvconstantcontroller();
    explicit mvconstantcontroller(StreamableInit);
    ~mvconstantcontroller() override;
    mvconstantcontroller(const mvconstantcontroller&) = delete;
    mvconstantcontroller& operator=(const mvconstantcontroller&) = delete;

    // mvobject
    // Every letter takes its latest value; an open tool window shows it.
    void Recalculate() override;
    // Shows the tool window: 1, or 0 when it cannot be made.
    int Edit(TWindow* page, mvstring& caption) override;

    // Groups the page's constants by letter: new letters get a controlled
    // constant, letters gone from the page lose theirs.
    void Rebuild(mvconstantlist& constants);
    void UpdateCaption();
    void FillConstantCombo();
    mvstring GetConstantName(int32_t index) const;
    int32_t GetConstantMode(int32_t index) const;
    // The last controlled constant called name, or null.
    mvcontrolledconstant* FindByName(const mvstring& name) const;
    // The options of the letter at the cursor; a letter now plotted as a
    // family makes every other one manual.
    int EditSelectedConstant(TWindow* window, mvstring& caption);

    mvdoublelist& GetControlledConstants() { return controlledConstants_; }
    mvparametercombotransfer& GetTransferRecord() { return transfer_; }
    mvconstantcontrollerview* GetView() const { return view_; }

    int32_t state = 0; // the play-all button: 0 stopped, 1 running, 2 paused
    int32_t modeWord = 0;

    DECLARE_STREAMER(mvconstantcontroller, 1);

private:
    mvcontrolledconstant* At(int32_t index) const;
    bool IsViewVisible() const;

    mvconstantcontrollerview* view_ = nullptr; // owned
    mvdoublelist controlledConstants_;
    mvparametercombotransfer transfer_;
    TWindow* page_ = nullptr;
};
