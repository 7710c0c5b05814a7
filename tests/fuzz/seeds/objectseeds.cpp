// Seeds of the objects harness: records written by the stream writers. One
// frame of every registered class as its streaming constructor makes it (so
// a class registered later has a seed without a change here), objects with
// contents, a multi-object image whose pointers refer back across objects,
// runs of object references with one drawn object of every type id that
// the factory can make, points with a shape, a mean and a mid-point, text
// boxes, and points built on objects.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/mv3dpoint.h"
#include "core/mvaxisobject.h"
#include "core/mvaxisobjectlist.h"
#include "core/mvdoublelist.h"
#include "core/mvequationstring.h"
#include "core/mvpoint.h"
#include "core/mvstreams.h"
#include "core/mvundolist.h"
#include "core/mvundooutstream.h"
#include "core/mvvalidatedmathscreenvalues.h"
#include "core/mvvalidatedpairedvalues.h"
#include "core/mvvalidatedtriplevalues.h"
#include "core/mvvalidatedvalue.h"
#include "fuzz/seeds/fuzzseeds.h"
#include "fuzz/support/fuzzformats.h"
#include "objects2d/calculus/mvareaobject.h"
#include "objects2d/calculus/mvbestfitpolynomialobject.h"
#include "objects2d/calculus/mvcubicobject.h"
#include "objects2d/calculus/mvdependentmathstextbox.h"
#include "objects2d/calculus/mvdynamiccirclelocusobject.h"
#include "objects2d/calculus/mvdynamicgrouplocusobject.h"
#include "objects2d/calculus/mvdynamiclinelocusobject.h"
#include "objects2d/calculus/mvdynamiclinesegmentlocusobject.h"
#include "objects2d/calculus/mvdynamicpointlocusobject.h"
#include "objects2d/calculus/mvdynamicvectorlocusobject.h"
#include "objects2d/calculus/mvellipseobject.h"
#include "objects2d/calculus/mvevoluteobject.h"
#include "objects2d/constructions/mvanglebisectorobject.h"
#include "objects2d/constructions/mvanglemeasureobject.h"
#include "objects2d/constructions/mvasymptoteobject.h"
#include "objects2d/constructions/mvaxisreflectiontransformationobject.h"
#include "objects2d/constructions/mvcentroidcursor.h"
#include "objects2d/constructions/mvcentroidobject.h"
#include "objects2d/constructions/mvcirclecentrecursor.h"
#include "objects2d/constructions/mvcirclecentreobject.h"
#include "objects2d/constructions/mvcirclefromthreepointsobject.h"
#include "objects2d/constructions/mvcircleobject.h"
#include "objects2d/constructions/mvclosestpointonlinecursor.h"
#include "objects2d/constructions/mvclosestpointonlineobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvdependentcalculatevectorobject.h"
#include "objects2d/constructions/mvdependentjoinvectorobject.h"
#include "objects2d/constructions/mvdependentvectorobject.h"
#include "objects2d/constructions/mvenlargementtransformationobject.h"
#include "objects2d/constructions/mvgridsnap.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvimageobject.h"
#include "objects2d/constructions/mvintersectioncursor.h"
#include "objects2d/constructions/mvinversionobject.h"
#include "objects2d/constructions/mvlinefromonepointobject.h"
#include "objects2d/constructions/mvlinefrompointandlineobject.h"
#include "objects2d/constructions/mvlinefromtwopointsobject.h"
#include "objects2d/constructions/mvlocusobject.h"
#include "objects2d/constructions/mvmatrixtransformationdialog.h"
#include "objects2d/constructions/mvmatrixtransformationobject.h"
#include "objects2d/constructions/mvmidpointcursor.h"
#include "objects2d/constructions/mvperpendicularbisectorobject.h"
#include "objects2d/constructions/mvquadraticobject.h"
#include "objects2d/constructions/mvratiocursor.h"
#include "objects2d/constructions/mvratioobject.h"
#include "objects2d/constructions/mvreflectiontransformationobject.h"
#include "objects2d/constructions/mvrotationtransformationobject.h"
#include "objects2d/constructions/mvshearorstretchtransformationobject.h"
#include "objects2d/constructions/mvtangentobject.h"
#include "objects2d/constructions/mvtranslationtransformationobject.h"
#include "objects2d/constructions/mvvectorcursor.h"
#include "objects2d/constructions/mvvectorlineobject.h"
#include "objects2d/constructions/mvvectorobject.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dvolumeobject.h"
#include "objects3d/lines/mv3dareaobject.h"
#include "objects3d/lines/mv3dcentroidcursor.h"
#include "objects3d/lines/mv3dcentroidobject.h"
#include "objects3d/lines/mv3dcircleobject.h"
#include "objects3d/lines/mv3dclosestpointonlinecursor.h"
#include "objects3d/lines/mv3dclosestpointonlineobject.h"
#include "objects3d/lines/mv3dclosestpointonplanecursor.h"
#include "objects3d/lines/mv3dclosestpointonplaneobject.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3ddependentcalculatevectorobject.h"
#include "objects3d/lines/mv3ddependentjoinvectorobject.h"
#include "objects3d/lines/mv3ddependentvectorobject.h"
#include "objects3d/lines/mv3denlargementtransformationobject.h"
#include "objects3d/lines/mv3dlineandplaneintersectioncursor.h"
#include "objects3d/lines/mv3dlineandplaneintersectionobject.h"
#include "objects3d/lines/mv3dlinefromvectorobject.h"
#include "objects3d/lines/mv3dlinesintersectioncursor.h"
#include "objects3d/lines/mv3dlinesintersectionobject.h"
#include "objects3d/lines/mv3dlinesshortestdistanceobject.h"
#include "objects3d/lines/mv3dmatrixtransformationobject.h"
#include "objects3d/lines/mv3dnormallineobject.h"
#include "objects3d/lines/mv3dnormalvectorobject.h"
#include "objects3d/lines/mv3dparametriccurvevectorobject.h"
#include "objects3d/lines/mv3dreflectiontransformationobject.h"
#include "objects3d/lines/mv3drotationtransformationobject.h"
#include "objects3d/lines/mv3dstraightlineobject.h"
#include "objects3d/lines/mv3dtangentobject.h"
#include "objects3d/lines/mv3dvectorcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "objects3d/solids/mv3dconeobject.h"
#include "objects3d/solids/mv3dcylinderobject.h"
#include "objects3d/solids/mv3ddependenttextbox.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "objects3d/solids/mv3dplanefrompointandlineobject.h"
#include "objects3d/solids/mv3dplanefrompointandtwovectorsobject.h"
#include "objects3d/solids/mv3dplanefromtwolinesobject.h"
#include "objects3d/solids/mv3dplanefromvectorobject.h"
#include "objects3d/solids/mv3dplaneobject.h"
#include "objects3d/solids/mv3dplanesintersectioncursor.h"
#include "objects3d/solids/mv3dplanesintersectionlineobject.h"
#include "objects3d/solids/mv3dplanesintersectionobject.h"
#include "objects3d/solids/mv3dsphereobject.h"
#include "objects3d/solids/mv3dtangentplaneobject.h"
#include "objects3d/solids/mv3duserdefinedplaneobject.h"
#include "objects3d/solids/mvparallelepipedobject.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/clock.h"
#include "platform/win/winmessages.h"
#include "platform/win/winmetafile.h"
#include "platform/win/winuser.h"
#include "scene3d/mv3dequationlist.h"
#include "scene3d/mvarcball.h"
#include "scene3d/mvdirectx3dgrid.h"
#include "scene3d/mvlight.h"
#include "scene3d/mvlightingoptions.h"
#include "scenes2d/mvcomplexnumbercalcsobject.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "scenes2d/mvcomplextransformationobject.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvcumulativefrequencyobject.h"
#include "statistics/data/mvdatasetgroupobject.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvquadrantstestobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvregressionlineobject.h"
#include "statistics/data/mvxfrawdatasetobject.h"
#include "statistics/data/mvxyattributeplotobject.h"
#include "statistics/diagrams/mvboxandwhiskerobject.h"
#include "statistics/diagrams/mvcumfreqmeasurementsobject.h"
#include "statistics/diagrams/mvhistogramobject.h"
#include "statistics/diagrams/mvlinegraphobject.h"
#include "statistics/diagrams/mvmeanplusminusthreestdsobject.h"
#include "statistics/diagrams/mvmovingaverageobject.h"
#include "statistics/diagrams/mvprobabilitybyareaobject.h"
#include "statistics/diagrams/mvsamplemeansobject.h"
#include "statistics/distributions/mvbinomialdistributionobject.h"
#include "statistics/distributions/mvcontinuouspdfcalcsobject.h"
#include "statistics/distributions/mvdiscreteprobabilitycalcsobject.h"
#include "statistics/distributions/mvfofxdistributionobject.h"
#include "statistics/distributions/mvgeometricdistributionobject.h"
#include "statistics/distributions/mvnormaldistributionobject.h"
#include "statistics/distributions/mvpoissondistributionobject.h"
#include "statistics/distributions/mvrectangularcontinuousdistributionobject.h"
#include "statistics/distributions/mvrectangulardiscretedistributionobject.h"
#include "statistics/distributions/mvuserdefineddistributionobject.h"
#include "support/mvmetafilefixtures.h"
#include "support/mvpicturespage.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvmultiparameteranimationdialog.h"
#include "ui/mvparameteranimationdialog.h"

