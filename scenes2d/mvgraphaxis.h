// mvgraphaxis: the scene of a 2D graph page. To the axes base it adds what a
// 2D page holds: the equation list, the objects, points, text boxes and
// images with one selection list for each, the on-screen key, the key rows,
// the slow-plot index, the state of the selection mouse, a rubber band for
// selecting and the equal-scales lock. The page window owns one scene for
// its lifetime and stores it as the body of a 2D page.
//
// Every list holds a reference to each object in it. An object belongs to
// one page list (equations to the equation list) and is in at most one
// selection list besides; an equation is never selected itself, its
// branches are. Walks over a list put its cursor back.
//
// Points, text boxes and images are of classes of later parts of the
// program (mvcursor, mvtextbox, mvimageobject); the scene reaches them
// through the member classes registered below. The key window
// (mvequationlistcontrol) is made and stored through the key hooks.
#pragma once

#include <cstdint>

#include "core/mvaxisobjectlist.h"
#include "core/mvdoublelist.h"
#include "expressions/mvequationlist.h"
#include "scenes2d/mvaxis.h"
#include "ui/mvresizeablerectangle.h"

class mvapplicationoptions;
class mvconstantlist;
class mvequation;
class mvequationlistcontrol;
class opstream;
class ipstream;

class mvgraphaxis : public mvaxis {
public:
    // Strings of the language module.
    static constexpr int ClearQuestionStringId = 6006;
    static constexpr int WarningCaptionStringId = 6000;
    // Code of "no equation" for the type and second codes.
    static constexpr int NoEquationCode = 99;

    // The lists whose classes come from later parts of the program.
    enum TMemberKind : int {
        POINT_MEMBERS = 0,
        TEXTBOX_MEMBERS = 1,
        IMAGE_MEMBERS = 2,
        MemberKindCount = 3,
    };
    // What the scene needs of such a class. Without a registration no member
    // of that list is written, and a record holding one fails to read with
    // MV_UNKNOWN_OBJECT_TYPE.
    struct TMemberClass {
        // A new empty member about to be read into the scene (a point on the
        // scene's points, a text box set up on the grid); null when it
        // cannot be made.
        mvobject* (*make)(mvgraphaxis& scene) = nullptr;
        // Whether an object of the list is of the class.
        bool (*isMember)(const mvobject& object) = nullptr;
        // After a member was read: binds it to the scene (a point takes the
        // grid snap; a text box is set up again on a scratch context).
        void (*bind)(mvgraphaxis& scene, mvobject& member) = nullptr;
    };
    // The key window, made and stored by its own class.
    struct TKeyHooks {
        // A new key window over the equation list, child of parent.
        mvequationlistcontrol* (*create)(mvequationlist& equations, TWindow* parent) = nullptr;
        void (*destroy)(mvequationlistcontrol* key) = nullptr;
        // The key's stored part.
        TStreamableBase* (*record)(mvequationlistcontrol* key) = nullptr;
        void (*refresh)(mvequationlistcontrol* key) = nullptr;
    };

    // A scene with the key window as a child of parent.
    explicit mvgraphaxis(TWindow* parent);
    // A scene without a key window.
    mvgraphaxis();
    // For reading: empty lists, no defaults and no key.
    explicit mvgraphaxis(StreamableInit);
    ~mvgraphaxis() override;

    // Copies the axes part and the settings; the lists and the key are
    // shared with the other scene. Returns this.
    mvgraphaxis& Assign(const mvgraphaxis& other);

    // mvaxis
    int Edit(TWindow* parent) override;
    mvaxis* Clone() const override;
    int Clear() override;
    void ZoomToRectangle() override;
    void ZoomOutToRectangle() override;
    void ZoomIn(TPoint point, int axes) override;
    void ZoomOut(TPoint point, int axes) override;
    int ResetToDefaultRanges() override;
    int SetDefaultRanges() override;
    int ApplyRangeTexts() override;
    void SetAngleMode(int unit, int newPrecision) override;
    void SetDefaultAngleStep() override;
    void ZoomToFit() override;

    // Destroys the old key window and makes a new one over the equations.
    void CreateKeyControl(TWindow* parent);
    // The key redraws its rows from the equation list.
    void RefreshKey();
    void SetSquareFormat(int32_t lock);
    // Clear, then labels "t", "x", "t", "x": Clear's result.
    int ResetWithXTVariables();
    // Clear, then only the x axis shown: Clear's result.
    int ClearAndShowAxes();
    void ApplyPreferences(const mvapplicationoptions& preferences, int flags);

    // Equation-list pass-throughs.
    int PrepareEquations();
    int InvalidateEquations();
    void CollectConstants(mvconstantlist& constants);
    int GetEquationCount() const;
    mvequation* GetCurrentEquation() const;
    int GetCurrentEquationType() const;
    int GetCurrentEquationSecondCode() const;
    mvstring GetEquationsText() const;
    bool EditFunctionDefinitions(TWindow* window);
    int ShowEquationHistory(TWindow* window);
    int AddGradientFunction(TWindow* parent, TDC& dc);
    int AddReflectionInYEqualsX(TWindow* parent, TDC& dc);
    int ReEditAndReplot(TWindow* window);

    // Registration; each returns what it replaces.
    static TMemberClass SetMemberClass(TMemberKind kind, const TMemberClass& memberClass);
    static TKeyHooks SetKeyHooks(const TKeyHooks& hooks);
    // The 2D graph page's axes dialog.
    static DialogRunner<mvgraphaxis> SetGraphDialogRunner(DialogRunner<mvgraphaxis> runner);

    mvequationlist equations;
    mvaxisobjectlist objects;
    mvaxisobjectlist points;
    mvdoublelist textBoxes;
    mvdoublelist images;
    mvaxisobjectlist selectedObjects;
    mvaxisobjectlist selectedPoints;
    mvdoublelist selectedTextBoxes;
    mvdoublelist selectedImages;
    mvequationlistcontrol* key = nullptr; // belongs to the page window
    int32_t keyRows = 3;
    int32_t slowPlotIndex = 0;
    // State of the selection mouse.
    struct TMouseState {
        int32_t dragging = 0;
        int32_t multiSelectWithoutShift = 0;
        int32_t clickedPointWasSelected = 0;
        int32_t dragStarted = 0;
        int32_t downX = 0;
        int32_t downY = 0;
    } mouse;
    mvresizeablerectangle selectionBand;
    int32_t squareLock = 0;

    DECLARE_STREAMER(mvgraphaxis, 4);

private:
    // Empties the nine lists.
    void RemoveAllObjects();
    bool HasEquationsObjectsOrPoints() const;
    // The range texts of the default-range table for the current equation.
    void LoadDefaultRangeTexts();
    // Widens the ranges to show every shape, when the objects hold one.
    void WidenToShapes();
    // Persistence, one list at a time.
    void WriteMembers(opstream& os, const mvdoublelist& list, TMemberKind kind) const;
    void WriteObjects(opstream& os) const;
    int ReadEquations(ipstream& is, uint32_t version);
    // How the members of one list are read.
    struct TMemberRead {
        TMemberKind kind;
        bool typeIdStored;        // a new member's type id precedes it
        bool attachBeforeReading; // a new member gets the grid before its body
        bool attachAfterReading;  // every member gets the grid once read
        mvdoublelist* list;
        mvdoublelist* selection;
    };
    int ReadMembers(ipstream& is, const TMemberRead& read);
    int ReadObjects(ipstream& is, uint32_t version);
    int ReadTextBoxes(ipstream& is, uint32_t version);
    int ReadKey(ipstream& is, uint32_t version);
    void WriteKey(opstream& os) const;
};
