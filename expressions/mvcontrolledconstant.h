// mvcontrolledconstant: one letter of a page as a single parameter. It
// lists every constant of the page with that letter (referencing them; the
// owners' constant lists own them too) and sets, steps and animates them
// together. Settings are read from the first constant; the value from the
// constant changed most recently.
#pragma once

#include <cstdint>
#include <functional>

#include "core/mvdoublelist.h"
#include "core/mvstring.h"
#include "expressions/mvccfamilysetuptransfer.h"

class mvconstant;
class TWindow;

class mvcontrolledconstant : public mvdoublelist {
public:
    // Play states.
    enum : int32_t { STOPPED = 0, RUNNING = 1, PAUSED = 2 };
    // Option flags: what the options dialog leaves out.
    static constexpr int32_t NoFamilyPlot = 1;
    static constexpr int32_t NoAnimation = 2;
    // The controller's mode word that also gives whole steps.
    static constexpr int32_t StandardLevelMode = 4;
    // Page message of a constant change: wParam the address of an mvstring
    // holding the letter, lParam low word 1 for an animation tick (0 for a
    // user's change), high word 1 for a complete redraw.
    static constexpr UINT ConstantChangedMessage = 0x502;
    static constexpr LPARAM AnimationTick = 1;
    // Timer ticks of one animation step are 11 - speed.
    static constexpr int32_t FastestSpeed = 10;

    // Runs the Edit Constant Options dialog over the record; the dialog result (1 for OK).
    using optionsdialogrunner = std::function<int(TWindow* parent, const mvstring& caption,
                                                  int32_t optionFlags, mvccfamilysetuptransfer& record)>;
    static optionsdialogrunner SetOptionsDialogRunner(optionsdialogrunner runner);
    // Reads the application's plotting mode; with none installed it counts as 0.
    using plottingmodereader = std::function<int()>;
    static plottingmodereader SetPlottingModeReader(plottingmodereader reader);

    // Speed 5, step 0.1 (1.0 under the standard-level mode word), stopped.
    explicit mvcontrolledconstant(int32_t modeWord = 0);
    explicit mvcontrolledconstant(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // Every constant takes the latest value.
    void Recalculate() override;
    // The Edit Constant Options dialog; 1 when OK changed the settings.
    int Edit(TWindow* parent, mvstring& caption) override;

    mvstring GetDisplayName() const;
    int32_t GetFamilyMode() const;
    void SetFamilyMode(int32_t mode);
    int32_t GetAnimationMode() const;
    void SetAnimationMode(int32_t mode);
    double GetValue() const;
    // The value only: no change time is stamped.
    void SetValue(double value);
    void SetFamilyRange(double minimum, double maximum, double step);
    mvstring GetValueList() const;
    void SetValueList(const mvstring& text);
    void Step(int direction, double amount);
    // One tick of the tool window's animation timer; the page hears of every step.
    void Tick(TWindow* page);
    // Every constant takes the first one's family mode, range, list and animation mode.
    void SynchroniseSettings();
    // 1 when the constant is in the list.
    bool Holds(const mvconstant* constant) const;

    int32_t speed = 5;
    double stepAmount = 0.1;
    int32_t state = STOPPED;
    int32_t tickCounter = 0;
    int32_t optionFlags = 0;

    DECLARE_STREAMER(mvcontrolledconstant, 1);

private:
    mvconstant* First() const;
    template <class Visit> void ForEachConstant(Visit visit) const;
    void SendChange(TWindow* page) const;
    void FillOptionsRecord(mvccfamilysetuptransfer& record) const;
    void ApplyOptionsRecord(const mvccfamilysetuptransfer& record);
};