namespace {

// Type ids the factory's table can hold lie below this.
constexpr int32_t TypeIdLimit = 512;

// The bytes a writer puts into a program memory stream (or a plain one).
template <class Write> std::string Image(Write write, bool plain = false) {
    std::stringbuf buffer(std::ios::out);
    if (plain) {
        opstream os(&buffer);
        write(os);
    } else {
        mvmemoryoutstream os(&buffer, false);
        write(os);
    }
    return buffer.str();
}

std::string Embedded(const TStreamableBase& object, bool plain = false) {
    return Image([&object](opstream& os) { WriteEmbeddedObject(os, object); }, plain);
}

std::string Selector(uint8_t mode, bool plain = false) {
    return std::string(1, static_cast<char>(mode | (plain ? FuzzObjectPlainStream : 0)));
}

void Add(std::vector<fuzzseed>& seeds, std::string name, const std::string& image, bool plain = false) {
    seeds.push_back({std::move(name), Selector(FuzzObjectFrames, plain) + image});
}

// Seeds are named as their class's source file is: the by-cases curve
// classes keep their stream names but live in files named for what they do.
std::string SeedName(std::string className) {
    constexpr std::string_view StreamPrefix = "mvpiecewise";
    if (className.starts_with(StreamPrefix)) {
        className.replace(0, StreamPrefix.size(), "mvbycases");
    }
    return className;
}

// One frame of every registered class, empty as read into.
void AddEveryClass(std::vector<fuzzseed>& seeds) {
    for (const TStreamableClass* registered : TStreamableClass::GetAll()) {
        const std::unique_ptr<TStreamer> streamer(registered->GetBuilder()(nullptr));
        const std::unique_ptr<TStreamableBase> object(streamer != nullptr ? streamer->GetStreamable()
                                                                          : nullptr);
        if (object != nullptr) {
            Add(seeds, "empty-" + SeedName(registered->GetName()), Embedded(*object));
        }
    }
}

void AddTexts(std::vector<fuzzseed>& seeds) {
    Add(seeds, "mvstring-short", Embedded(mvstring(u"x²")));
    Add(seeds, "mvstring-long", Embedded(mvstring(u"y = 3x² − 2x + 1 (a parabola)")));
    mvequationstring equation(u"y = 3sin2x + |x-1|");
    equation.ToInternalForm();
    Add(seeds, "mvequationstring", Embedded(equation));
    Add(seeds, "mvequationstring-plain", Embedded(equation, true), true);
}

void AddValues(std::vector<fuzzseed>& seeds) {
    Add(seeds, "mvpoint", Embedded(mvpoint(1.5, -2.0, 1e300)));
    Add(seeds, "mv3dpoint", Embedded(mv3dpoint(0.25, 4.0, -8.0)));
    Add(seeds, "mvvalidatedvalue", Embedded(mvvalidatedvalue(3.0, -2)));
    mvvalidatedpairedvalues pair(1.0, 2.0);
    pair.secondCode = -99;
    Add(seeds, "mvvalidatedpairedvalues", Embedded(pair));
    Add(seeds, "mvvalidatedtriplevalues", Embedded(mvvalidatedtriplevalues(1.0, 2.0, 3.0)));
    Add(seeds, "mvvalidatedmathscreenvalues", Embedded(mvvalidatedmathscreenvalues(-4.0, 4.0)));
    mvaxisobjectdrawoptions options;
    options.dashStyle = 2;
    options.gradientFill = true;
    options.gradientAngle = 45.0;
    options.transparent = true;
    options.transparency = 30.0;
    options.pointType = 4;
    Add(seeds, "mvaxisobjectdrawoptions", Embedded(options));
}

// A list holding texts, a point, a nested list and one object twice (a
// pointer back to it); then two lists in one image sharing an object.
void AddLists(std::vector<fuzzseed>& seeds) {
    mvdoublelist inner;
    inner.GetInstance()->Append(new mvpoint(1.0, 2.0, 3.0));
    mvdoublelist list;
    auto* shared = new mvstring(u"shared text");
    list.GetInstance()->Append(new mvstring(u"a"));
    list.GetInstance()->Append(shared);
    list.GetInstance()->Append(new mvdoublelist(inner));
    list.GetInstance()->Append(shared);
    Add(seeds, "mvdoublelist", Embedded(list));

    mvdoublelist other;
    other.GetInstance()->Append(shared);
    Add(seeds, "two-lists", Image([&](opstream& os) {
            WriteEmbeddedObject(os, list);
            WriteEmbeddedObject(os, other);
        }));
}

void AddUndoList(std::vector<fuzzseed>& seeds) {
    mvscopedmanualclock clock;
    mvundolist undo(mvundolist::PageMaximum, 0);
    for (const char16_t* description : {u"Add point", u"Move point"}) {
        mvundooutstream* snapshot = mvundolist::NewSnapshot(mvstring(description));
        WriteEmbeddedObject(*snapshot, mvpoint(1.0, 2.0, 0.0));
        clock.Advance(1000);
        undo.Add(snapshot);
    }
    Add(seeds, "mvundolist", Embedded(undo));
}

// Animation windows as objects store them: one running up and down over
// an angle, and one of three parameters, one of them animating.
void AddAnimationWindows(std::vector<fuzzseed>& seeds) {
    mvparameteranimationdialog window{streamableInit};
    window.parameterName = mvstring(u"Radius");
    window.SetDefaultRange(mvanimationrange::ANGLE | mvanimationrange::UP_AND_DOWN |
                               mvanimationrange::BY_STEP,
                           mvparameteranimationdialog::Radians);
    window.running = 1;
    window.direction = 0;
    Add(seeds, "mvparameteranimationdialog-running", Embedded(window));

    mvmultiparameteranimationdialog several{streamableInit};
    several.SetParameters(3, mvmultiparameteranimationdialog::Degrees);
    mvmultiparameteranimationsettings& second = several.GetSettings(1);
    second.range.flags = mvanimationrange::REPEAT | mvanimationrange::BY_NUMBER;
    second.range.SetValues(-1.0, 1.0, 0.25);
    second.active = mvmultiparameteranimationsettings::ACTIVE;
    second.direction = 1;
    Add(seeds, "mvmultiparameteranimationdialog-three", Embedded(several));
}

// Drawn objects by reference: null, one of every type id the factory makes
// (each then met again by its id), and an id the factory does not know,
// whose frame is passed over.
void AddReferences(std::vector<fuzzseed>& seeds) {
    mvaxisobjectlist drawn;
    for (int32_t typeId = 0; typeId < TypeIdLimit; ++typeId) {
        if (mvaxisobject* object = mvaxisobject::CreateObjectOfType(typeId)) {
            drawn.GetInstance()->Append(object);
        }
    }
    Add(seeds, "mvaxisobjectlist", Embedded(drawn));
    const std::string references = Image([&drawn](opstream& os) {
        os.writeWord32(0); // null
        os.writeWord32(1); // a new id of a type nobody made
        os.writeWord32(257);
        WriteEmbeddedObject(os, mvpoint(1.0, 1.0, 1.0));
        os.writeWord32(1); // met again: null
        drawn.GetInstance()->MoveTo(0);
        for (const mvdoublelistnode* node = drawn.GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            WriteObjectReference(os, dynamic_cast<mvaxisobject*>(node->object));
            WriteObjectReference(os, dynamic_cast<mvaxisobject*>(node->object));
        }
    });
    seeds.push_back({"references", Selector(FuzzObjectReferences) + references});
}

// A 3D equation typed and built as its dialog and the page leave it:
// options, constants and the branches of a root surface solved for all
// three axes; and the page's list holding it and a plane.
mv3dequation* BuiltSurface(mvdirectx3dgrid& grid, const char16_t* typed, bool plotAs2d,
                           int32_t polarKind = 0) {
    auto* equation = new mv3dequation();
    equation->Set3dGrid(&grid);
    equation->name = mvstring(u"Equation 1");
    equation->text = mvstring(typed);
    equation->plotAs2d = plotAs2d ? 1 : 0;
    equation->polarKind = polarKind;
    equation->PrepareText(1);
    equation->CreateStartupOptions();
    equation->BuildConstants();
    equation->BuildExpressions();
    return equation;
}

void Add3dEquations(std::vector<fuzzseed>& seeds) {
    mvdirectx3dgrid grid;
    mv3dequationlist list;
    list.SetGrid(&grid);
    mv3dequation* sphere = BuiltSurface(grid, u"z=±sqrt(a-x^2-y^2)", true);
    list.GetInstance()->Append(sphere);
    list.GetInstance()->Append(BuiltSurface(grid, u"x=2y-z+b", false));
    Add(seeds, "mv3dequation", Embedded(*sphere));
    Add(seeds, "mv3dequation-plain", Embedded(*sphere, true), true);
    // One equation of each further kind, with its options and branch.
    struct kind {
        const char* name;
        const char16_t* typed;
        bool plotAs2d;
        int32_t polarKind;
    };
    const kind kinds[] = {
        {"mv3dequation-implicit", u"x^2+y^2+z^2=c", false, 0},
        {"mv3dequation-cylindrical", u"r=2+z", false, 0},
        {"mv3dequation-spherical", u"r=2", false, 1},
        {"mv3dequation-parametric", u"x=cos(t),y=sin(φ),z=t", false, 0},
        {"mv3dequation-curve", u"x=cos(t),y=sin(t),z=t/5", false, 0},
        {"mv3dequation-yfx", u"y=x^2", true, 0},
        {"mv3dequation-xfy", u"x=y^2", true, 0},
    };
    for (const kind& k : kinds) {
        mv3dequation* equation = BuiltSurface(grid, k.typed, k.plotAs2d, k.polarKind);
        list.GetInstance()->Append(equation);
        Add(seeds, k.name, Embedded(*equation));
    }
    Add(seeds, "mv3dequationlist-kinds", Embedded(list));
}

// A seed of references to every object of the list, in list order.
void AddReferencesSeed(std::vector<fuzzseed>& seeds, const std::string& name, const mvaxisobjectlist& all) {
    const std::string references = Image([&all](opstream& os) {
        for (const mvdoublelistnode* node = all.GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            WriteObjectReference(os, dynamic_cast<mvaxisobject*>(node->object));
        }
    });
    seeds.push_back({name, Selector(FuzzObjectReferences) + references});
}

// A construction made as the page makes it: the variant (unless -1), the
// parents in order with the construction as their dependant, the grid, a
// recalculation; then appended to the list.
mvaxisobject* Attach(mvaxisobjectlist& all, mvgrid& grid, mvaxisobject* made, int32_t variant,
                     std::initializer_list<mvaxisobject*> parents) {
    if (variant != -1) {
        made->SetConstructionVariant(variant);
    }
    int index = 0;
    for (mvaxisobject* parent : parents) {
        made->SetParent(parent, index++);
        parent->AddChild(made);
    }
    made->SetAxis(&grid);
    made->Recalculate();
    all.GetInstance()->Append(made);
    return made;
}

// Free points at the places, appended to all.
std::vector<mvaxisobject*> AddFreePoints(mvaxisobjectlist& all, mvgrid& grid, mvgridsnap& snap,
                                         std::initializer_list<std::pair<double, double>> places) {
    std::vector<mvaxisobject*> made;
    for (const auto& [x, y] : places) {
        auto* point = new mvcursor();
        point->SetAxis(&grid);
        point->SetGridSnap(&snap);
        point->MoveTo(nullptr, x, y, mvcursor::MOVE_OUTSIDE_AXES);
        all.GetInstance()->Append(point);
        made.push_back(point);
    }
    return made;
}

// Points as a page stores them: a triangle's corners with their shape met
// first through a corner, the mean of the shape, a mid-point of two
// corners, a mean drawn as a square, and a point whose parameter is a
// curve's with its "Adjust Position" window.
void AddPointsAndShape(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    auto* triangle = new mvgroupobject();
    triangle->SetEndIndex(1);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{3.0, 0.0}, std::pair{0.0, 3.0}}) {
        auto* corner = new mvcursor();
        corner->SetAxis(&grid);
        corner->SetGridSnap(&snap);
        corner->MoveTo(nullptr, x, y, mvcursor::MOVE_OUTSIDE_AXES);
        corner->SetOwningShape(triangle);
        corner->AddChild(triangle);
        triangle->SetParent(corner, 0);
        all.GetInstance()->Append(corner);
    }
    triangle->SetAxis(&grid);
    all.GetInstance()->Append(triangle);
    const auto attach = [&](mvaxisobject* made, std::initializer_list<mvaxisobject*> parents) {
        Attach(all, grid, made, -1, parents);
    };
    attach(new mvcentroidcursor(), {triangle});
    auto* mid = new mvmidpointcursor();
    mid->SetConstructionVariant(mvmidpointcursor::VARIANT_ON_CURVE);
    attach(mid, {triangle->GetParent(0), triangle->GetParent(1)});
    attach(new mvcentroidobject(), {triangle->GetParent(1), triangle->GetParent(2)});
    auto* onCurve = new mvcursor();
    onCurve->SetState(mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER);
    attach(onCurve, {triangle});
    onCurve->SetGridSnap(&snap);
    mvstring caption;
    onCurve->EditAnimation(nullptr, caption);
    AddReferencesSeed(seeds, "points-and-shape", all);
}

// A typed point with a constant, the vector from it (typed in polar form)
// with its head point, and a point held on the vector, linked as the page
// links them.
void Add3dPointsAndVectors(std::vector<fuzzseed>& seeds) {
    mvdirectx3dgrid grid;
    mvdoublelist page;
    auto* start = new mv3dcursor(1, 2, 3);
    auto* vector = new mv3dvectorobject();
    auto* head = new mv3dvectorcursor();
    auto* held = new mv3dcursor(1.5, 2, 3);
    for (mv3dcursor* point : {start, static_cast<mv3dcursor*>(head), held}) {
        page.GetInstance()->Append(point);
    }
    page.GetInstance()->Append(vector);
    start->Set3dGrid(&grid);
    start->GetConstantList().UpdateFromText(mvstring(u"a"), mvstring(), true);
    start->Coordinate(0).evaluator.SetConstantList(&start->GetConstantList());
    start->Coordinate(0).SetText(mvstring(u"a"));
    start->AddChild(vector);
    vector->SetParent(start, 0);
    vector->polarEntry = 1;
    vector->Polar(0).SetValue(2);
    vector->AddChild(head);
    head->SetParent(vector, 0);
    vector->AddChild(held);
    held->state = mv3dcursor::STATE_ON_OBJECT;
    held->SetParent(vector, 0);
    vector->Set3dGrid(&grid);
    Add(seeds, "mv3dcursor-graph", Embedded(*start));
    Add(seeds, "mv3dvectorobject", Embedded(*vector));
    Add(seeds, "mv3dcursor-plain", Embedded(*held, true), true);
}

// Text boxes: a plain one of two lines in a preset style, and a dependent
// and a maths box anchored to a point, as a page holds them.
void AddTextBoxes(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvaxisobjectlist all;
    auto* point = new mvcursor();
    point->SetAxis(&grid);
    point->MoveTo(nullptr, 1.0, 2.0, mvcursor::MOVE_OUTSIDE_AXES);
    all.GetInstance()->Append(point);
    mvtextbox plain(mvpoint(-1.0, 1.0, 0.0));
    plain.SetText(mvstring(u"Two\r\nlines"));
    plain.ApplyPreset(2);
    Add(seeds, "mvtextbox", Embedded(plain));
    Add(seeds, "mvtextboxdrawoptions", Embedded(plain.GetStyle()));
    // Boxes on a source are written with it in a list, which holds them
    // both when read.
    for (mvdependenttextbox* box :
         {new mvdependenttextbox(mvpoint(2.0, 2.0, 0.0)),
          static_cast<mvdependenttextbox*>(new mvdependentmathstextbox(mvpoint(0.0, 3.0, 0.0)))}) {
        box->SetParent(point, 0);
        point->AddChild(box);
        box->SetAttachMode(mvdependenttextbox::ATTACH_TO_POINT);
        box->SetAxis(&grid);
        box->Recalculate();
        all.GetInstance()->Append(box);
    }
    Add(seeds, "text-boxes-on-point", Embedded(all));
}

// Lines, circles and angles on three free points, linked as the page links
// them: each labelled one with its label, a typed gradient and a typed
// radius naming a constant, a circle with its "Adjust Parameter" window.
void AddConstructions(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    const std::vector<mvaxisobject*> p = AddFreePoints(all, grid, snap, {{0, 0}, {4, 0}, {1, 3}});
    const auto attach = [&](mvaxisobject* made, int32_t variant,
                            std::initializer_list<mvaxisobject*> parents) {
        return Attach(all, grid, made, variant, parents);
    };
    auto* sloped = new mvlinefromonepointobject();
    attach(sloped, mvlinefromonepointobject::KIND_GRADIENT, {p[0]});
    sloped->SetGradientText(mvstring(u"a"));
    mvaxisobject* straight = attach(new mvlinefromtwopointsobject(), 2, {p[0], p[1]});
    mvaxisobject* segment = attach(new mvlinefromtwopointsobject(), 1, {p[1], p[2]});
    attach(new mvlinefrompointandlineobject(), 1, {straight, p[2]});
    auto* typed = new mvcircleobject();
    attach(typed, mvcircleobject::RADIUS_TYPED, {p[2]});
    typed->SetRadiusText(mvstring(u"b+1"));
    mvstring caption;
    typed->EditAnimation(nullptr, caption);
    attach(new mvcircleobject(), mvcircleobject::RADIUS_OF_LINE, {p[0], segment});
    attach(new mvcirclefromthreepointsobject(), -1, {p[0], p[1], p[2]});
    attach(new mvanglemeasureobject(), mvanglemeasureobject::FROM_LINES, {straight, segment});
    attach(new mvanglebisectorobject(), -1, {p[0], p[1], p[2]});
    attach(new mvasymptoteobject(), -1, {segment});
    AddReferencesSeed(seeds, "lines-circles-angles", all);
}

// Vectors on two free points, linked as the page links them: one typed in
// polar form over a constant with its tip, a multiple of it with its
// "Adjust Factor" window, their sum and the join of the two points; vector
// lines typed and along the vector, a bisector, a normal to the vector at
// its tip, and ratios as a point (with its "Adjust Ratio" window) and as a
// square.
void AddVectors(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    const std::vector<mvaxisobject*> p = AddFreePoints(all, grid, snap, {{1, 1}, {-2, 3}});
    const auto attach = [&](mvaxisobject* made, int32_t variant,
                            std::initializer_list<mvaxisobject*> parents) {
        return Attach(all, grid, made, variant, parents);
    };
    auto* vector = new mvvectorobject();
    attach(vector, -1, {p[0]});
    vector->SetPolarTexts(mvstring(u"r+1"), mvstring(u"30"));
    vector->Recalculate();
    auto* tip = new mvvectorcursor();
    tip->SetGridSnap(&snap);
    tip->SetState(mvcursor::STATE_CONSTRUCTED);
    attach(tip, -1, {vector});
    auto* multiple = new mvdependentvectorobject();
    attach(multiple, mvdependentvectorobject::KIND_MULTIPLE, {p[1], vector});
    multiple->SetFactorText(mvstring(u"k"));
    mvstring caption;
    multiple->EditAnimation(nullptr, caption);
    attach(new mvdependentcalculatevectorobject(), mvdependentcalculatevectorobject::KIND_ADD,
           {p[1], vector, multiple});
    attach(new mvdependentjoinvectorobject(), -1, {p[0], p[1]});
    auto* typedLine = new mvvectorlineobject();
    attach(typedLine, mvvectorlineobject::KIND_TYPED, {});
    const mvstring texts[4] = {mvstring(u"k"), mvstring(u"1"), mvstring(u"0"), mvstring(u"2")};
    typedLine->SetTexts(texts);
    attach(new mvvectorlineobject(), mvvectorlineobject::KIND_FROM_VECTOR, {p[1], vector});
    attach(new mvperpendicularbisectorobject(), -1, {p[0], p[1]});
    attach(new mvtangentobject(), mvtangentobject::KIND_NORMAL, {vector, tip});
    auto* ratio = new mvratiocursor();
    ratio->SetGridSnap(&snap);
    attach(ratio, -1, {p[0], tip});
    ratio->GetRatio().lambda.SetText(mvstring(u"k/2"));
    ratio->EditAnimation(nullptr, caption);
    attach(new mvratioobject(), -1, {p[1], p[0]});
    AddReferencesSeed(seeds, "vectors", all);
}

// Curves laid through four free points, linked as the page links them: a
// quadratic with a gradient naming a constant and its "Adjust Gradient"
// window, one through three points, a cubic through three points with a
// gradient and one through four with a doubled point, the best-fit
// quadratic of the four points (which factorises) and an ellipse.
void AddCurvesThroughPoints(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    const std::vector<mvaxisobject*> p = AddFreePoints(all, grid, snap, {{-1, 1}, {0, 0}, {1, 1}, {2, 5}});
    auto* gradient = new mvquadraticobject();
    Attach(all, grid, gradient, mvquadraticobject::MODE_GRADIENT, {p[0], p[1]});
    gradient->GetGradient().SetText(mvstring(u"k-1"));
    mvstring caption;
    gradient->EditAnimation(nullptr, caption);
    Attach(all, grid, new mvquadraticobject(), mvquadraticobject::MODE_THREE_POINTS, {p[0], p[1], p[2]});
    auto* cubic = new mvcubicobject();
    Attach(all, grid, cubic, mvcubicobject::KIND_GRADIENT, {p[1], p[2], p[3]});
    cubic->GetGradient().SetText(mvstring(u"2"));
    Attach(all, grid, new mvcubicobject(), mvcubicobject::KIND_FOUR_POINTS, {p[0], p[1], p[1], p[3]});
    auto* fit = new mvbestfitpolynomialobject();
    fit->SetOrder(2);
    Attach(all, grid, fit, -1, {p[0], p[1], p[2], p[3]});
    Attach(all, grid, new mvellipseobject(), -1, {p[0], p[2], p[3]});
    AddReferencesSeed(seeds, "curves-through-points", all);
}

// Points built on objects, linked as the page links them: the centre of
// three points as a point and a square, the closest points of a point to
// a line, and intersection points of two lines (found), of a line and a
// circle, of two circles, and of a line and an axis.
void AddPointsOnObjects(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    mvaxisobject* p[4] = {};
    const double places[4][2] = {{0, 0}, {0.8, 0}, {0, 0.6}, {0.8, 0.6}};
    for (int k = 0; k < 4; ++k) {
        auto* point = new mvcursor();
        point->SetAxis(&grid);
        point->SetGridSnap(&snap);
        point->MoveTo(nullptr, places[k][0], places[k][1], mvcursor::MOVE_OUTSIDE_AXES);
        all.GetInstance()->Append(point);
        p[k] = point;
    }
    const auto attach = [&](mvaxisobject* made, int32_t variant,
                            std::initializer_list<mvaxisobject*> parents) {
        return Attach(all, grid, made, variant, parents);
    };
    attach(new mvcirclecentrecursor(), -1, {p[0], p[1], p[2]});
    attach(new mvcirclecentreobject(), -1, {p[0], p[1], p[3]});
    const int32_t straight = mvlinefromtwopointsobject::KIND_STRAIGHT_LINE;
    mvaxisobject* rising = attach(new mvlinefromtwopointsobject(), straight, {p[0], p[3]});
    mvaxisobject* falling = attach(new mvlinefromtwopointsobject(), straight, {p[1], p[2]});
    attach(new mvclosestpointonlinecursor(), -1, {rising, p[1]});
    attach(new mvclosestpointonlineobject(), -1, {falling, p[0]});
    mvaxisobject* circle = attach(new mvcircleobject(), mvcircleobject::RADIUS_TO_POINT, {p[0], p[1]});
    mvaxisobject* other = attach(new mvcircleobject(), mvcircleobject::RADIUS_TO_POINT, {p[3], p[2]});
    const struct {
        int32_t kind;
        mvaxisobject* first;
        mvaxisobject* second;
        double x, y;
    } crossings[] = {
        {mvintersectioncursor::KIND_LINES, rising, falling, 0.4, 0.3},
        {mvintersectioncursor::KIND_LINE_AND_CIRCLE, circle, rising, 0.64, 0.48},
        {mvintersectioncursor::KIND_CIRCLES, circle, other, 0.4, 0.6},
        {mvintersectioncursor::KIND_LINE_AND_AXIS, falling, nullptr, 0.8, 0},
    };
    for (const auto& c : crossings) {
        auto* crossing = new mvintersectioncursor();
        crossing->SetIntersectionKind(c.kind);
        crossing->SetGridSnap(&snap);
        crossing->SetState(mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER | mvcursor::STATE_FIXED);
        crossing->SetParent(c.first, 0);
        c.first->AddChild(crossing);
        if (c.second != nullptr) {
            crossing->SetParent(c.second, 1);
            c.second->AddChild(crossing);
        }
        crossing->SetAxis(&grid);
        crossing->SolveNear(c.x, c.y, 0.1);
        all.GetInstance()->Append(crossing);
    }
    AddReferencesSeed(seeds, "points-on-objects", all);
}

} // namespace

// A raw data set with an empty entry, and an (x, f) table.
void AddStatisticsData(std::vector<fuzzseed>& seeds) {
    mvrawdatasetobject data;
    data.SetCount(4);
    data.SetEntry(0, 1.5, 0);
    data.SetEntry(1, mvrawdatasetobject::EmptyValue, mvrawdatasetobject::EmptyCellCode);
    data.SetEntry(2, -2.0, 0);
    data.SetEntry(3, 7.0, 0);
    data.xLabel = mvstring(u"height");
    Add(seeds, "mvrawdatasetobject", Embedded(data));
    mvxfrawdatasetobject table;
    table.TakeGridRows({{0, 5, 0, 0}, {10, 8, 0, 0}, {20, 3, 0, 0}});
    Add(seeds, "mvxfrawdatasetobject", Embedded(table));

    // Grouped data sets over raw data (with its class-width window) and
    // over typed boundaries.
    mvgrid grid;
    mvgroupeddatasetobject grouped(mvgroupeddatasetobject::SOURCE_RAW_DATA);
    grouped.SetAxis(&grid);
    grouped.GetRawDataSet()->CopyDataFrom(data);
    grouped.classEnd = 10;
    grouped.classWidth = 2;
    mvstring caption;
    grouped.EditAnimation(nullptr, caption);
    grouped.Recalculate();
    Add(seeds, "mvgroupeddatasetobject-raw", Embedded(grouped));
    mvgroupeddatasetobject typed;
    typed.groupingKind = mvgroupeddatasetobject::GROUP_BY_BOUNDARIES;
    typed.frequenciesText = mvstring(u"1, 2, 3, 4, 5");
    typed.discrete = 1;
    Add(seeds, "mvgroupeddatasetobject-boundaries", Embedded(typed));

    // Diagrams of a grouped data set, read as a page reads its objects (the
    // set as their parent).
    auto* set = new mvgroupeddatasetobject(mvgroupeddatasetobject::SOURCE_RAW_DATA);
    set->SetAxis(&grid);
    set->GetRawDataSet()->CopyDataFrom(data);
    set->Recalculate();
    mvaxisobjectlist all;
    all.GetInstance()->Append(set);
    auto* histogram = new mvhistogramobject();
    histogram->options |= mvhistogramobject::DRAW_POLYGON;
    auto* cumulative = new mvcumulativefrequencyobject();
    cumulative->percentiles = 1;
    auto* lineGraph = new mvlinegraphobject();
    for (mvaxisobject* diagram : std::initializer_list<mvaxisobject*>{
             histogram, lineGraph, new mvboxandwhiskerobject(), cumulative}) {
        Attach(all, grid, diagram, diagram->GetConstructionVariant(), {set});
    }
    // Readings of the diagrams, each on its own diagram.
    auto* area = new mvprobabilitybyareaobject();
    area->lowerX = 1;
    area->upperX = 3;
    auto* average = new mvmovingaverageobject();
    average->SetPeriod(2);
    auto* sampled = new mvsamplemeansobject();
    const std::pair<mvaxisobject*, mvaxisobject*> readings[] = {
        {area, histogram},
        {average, lineGraph},
        {new mvcumfreqmeasurementsobject(), cumulative},
        {sampled, set->GetRawDataSet()}};
    for (const auto& [reading, diagram] : readings) {
        Attach(all, grid, reading, reading->GetConstructionVariant(), {diagram});
    }
    sampled->TakeSamples(nullptr, true);
    const std::string references = Image([&all](opstream& os) {
        for (const mvdoublelistnode* node = all.GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            WriteObjectReference(os, dynamic_cast<mvaxisobject*>(node->object));
        }
    });
    seeds.push_back({"grouped-data-diagrams", Selector(FuzzObjectReferences) + references});
}

// An area between two points on a shape's side, its centroid shown, with
// the points and the shape it depends on, linked as the page links them.
void AddArea(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    auto* shape = new mvgroupobject();
    shape->SetAxis(&grid);
    all.GetInstance()->Append(shape);
    auto* area = new mvareaobject();
    area->SetConstructionVariant(mvareaobject::KIND_ALONG_X);
    area->SetMethod(mvareaobject::METHOD_SIMPSON);
    area->SetLimits(-1.5, 2.0);
    area->SetDivisions(12);
    area->SetShowCentroid(true);
    area->SetParent(shape, 0);
    shape->AddChild(area);
    for (const double x : {0.25, 0.75}) {
        auto* limit = new mvcursor();
        limit->SetAxis(&grid);
        limit->SetGridSnap(&snap);
        limit->MoveTo(nullptr, x, x, mvcursor::MOVE_OUTSIDE_AXES);
        area->SetParent(limit, x < 0.5 ? 2 : 3);
        limit->AddChild(area);
        all.GetInstance()->Append(limit);
    }
    area->SetAxis(&grid);
    area->Recalculate();
    all.GetInstance()->Append(area);
    AddReferencesSeed(seeds, "area-between-points", all);
}

// Written as the page links them: a square with its reflection in the
// x-axis and its rotation by θ as a matrix (with the tool window), and the
// inversion of two corners in a circle through a third about the first.
void AddTransformations(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    const auto point = [&](double x, double y, int32_t state) {
        auto* made = new mvcursor();
        made->SetAxis(&grid);
        made->SetGridSnap(&snap);
        made->SetState(state);
        made->MoveTo(nullptr, x, y, mvcursor::MOVE_OUTSIDE_AXES);
        all.GetInstance()->Append(made);
        return made;
    };
    auto* square = new mvgroupobject();
    mvcursor* corners[4] = {};
    const double places[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int k = 0; k < 4; ++k) {
        corners[k] = point(places[k][0], places[k][1], mvcursor::STATE_FREE | mvcursor::STATE_MARKER);
        corners[k]->SetOwningShape(square);
        corners[k]->AddChild(square);
        square->SetParent(corners[k], k);
    }
    square->SetAxis(&grid);
    square->Recalculate();
    all.GetInstance()->Append(square);
    // An image of the square with its own fixed corners, each part of it.
    const auto image = [&](mvgroupobject* made) {
        made->SetAxis(&grid);
        square->AddChild(made);
        for (int k = 0; k < 4; ++k) {
            mvcursor* corner = point(places[k][0], places[k][1], mvcursor::STATE_CONSTRUCTED);
            corner->SetFlags(corner->GetFlags() | 0x200);
            corner->SetOwningShape(made);
            made->AddChild(corner);
            made->SetParent(corner, k + 1);
        }
        made->Recalculate();
        all.GetInstance()->Append(made);
    };
    auto* reflection = new mvaxisreflectiontransformationobject(square);
    reflection->SetConstructionVariant(mvaxisreflectiontransformationobject::IN_X_AXIS);
    image(reflection);
    // A rotation by θ with its eigenvectors shown and its tool window.
    auto* rotation = new mvmatrixtransformationobject(square);
    rotation->SetAxis(&grid);
    mvmatrixtransformationdialogtransfer transfer;
    const std::array<mvstring, 4> entries = mvmatrixtransformationdialog::PresetEntries(7);
    for (size_t entry = 0; entry < entries.size(); ++entry) {
        transfer.entries[entry] = mvequationstring(entries[entry]);
    }
    for (int preset = 0; preset < mvmatrixtransformationobject::PresetCount; ++preset) {
        transfer.presets.AddString(u"", preset == 7);
    }
    transfer.showEigenvectors = 1;
    rotation->ApplyDialogData(transfer);
    image(rotation);
    mvstring caption;
    rotation->EditAnimation(nullptr, caption);
    mvaxisobject* circle =
        Attach(all, grid, new mvcircleobject(), mvcircleobject::RADIUS_TO_POINT, {corners[0], corners[2]});
    Attach(all, grid, new mvinversionobject(), -1, {circle, corners[1], corners[3]});
    AddReferencesSeed(seeds, "transformations", all);
}

// Probability distributions with their animation windows, and a binomial
// fitted to a grouped data set with a Poisson approximating it, as a page
// reads them.
void AddDistributions(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvstring caption;
    mvbinomialdistributionobject binomial;
    binomial.SetAxis(&grid);
    binomial.SetAnimatedParameter(mvstring(u"p"));
    binomial.EditAnimation(nullptr, caption);
    Add(seeds, "mvbinomialdistributionobject-window", Embedded(binomial));
    mvpoissondistributionobject poisson;
    poisson.SetAxis(&grid);
    poisson.EditAnimation(nullptr, caption);
    Add(seeds, "mvpoissondistributionobject-window", Embedded(poisson));

    mvaxisobjectlist all;
    auto* set = new mvgroupeddatasetobject();
    set->SetAxis(&grid);
    set->frequenciesText = mvstring(u"4, 9, 12, 7, 2");
    set->Recalculate();
    all.GetInstance()->Append(set);
    auto* fitted = new mvbinomialdistributionobject();
    Attach(all, grid, fitted, -1, {set});
    fitted->SetFitted(true);
    auto* approximation = new mvpoissondistributionobject();
    Attach(all, grid, approximation, -1, {fitted});
    approximation->SetMode(mvdistributionbaseobject::MODE_APPROXIMATION);
    auto* calcs = new mvdiscreteprobabilitycalcsobject();
    calcs->mode = mvdiscreteprobabilitycalcsobject::MODE_AT_LEAST;
    Attach(all, grid, calcs, -1, {fitted});
    AddReferencesSeed(seeds, "distributions", all);

    mvgeometricdistributionobject geometric;
    geometric.SetAxis(&grid);
    geometric.p = 0.2;
    geometric.EditAnimation(nullptr, caption);
    Add(seeds, "mvgeometricdistributionobject-window", Embedded(geometric));
    mvrectangulardiscretedistributionobject die;
    die.a = -3;
    die.b = 12;
    Add(seeds, "mvrectangulardiscretedistributionobject", Embedded(die));
    mvrectangularcontinuousdistributionobject uniform;
    uniform.a = 0.5;
    uniform.b = 4.25;
    Add(seeds, "mvrectangularcontinuousdistributionobject", Embedded(uniform));
    mvuserdefineddistributionobject user;
    user.probabilitiesText = mvequationstring(u"0.1, 1/4, 0.3");
    user.probabilitiesText.ToInternalForm();
    Add(seeds, "mvuserdefineddistributionobject", Embedded(user));
}

// Straight lines through two points (a gradient and a whole line), a typed
// vector line with a constant, a join vector, a sum of vectors, a
// multiplied vector with its tool window, means, closest points and
// circles, linked as the page links them.
// A 3D construction made as the page makes it: the variant, the parents in
// order with the construction as their dependant, the grid and a
// recalculation; then appended to the page.
mv3daxisobject* Link3d(mvdoublelist& page, mvdirectx3dgrid& grid, mv3daxisobject* made, int32_t variant,
                       std::initializer_list<mv3daxisobject*> parents) {
    made->SetConstructionVariant(variant);
    int index = 0;
    for (mv3daxisobject* parent : parents) {
        parent->AddChild(made);
        made->SetParent(parent, index++);
    }
    made->Set3dGrid(&grid);
    page.GetInstance()->Append(made);
    made->Recalculate();
    return made;
}

// A free 3D point on the page.
mv3dcursor* Point3d(mvdoublelist& page, mvdirectx3dgrid& grid, double x, double y, double z) {
    auto* made = new mv3dcursor(x, y, z);
    made->Set3dGrid(&grid);
    page.GetInstance()->Append(made);
    return made;
}

void Add3dLinesAndDerivedVectors(std::vector<fuzzseed>& seeds) {
    mvdirectx3dgrid grid;
    mvdoublelist page;
    const auto point = [&](double x, double y, double z) {
        auto* made = new mv3dcursor(x, y, z);
        made->Set3dGrid(&grid);
        page.GetInstance()->Append(made);
        return made;
    };
    const auto link = [&](mv3daxisobject* made, int32_t variant,
                          std::initializer_list<mv3daxisobject*> parents) {
        return Link3d(page, grid, made, variant, parents);
    };
    mv3dcursor* a = point(1, 2, 3);
    mv3dcursor* b = point(2, 4, 5);
    link(new mv3dstraightlineobject(), mv3dstraightlineobject::GRADIENT, {a, b});
    link(new mv3dstraightlineobject(), mv3dstraightlineobject::THROUGH_TWO_POINTS, {b, a});
    auto* typed = new mv3dstraightlineobject();
    typed->GetConstantList().UpdateFromText(mvstring(u"k"), mvstring(), true);
    typed->Parameter(3).evaluator.SetConstantList(&typed->GetConstantList());
    typed->Parameter(3).SetText(mvstring(u"k"));
    link(typed, mv3dstraightlineobject::VECTOR_LINE, {});
    auto* join = static_cast<mv3dvectorobject*>(link(new mv3ddependentjoinvectorobject(), -1, {a, b}));
    auto* sum = link(new mv3ddependentcalculatevectorobject(), mv3ddependentcalculatevectorobject::ADD,
                     {a, join, join});
    auto* multiple = new mv3ddependentvectorobject();
    multiple->Factor().SetText(mvstring(u"2a"));
    link(multiple, mv3ddependentvectorobject::MULTIPLE, {b, join});
    mvstring caption;
    multiple->EditAnimation3d(nullptr, nullptr, caption);
    Add(seeds, "mv3dstraightlineobject-graph", Embedded(*a));
    Add(seeds, "mv3dstraightlineobject-typed", Embedded(*typed));
    Add(seeds, "mv3ddependentcalculatevectorobject", Embedded(*sum));
    Add(seeds, "mv3ddependentvectorobject", Embedded(*multiple));
    Add(seeds, "mv3ddependentvectorobject-plain", Embedded(*multiple, true), true);
    // The mean and the closest point on the gradient, a centroid object and
    // a closest-point object beside them, and circles through three points,
    // about a vector and with a typed radius and its tool window.
    mv3dcursor* c = point(-1, 0, 2);
    link(new mv3dcentroidcursor(), -1, {a, b, c});
    link(new mv3dcentroidobject(), -1, {c, a});
    link(new mv3dclosestpointonlinecursor(), -1, {c, typed});
    link(new mv3dclosestpointonlineobject(), -1, {c, join});
    link(new mv3dcircleobject(), mv3dcircleobject::THROUGH_THREE_POINTS, {a, b, c});
    link(new mv3dcircleobject(), mv3dcircleobject::ABOUT_VECTOR, {c, join});
    auto* typedRadius = new mv3dcircleobject();
    typedRadius->Radius().SetText(mvstring(u"2r"));
    link(typedRadius, mv3dcircleobject::TYPED_RADIUS, {c});
    typedRadius->EditAnimation3d(nullptr, nullptr, caption);
    Add(seeds, "mv3dcentroidcursor-graph", Embedded(*c));
    Add(seeds, "mv3dcircleobject", Embedded(*typedRadius));
}

// The complex-numbers page's objects: numbers typed in the three forms (one
// in a constant), their calculations of one and two operands, and the
// images of a circle under a preset, the Möbius form and a typed function.
void AddComplexNumbers(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    const auto number = [&]() {
        auto* made = new mvcomplexnumberobject();
        made->SetAxis(&grid);
        made->SetGridSnap(&snap);
        all.GetInstance()->Append(made);
        return made;
    };
    mvcomplexnumberobject* cartesian = number();
    cartesian->SetCartesianTexts(mvstring(u"a"), mvstring(u"2"));
    mvcomplexnumberobject* polar = number();
    polar->SetPolarTexts(mvstring(u"2"), mvstring(u"90"));
    number()->SetExpressionText(mvequationstring(u"2±3i"));
    Attach(all, grid, new mvcomplexnumbercalcsobject(), mvcomplexnumbercalcsobject::RAISE_TO_POWER,
           {cartesian});
    Attach(all, grid, new mvcomplexnumbercalcsobject(), mvcomplexnumbercalcsobject::DIVIDE,
           {cartesian, polar});
    auto* centre = new mvcursor();
    centre->SetAxis(&grid);
    centre->SetGridSnap(&snap);
    all.GetInstance()->Append(centre);
    mvaxisobject* circle = Attach(all, grid, new mvcircleobject(), mvcircleobject::RADIUS_TYPED, {centre});
    const struct {
        uint16_t preset;
        int selected;
        const char16_t* text;
    } functions[] = {{1, mvcomplextransformationobject::PRESET_JOUKOWSKI, u""},
                     {1, mvcomplextransformationobject::PRESET_MOEBIUS, u""},
                     {0, 0, u"z^2+k"}};
    for (const auto& function : functions) {
        auto* image = static_cast<mvcomplextransformationobject*>(
            Attach(all, grid, new mvcomplextransformationobject(), -1, {circle}));
        mvcomplextransformationtransfer transfer;
        transfer.preset = function.preset;
        transfer.expression = function.preset == 0 ? 1 : 0;
        for (int k = 0; k < mvcomplextransformationobject::PresetCount; ++k) {
            transfer.presets.AddString(u"", k == function.selected);
        }
        transfer.text = mvequationstring(function.text);
        image->ApplyDialogData(transfer);
        image->Recalculate();
    }
    AddReferencesSeed(seeds, "complexnumbers", all);
}

// The 3D page's view: an axes box laid out with pi numbering and fonts and
// colours of its own, a turned and panned arcball, and lights of both kinds.
void Add3dView(std::vector<fuzzseed>& seeds) {
    mvdirectx3dgrid grid;
    grid.SetRanges(0, -1, -10, 6.283185308, 5, 10);
    grid.options =
        (mvdirectx3dgrid::DEFAULT_OPTIONS | mvdirectx3dgrid::OPTION_X_IN_PI | mvdirectx3dgrid::OPTION_GRID) &
        ~mvdirectx3dgrid::OPTION_AUTO_Z_NUMBERS;
    grid.zLabelStep = 2.5;
    grid.drawOptions.labelsColour = TColor(0, 0, 139);
    grid.drawOptions.numbersFont.lfHeight = -16;
    const TRect view(0, 0, 400, 300);
    grid.SetViewRect(&view);
    Add(seeds, "mvdirectx3dgrid", Embedded(grid));
    Add(seeds, "mvdirectx3dgriddrawoptions", Embedded(grid.drawOptions));
    mvarcball ball;
    ball.SetWindow(400, 300, 0.85f);
    ball.SetStandardView();
    ball.HandleMouseMessage(nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 200, 150);
    ball.HandleMouseMessage(nullptr, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, 240, 120);
    Add(seeds, "mvarcball", Embedded(ball));
    mvlightingoptions lighting;
    lighting.AddDefaultLight();
    mvlight* point = lighting.GetLight(1);
    point->Type = D3DLIGHT_POINT;
    point->Position = D3DVECTOR{1, 2, -3};
    lighting.ambient = 31;
    Add(seeds, "mvlightingoptions", Embedded(lighting));
}

// Loci of a point driven round a circle, linked as the page links them:
// the path of the mid-point of it and a free point, the family of the
// circle about it through that point, of the line and the segment from
// the circle's centre, of the join vector and of a triangle, each over a
// few degrees; the circle's evolute; and a free point's trace of three
// positions.
void AddLoci(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    const std::vector<mvaxisobject*> p = AddFreePoints(all, grid, snap, {{0, 0}, {2, 0}, {3, 1}});
    const auto attach = [&](mvaxisobject* made, int32_t variant,
                            std::initializer_list<mvaxisobject*> parents) {
        return Attach(all, grid, made, variant, parents);
    };
    mvaxisobject* circle = attach(new mvcircleobject(), mvcircleobject::RADIUS_TO_POINT, {p[0], p[1]});
    auto* driving = new mvcursor();
    driving->SetState(mvcursor::STATE_ON_OBJECT | mvcursor::STATE_MARKER);
    driving->SetGridSnap(&snap);
    attach(driving, -1, {circle});
    mvaxisobject* mid = attach(new mvmidpointcursor(), mvmidpointcursor::VARIANT_PLAIN, {driving, p[2]});
    mvaxisobject* around = attach(new mvcircleobject(), mvcircleobject::RADIUS_TO_POINT, {driving, p[2]});
    mvaxisobject* line = attach(new mvlinefromtwopointsobject(),
                                mvlinefromtwopointsobject::KIND_STRAIGHT_LINE, {p[0], driving});
    mvaxisobject* segment =
        attach(new mvlinefromtwopointsobject(), mvlinefromtwopointsobject::KIND_DISTANCE, {p[0], driving});
    mvaxisobject* join = attach(new mvdependentjoinvectorobject(), -1, {p[2], driving});
    auto* triangle = new mvgroupobject();
    for (mvaxisobject* corner : AddFreePoints(all, grid, snap, {{-2, -2}, {-1, -2}, {-1.5, -1}})) {
        dynamic_cast<mvcursor*>(corner)->SetOwningShape(triangle);
        corner->AddChild(triangle);
        triangle->SetParent(corner, 0);
    }
    triangle->SetAxis(&grid);
    all.GetInstance()->Append(triangle);
    const std::pair<mvdynamiclocusobject*, mvaxisobject*> loci[] = {
        {new mvdynamicpointlocusobject(), mid},   {new mvdynamiccirclelocusobject(), around},
        {new mvdynamiclinelocusobject(), line},   {new mvdynamiclinesegmentlocusobject(), segment},
        {new mvdynamicvectorlocusobject(), join}, {new mvdynamicgrouplocusobject(), triangle}};
    for (const auto& [locus, traced] : loci) {
        locus->SetAxis(&grid);
        locus->SetRangeTexts(mvstring(u"0"), mvstring(u"90"), mvstring(u"30"));
        attach(locus, -1, {driving, traced});
    }
    auto* evolute = new mvevoluteobject();
    evolute->SetConstructionVariant(mvevoluteobject::TANGENTS);
    attach(evolute, -1, {circle});
    auto* trace = new mvlocusobject();
    attach(trace, -1, {p[2]});
    dynamic_cast<mvcursor*>(p[2])->MoveTo(nullptr, 3, 2, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
    AddReferencesSeed(seeds, "loci", all);
}

// Normal distributions: one with its animation window, one approximating a
// binomial and one fitted to a grouped data set, as a page reads them.
void AddNormalDistributions(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvstring caption;
    mvnormaldistributionobject normal;
    normal.SetAxis(&grid);
    normal.variance = 2.25;
    normal.EditAnimation(nullptr, caption);
    Add(seeds, "mvnormaldistributionobject-window", Embedded(normal));

    mvaxisobjectlist all;
    auto* binomial = new mvbinomialdistributionobject();
    Attach(all, grid, binomial, -1, {});
    auto* approximation = new mvnormaldistributionobject();
    approximation->SetMode(mvdistributionbaseobject::MODE_APPROXIMATION);
    Attach(all, grid, approximation, -1, {binomial});
    auto* set = new mvgroupeddatasetobject();
    set->SetAxis(&grid);
    set->frequenciesText = mvstring(u"3, 8, 11, 6");
    set->Recalculate();
    all.GetInstance()->Append(set);
    auto* fitted = new mvnormaldistributionobject();
    fitted->SetParent(set, 1);
    set->AddChild(fitted);
    fitted->SetMode(mvdistributionbaseobject::MODE_FITTED);
    Attach(all, grid, fitted, -1, {});
    AddReferencesSeed(seeds, "normal-distributions", all);
}

// Continuous distributions typed as shapes: an f(x) distribution of two
// pieces; then, as a page links them, a two-tailed limit search on a
// normal distribution with the mean ±3 standard deviation marks, and a
// probability between limits on an f(x) distribution.
void AddShapeDistributions(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvfofxdistributionobject shape;
    shape.secondPiece = mvequationstring(u"4-x");
    shape.secondPiece.ToInternalForm();
    shape.secondPieceOn = 1;
    shape.ParsePieces();
    shape.SetAxis(&grid);
    shape.Recalculate();
    Add(seeds, "mvfofxdistributionobject", Embedded(shape));

    mvaxisobjectlist all;
    auto* normal = new mvnormaldistributionobject();
    Attach(all, grid, normal, -1, {});
    auto* search = new mvcontinuouspdfcalcsobject();
    search->kind = mvcontinuouspdfcalcsobject::KIND_FIND_AT_LEAST;
    search->twoTailed = 1;
    search->probability = 0.05;
    Attach(all, grid, search, -1, {normal});
    Attach(all, grid, new mvmeanplusminusthreestdsobject(), -1, {normal});
    auto* typed = new mvfofxdistributionobject();
    Attach(all, grid, typed, -1, {});
    auto* between = new mvcontinuouspdfcalcsobject();
    between->a = -1;
    between->b = 1.5;
    Attach(all, grid, between, -1, {typed});
    AddReferencesSeed(seeds, "continuous-calculations", all);
}

// Written as the page links them: a triangle with its rotation (with its
// "Adjust Angle" window) and enlargement (by a constant) about a free
// point, its reflection in a line through two points and its translation
// by that line, its shear and its stretch (with its window); each image
// with its own fixed corners.
void AddShapeTransformations(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    auto* triangle = new mvgroupobject();
    const std::vector<mvaxisobject*> corners = AddFreePoints(all, grid, snap, {{1, 1}, {3, 1}, {2, 3}});
    for (size_t k = 0; k < corners.size(); ++k) {
        dynamic_cast<mvcursor*>(corners[k])->SetOwningShape(triangle);
        corners[k]->AddChild(triangle);
        triangle->SetParent(corners[k], static_cast<int>(k));
    }
    triangle->SetAxis(&grid);
    triangle->Recalculate();
    all.GetInstance()->Append(triangle);
    const std::vector<mvaxisobject*> more = AddFreePoints(all, grid, snap, {{0, 0}, {-3, -1}, {-1, -3}});
    mvaxisobject* line = Attach(all, grid, new mvlinefromtwopointsobject(), 2, {more[1], more[2]});
    const auto image = [&](mvtransformationobject* made, mvaxisobject* second, int32_t variant) {
        made->SetConstructionVariant(variant);
        made->SetParent(triangle, 0);
        made->SetAxis(&grid);
        triangle->AddChild(made);
        if (second != nullptr) {
            made->SetParent(second, 1);
            second->AddChild(made);
        }
        for (size_t k = 0; k < corners.size(); ++k) {
            auto* corner = new mvcursor();
            corner->SetAxis(&grid);
            corner->SetGridSnap(&snap);
            corner->SetState(mvcursor::STATE_CONSTRUCTED);
            corner->SetSnapping(0);
            corner->SetFlags(corner->GetFlags() | 0x200);
            corner->SetOwningShape(made);
            made->AddChild(corner);
            made->SetParent(corner, made->GetVertexParentOffset() + static_cast<int>(k));
            all.GetInstance()->Append(corner);
        }
        made->Recalculate();
        all.GetInstance()->Append(made);
        return made;
    };
    mvstring caption;
    image(new mvrotationtransformationobject(), more[0], -1)->EditAnimation(nullptr, caption);
    auto* enlargement = new mvenlargementtransformationobject();
    enlargement->TakeSettings(mvstring(u"a"), true);
    image(enlargement, more[0], -1);
    image(new mvreflectiontransformationobject(), line, -1);
    image(new mvtranslationtransformationobject(), line, -1);
    auto* shear = new mvshearorstretchtransformationobject();
    shear->SetFactorText(mvstring(u"0.5"));
    image(shear, nullptr, mvshearorstretchtransformationobject::SHEAR_ALONG_X);
    image(new mvshearorstretchtransformationobject(), nullptr,
          mvshearorstretchtransformationobject::STRETCH_ALONG_Y)
        ->EditAnimation(nullptr, caption);
    AddReferencesSeed(seeds, "shape-transformations", all);
}

// Pictures: a PNG photograph as a page file keeps it, the test metafile
// handed over as a handle (stored as its PNG), and the metafile read from
// a file as an undo snapshot keeps it (its own bytes).
void AddPictures(std::vector<fuzzseed>& seeds) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mvpictureseeds-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto file = [&](const char* name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return mvstring::FromUtf8(path.string());
    };
    const std::vector<uint8_t> photo = PicturesPagePhoto();
    mvimageobject png(file("photo.png", photo), mvpoint(1, 2, 0));
    Add(seeds, "mvimageobject-png", Embedded(png));
    const std::vector<uint8_t> emf = mvTestEnhancedMetafile();
    mvimageobject drawing(SetEnhMetaFileBits(static_cast<UINT>(emf.size()), emf.data()), mvpoint(0, 0, 0));
    drawing.SetAdjustments(70, 40, 20);
    Add(seeds, "mvimageobject-metafile", Embedded(drawing));
    mvimageobject asRead(file("drawing.emf", emf), mvpoint(-1, 0, 0));
    std::stringbuf buffer(std::ios::out);
    {
        mvundooutstream os(&buffer, mvstring(u"seed"), false);
        WriteEmbeddedObject(os, asRead);
    }
    Add(seeds, "mvimageobject-undo", buffer.str());
    std::filesystem::remove_all(folder);
}

// The solids of the 3D page on shared points: spheres in their three modes
// (the typed one with a constant and its tool window), cylinders on two
// points and on a segment, a paired cone with a closed base on a circle,
// and a parallelepiped on three vectors.
void Add3dSolids(std::vector<fuzzseed>& seeds) {
    mvdirectx3dgrid grid;
    mvdoublelist page;
    const auto point = [&](double x, double y, double z) {
        auto* made = new mv3dcursor(x, y, z);
        made->Set3dGrid(&grid);
        page.GetInstance()->Append(made);
        return made;
    };
    const auto link = [&](mv3daxisobject* made, int32_t variant,
                          std::initializer_list<mv3daxisobject*> parents) {
        return Link3d(page, grid, made, variant, parents);
    };
    mv3dcursor* a = point(0, 0, 0);
    mv3dcursor* b = point(1, 2, 2);
    mv3dcursor* c = point(0, 1, 0);
    mv3dcursor* d = point(0, 0, 1);
    auto* typed = new mv3dsphereobject();
    typed->Radius().SetText(mvstring(u"2k"));
    link(typed, mv3dsphereobject::TYPED_RADIUS, {a});
    mvstring caption;
    typed->EditAnimation3d(nullptr, nullptr, caption);
    link(new mv3dsphereobject(), mv3dsphereobject::THROUGH_POINT, {a, b});
    link(new mv3dsphereobject(), mv3dsphereobject::THROUGH_FOUR_POINTS, {a, b, c, d});
    auto* between = new mv3dcylinderobject();
    between->SetOptions(mv3dcylinderobject::OPTION_CLOSE_TOP | mv3dcylinderobject::OPTION_CLOSE_BOTTOM);
    between->Radius().SetText(mvstring(u"r/2"));
    link(between, mv3dcylinderobject::TWO_POINTS, {a, b});
    auto* segment = link(new mv3dstraightlineobject(), mv3dstraightlineobject::SEGMENT, {c, d});
    link(new mv3dcylinderobject(), mv3dcylinderobject::POINT_AND_LINE, {b, segment});
    auto* circle = link(new mv3dcircleobject(), mv3dcircleobject::THROUGH_THREE_POINTS, {b, c, d});
    auto* cone = new mv3dconeobject();
    cone->SetOptions(mv3dconeobject::OPTION_CLOSE_BASE | mv3dconeobject::OPTION_PAIRED);
    link(cone, mv3dconeobject::FROM_APEX_AND_CIRCLE, {a, circle});
    link(new mv3dcylinderobject(), mv3dcylinderobject::ON_CIRCLE, {circle});
    std::vector<mv3daxisobject*> edges;
    for (const D3DXVECTOR3& edge :
         {D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0.5f, 2, 0), D3DXVECTOR3(0.3f, 0.2f, 3)}) {
        auto* vector = static_cast<mv3dvectorobject*>(link(new mv3dvectorobject(), -1, {a}));
        for (int axis = 0; axis < 3; ++axis) {
            vector->Component(axis).SetValue(axis == 0 ? edge.x : (axis == 1 ? edge.y : edge.z));
        }
        vector->Recalculate();
        edges.push_back(vector);
    }
    link(new mvparallelepipedobject(), -1, {c, edges[0], edges[1], edges[2]});
    Add(seeds, "mv3dsolids-graph", Embedded(*a));
    Add(seeds, "mv3dsphereobject", Embedded(*typed));
    Add(seeds, "mv3dcylinderobject", Embedded(*between));
    Add(seeds, "mv3dconeobject", Embedded(*cone));
}

// Planes on the 3D page: of every kind through points, from a vector, a
// point and a line, two lines and a point and two vectors, where planes
// meet and a normal plane, all hanging on one point so that its record
// holds them all; one with no plane; and a plane typed with a constant.
void Add3dPlanes(std::vector<fuzzseed>& seeds) {
    mvdirectx3dgrid grid;
    mvdoublelist page;
    const auto link = [&](mv3daxisobject* made, int32_t variant,
                          std::initializer_list<mv3daxisobject*> parents) {
        return Link3d(page, grid, made, variant, parents);
    };
    const auto point = [&](double x, double y, double z) {
        return static_cast<mv3dcursor*>(link(new mv3dcursor(x, y, z), -1, {}));
    };
    mv3dcursor* a = point(1, 2, 3);
    mv3dcursor* b = point(0, 1, -1);
    mv3dcursor* c = point(2, 0, 1);
    mv3daxisobject* across[3] = {};
    for (int32_t kind = mv3dplaneobject::KIND_TYPED_NORMAL; kind <= mv3dplaneobject::KIND_THREE_POINTS;
         ++kind) {
        mv3daxisobject* plane = link(new mv3dplaneobject(), kind, {a, b, c});
        if (kind >= mv3dplaneobject::KIND_PERPENDICULAR_TO_X &&
            kind <= mv3dplaneobject::KIND_PERPENDICULAR_TO_Z) {
            across[kind - mv3dplaneobject::KIND_PERPENDICULAR_TO_X] = plane;
        }
    }
    link(new mv3dplaneobject(), mv3dplaneobject::KIND_THREE_POINTS, {a, a, b});
    auto* u = static_cast<mv3dvectorobject*>(link(new mv3dvectorobject(), -1, {b}));
    auto* w = static_cast<mv3dvectorobject*>(link(new mv3dvectorobject(), -1, {c}));
    w->Component(0).SetValue(-1);
    w->Recalculate();
    auto* first = link(new mv3dstraightlineobject(), mv3dstraightlineobject::THROUGH_TWO_POINTS, {a, b});
    auto* second = link(new mv3dstraightlineobject(), mv3dstraightlineobject::THROUGH_TWO_POINTS, {a, c});
    link(new mv3dplanefromvectorobject(), -1, {a, u});
    link(new mv3dplanefrompointandlineobject(), -1, {c, first});
    link(new mv3dplanefromtwolinesobject(), -1, {first, second});
    link(new mv3dplanefrompointandtwovectorsobject(), -1, {a, u, w});
    // Where the planes across the axes meet, and tangent, normal and vector
    // planes beside them.
    link(new mv3dplanesintersectioncursor(), -1, {across[0], across[1], across[2]});
    link(new mv3dplanesintersectionobject(), -1, {across[2], across[0], across[1]});
    link(new mv3dplanesintersectionlineobject(), -1, {across[0], across[1]});
    auto* tangent =
        link(new mv3dtangentplaneobject(), mv3dtangentplaneobject::VARIANT_NORMAL_PLANE, {b, first});
    static_cast<mv3dtangentplaneobject*>(tangent)->smallPlane = 0;
    auto* typed = new mv3duserdefinedplaneobject();
    typed->GetConstantList().UpdateFromText(mvstring(u"k"), mvstring(), true);
    typed->Parameter(2).SetText(mvstring(u"2k"));
    link(typed, -1, {});
    Add(seeds, "mv3dplanes-graph", Embedded(*a));
    Add(seeds, "mv3duserdefinedplaneobject", Embedded(*typed));
}

// Lines and vectors from other objects (normals of a plane, a line along a
// vector, a tangent, velocity and acceleration of a helix whose point has
// its "Position" window), typed lines with where they meet each other and
// the plane (point and object) and their shortest distance, and a point's
// closest points on the plane and on a line that is no plane, each hanging
// on one object so that its record holds them.
void Add3dDerivedLinesAndMeetings(std::vector<fuzzseed>& seeds) {
    mvdirectx3dgrid grid;
    mvdoublelist page;
    const auto link = [&](mv3daxisobject* made, int32_t variant,
                          std::initializer_list<mv3daxisobject*> parents) {
        return Link3d(page, grid, made, variant, parents);
    };
    const auto point = [&](double x, double y, double z, mv3daxisobject* on) {
        auto* made = static_cast<mv3dcursor*>(link(new mv3dcursor(x, y, z), -1, {}));
        if (on != nullptr) {
            on->AddChild(made);
            made->SetParent(on, 0);
            made->state = mv3dcursor::STATE_ON_OBJECT;
        }
        return made;
    };
    mv3dcursor* through = point(0, 0, 1, nullptr);
    auto* plane = link(new mv3dplaneobject(), mv3dplaneobject::KIND_PERPENDICULAR_TO_Z, {through});
    mv3dcursor* onPlane = point(1, 2, 1, plane);
    auto* vector = link(new mv3dvectorobject(), -1, {onPlane});
    link(new mv3dnormallineobject(), -1, {onPlane, plane});
    link(new mv3dnormalvectorobject(), -1, {onPlane, plane});
    link(new mv3dlinefromvectorobject(), -1, {through, vector});
    Add(seeds, "mv3dderivedlines-graph", Embedded(*through));

    mv3dequation* helix = BuiltSurface(grid, u"x=cos(t),y=sin(t),z=t", false);
    page.GetInstance()->Append(helix);
    helix->PrepareExpressions();
    auto* branch = helix->GetExpression(0);
    mv3dcursor* onHelix = point(1, 0, 0, branch);
    mvstring caption;
    onHelix->EditAnimation3d(nullptr, nullptr, caption);
    link(new mv3dtangentobject(), -1, {onHelix, branch});
    link(new mv3dparametriccurvevectorobject(), mv3dparametriccurvevectorobject::VELOCITY, {onHelix, branch});
    link(new mv3dparametriccurvevectorobject(), mv3dparametriccurvevectorobject::ACCELERATION,
         {onHelix, branch});
    Add(seeds, "mv3dcurvevectors-graph", Embedded(*helix));

    const auto line = [&](double x, double y, double z, double dx, double dy, double dz) {
        auto* made = new mv3dstraightlineobject();
        const double values[6] = {x, y, z, dx, dy, dz};
        for (int index = 0; index < 6; ++index) {
            made->Parameter(index).SetValue(values[index]);
        }
        return link(made, mv3dstraightlineobject::VECTOR_LINE, {});
    };
    auto* first = line(0, 0, 0, 1, 0, 0);
    auto* meeting = line(2, -1, 0, 0, 1, 0);
    auto* skew = line(0, 0, 1, 1, 1, 0);
    link(new mv3dlinesintersectioncursor(), -1, {first, meeting});
    link(new mv3dlinesintersectionobject(), -1, {meeting, first});
    link(new mv3dlinesintersectioncursor(), -1, {first, skew});
    link(new mv3dlinesshortestdistanceobject(), -1, {first, skew});
    link(new mv3dlineandplaneintersectioncursor(), -1, {first, plane});
    link(new mv3dlineandplaneintersectionobject(), -1, {skew, plane});
    Add(seeds, "mv3dlinesmeeting-graph", Embedded(*first));

    mv3dcursor* above = point(1, 2, 3, nullptr);
    link(new mv3dclosestpointonplanecursor(), -1, {above, plane});
    link(new mv3dclosestpointonplaneobject(), -1, {above, plane});
    link(new mv3dclosestpointonplanecursor(), -1, {above, first});
    Add(seeds, "mv3dclosestpointonplane-graph", Embedded(*above));
}

// A data set over three points, with a regression line on the data set, a
// quadrants test on the points and an attribute plot of the data set whose
// trail has two points.
void AddBivariateObjects(std::vector<fuzzseed>& seeds) {
    mvgrid grid;
    mvgridsnap snap;
    snap.SetAxis(&grid);
    mvaxisobjectlist all;
    const std::vector<mvaxisobject*> points = AddFreePoints(all, grid, snap, {{1, 2}, {2, 5}, {4, 3}});
    auto* data = new mvdatasetgroupobject();
    for (mvaxisobject* point : points) {
        dynamic_cast<mvcursor*>(point)->SetOwningShape(data);
        point->AddChild(data);
        data->SetParent(point, 0);
    }
    data->name = mvstring(u"Heights");
    data->headerFlags = mvdatasetgroupobject::HEADER_X_AS_AXIS_LABEL;
    data->SetJoined(true);
    data->SetAxis(&grid);
    data->Recalculate();
    all.GetInstance()->Append(data);
    Attach(all, grid, new mvregressionlineobject(), mvregressionlineobject::KIND_Y_ON_X, {data});
    Attach(all, grid, new mvquadrantstestobject(), -1, {points[0], points[1], points[2]});
    auto* plot = new mvxyattributeplotobject();
    Attach(all, grid, plot, 0, {data});
    plot->SetAxis(&grid);
    dynamic_cast<mvcursor*>(points[2])->MoveTo(nullptr, 5, 1, mvcursor::MOVE_OUTSIDE_AXES);
    data->Recalculate();
    plot->Recalculate();
    AddReferencesSeed(seeds, "bivariate-objects", all);
}

// Areas on the 3D page between curves drawn in the plane of the axes: one
// along x between two curves with limit points and its centroid, one along
// y down to the axis by Simpson's rule; volumes turning them about a typed
// axis with a constant (with its tool window) and about a line.
void Add3dAreas(std::vector<fuzzseed>& seeds) {
    mvdirectx3dgrid grid;
    mvdoublelist page;
    const auto curve = [&](const char16_t* typed) {
        mv3dequation* equation = BuiltSurface(grid, typed, true);
        page.GetInstance()->Append(equation);
        return static_cast<mv3daxisobject*>(equation->GetExpression(-1));
    };
    const auto link = [&](mv3daxisobject* made, int32_t variant,
                          std::initializer_list<mv3daxisobject*> parents) {
        return Link3d(page, grid, made, variant, parents);
    };
    mv3daxisobject* upper = curve(u"y=x^2+1");
    mv3daxisobject* lower = curve(u"y=x/2");
    auto* start = static_cast<mv3dcursor*>(link(new mv3dcursor(-1, 2, 0), -1, {upper}));
    auto* end = static_cast<mv3dcursor*>(link(new mv3dcursor(2, 5, 0), -1, {upper}));
    auto* between = new mv3dareaobject();
    between->SetRule(2);
    between->SetShowCentroid(true);
    link(between, mv3dareaobject::ALONG_X, {upper, lower, start, end});
    auto* simpson = new mv3dareaobject();
    simpson->SetRule(3);
    simpson->SetDivisions(8);
    link(simpson, mv3dareaobject::ALONG_Y, {curve(u"x=y^2")});
    auto* turned = new mv3dvolumeobject();
    turned->SetAxisText(mvstring(u"k-1"));
    turned->SetShowCentroid(true);
    link(turned, -1, {between});
    mvstring caption;
    turned->EditAnimation3d(nullptr, nullptr, caption);
    auto* line = link(new mv3dstraightlineobject(), mv3dstraightlineobject::THROUGH_TWO_POINTS, {start, end});
    link(new mv3dvolumeobject(), -1, {simpson, line});
    Add(seeds, "mv3dareaobject-graph", Embedded(*start));
    Add(seeds, "mv3dareaobject", Embedded(*simpson));
    Add(seeds, "mv3dvolumeobject", Embedded(*turned));
}

// Shapes of the 3D page: points grouped into triangles with a triangle and
// a line over shared corners, a preset solid in line mode, a shape with an
// empty vertex, and the grouped shape's images under each transformation
// (a point on the reflection's vertex, constants and tool windows).
void Add3dShapes(std::vector<fuzzseed>& seeds) {
    mvdirectx3dgrid grid;
    mvdoublelist page;
    const auto point = [&](double x, double y, double z) { return Point3d(page, grid, x, y, z); };
    mv3dcursor* a = point(0, 0, 0);
    auto* grouped = static_cast<mv3dgroupobject*>(
        Link3d(page, grid, new mv3dgroupobject(), -1, {a, point(1, 0, 0), point(0, 1, 0)}));
    grouped->BuildFromPoints();
    grouped->AddTriangle(mvvalidatedtriplevalues(0, 0, 0), mvvalidatedtriplevalues(0, 1, 0),
                         mvvalidatedtriplevalues(0, 0, 1));
    grouped->AddLine(mvvalidatedtriplevalues(0, 0, 0), mvvalidatedtriplevalues(0, 0, 1));
    auto* preset = static_cast<mv3dgroupobject*>(Link3d(page, grid, new mv3dgroupobject(), -1, {}));
    preset->SetRenderMode(mv3dgroupobject::MODE_LINES);
    preset->BuildDodecahedron();
    mvvalidatedtriplevalues empty(0, 0, 0);
    empty.secondCode = -4;
    auto* typed = static_cast<mv3dgroupobject*>(Link3d(page, grid, new mv3dgroupobject(), -1, {}));
    typed->AddTriangle(empty, mvvalidatedtriplevalues(1, 1, 1), mvvalidatedtriplevalues(2, 1, 1));
    mv3dcursor* mirror = point(0, 0, 0);
    auto* reflection = Link3d(page, grid, new mv3dreflectiontransformationobject(), 2, {grouped});
    mirror->AddChild(reflection);
    reflection->SetParent(mirror, 1);
    auto* rotation = new mv3drotationtransformationobject();
    Link3d(page, grid, rotation, 3,
           {grouped, Link3d(page, grid, new mv3dstraightlineobject(),
                            mv3dstraightlineobject::THROUGH_TWO_POINTS, {a, point(1, 1, 1)})});
    rotation->SetAngleText(mvstring(u"30+b"));
    mvstring caption;
    rotation->EditAnimation3d(nullptr, nullptr, caption);
    auto* enlargement = new mv3denlargementtransformationobject();
    enlargement->Factor().SetText(mvstring(u"k/2"));
    Link3d(page, grid, enlargement, -1, {typed, point(1, 2, 3)});
    auto* matrix = new mv3dmatrixtransformationobject();
    Link3d(page, grid, matrix, -1, {rotation});
    mv3dmatrixtransformationtransfer transfer;
    matrix->FillTransfer(transfer);
    const char16_t* entries[9] = {u"cosθ", u"-sinθ", u"0", u"sinθ", u"cosθ", u"0", u"0", u"0", u"1"};
    for (int k = 0; k < 9; ++k) {
        transfer.entries[k] = mvequationstring(mvstring(entries[k]));
    }
    transfer.presets.Select(mv3dmatrixtransformationobject::PRESET_ABOUT_Z);
    matrix->ApplyDialogTexts(transfer);
    matrix->EditAnimation3d(nullptr, nullptr, caption);
    auto* box = new mv3ddependenttextbox();
    Link3d(page, grid, box, mv3ddependenttextbox::SHOWS_POINT, {a});
    box->anchorToPoint = 1;
    box->ApplyDialogText(mvstring(u"A {{x}} here"));
    Add(seeds, "mv3ddependenttextbox", Embedded(*box));
    Add(seeds, "mv3dtransformations-graph", Embedded(*grouped));
    Add(seeds, "mv3drotationtransformationobject", Embedded(*rotation));
    Add(seeds, "mv3dmatrixtransformationobject", Embedded(*matrix));
    Add(seeds, "mv3dshapes-graph", Embedded(*a));
    Add(seeds, "mv3dgroupobject", Embedded(*preset));
    Add(seeds, "mv3dgroupobject-empty-vertex", Embedded(*typed));
}

std::vector<fuzzseed> ObjectSeeds() {
    std::vector<fuzzseed> seeds;
    AddEveryClass(seeds);
    AddTexts(seeds);
    AddValues(seeds);
    AddLists(seeds);
    AddUndoList(seeds);
    AddAnimationWindows(seeds);
    AddReferences(seeds);
    Add3dEquations(seeds);
    AddPointsAndShape(seeds);
    Add3dPointsAndVectors(seeds);
    AddTextBoxes(seeds);
    AddStatisticsData(seeds);
    AddConstructions(seeds);
    AddPointsOnObjects(seeds);
    AddVectors(seeds);
    AddCurvesThroughPoints(seeds);
    AddArea(seeds);
    AddTransformations(seeds);
    AddDistributions(seeds);
    Add3dLinesAndDerivedVectors(seeds);
    AddComplexNumbers(seeds);
    Add3dView(seeds);
    AddLoci(seeds);
    AddNormalDistributions(seeds);
    AddShapeTransformations(seeds);
    AddShapeDistributions(seeds);
    AddPictures(seeds);
    Add3dSolids(seeds);
    Add3dPlanes(seeds);
    Add3dDerivedLinesAndMeetings(seeds);
    AddBivariateObjects(seeds);
    Add3dAreas(seeds);
    Add3dShapes(seeds);
    return seeds;
}
