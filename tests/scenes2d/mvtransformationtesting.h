// The 2D graph scene of the transformation tests: a page window over the
// drawing test's context, points and shapes made as the page makes them,
// selections, and the scene's AddTransformation on them.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/TMVantaApp.h"
#include "core/mvvalidatedpairedvalues.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "platform/owl/TWindow.h"
#include "platform/win/locale.h"
#include "scenes2d/mvgraphaxis.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "tests/scenes2d/mvgriddrawtesting.h"

using mvcorners = std::vector<std::pair<double, double>>;

// A test makes points or shapes in the scene, hands a source shape to Transform, and reads the
// outcome with Last, Pairs and Vertices. The helpers work through the scene's single selection, so
// a test's own selection is lost when it calls Select, Shape or Transform.
class mvgraphtransformationtest : public mvgriddrawtest {
protected:
    void SetUp() override {
        mvgriddrawtest::SetUp();
        page_ = std::make_unique<TWindow>(window_);
        scene.Layout(*dc_, Client());
        scene.Layout(*dc_, Client());
    }
    void TearDown() override {
        // The reverse of SetUp: page_ was built on window_ after the base was set up, so it goes
        // before the base is torn down.
        page_.reset();
        mvgriddrawtest::TearDown();
    }
    // Null if the scene makes something other than an mvcursor.
    mvcursor* Point(double x, double y) {
        return dynamic_cast<mvcursor*>(scene.CreatePoint(*dc_, 5, nullptr, x, y, 0));
    }
    void Select(std::vector<mvaxisobject*> chosenPoints, std::vector<mvaxisobject*> chosenObjects = {}) {
        scene.ClearSelection();
        for (mvaxisobject* point : chosenPoints) {
            scene.selectedPoints.GetInstance()->Append(point);
        }
        // The appends are followed by a move back to the first point; the list of objects is not
        // moved.
        scene.selectedPoints.GetInstance()->MoveTo(0);
        for (mvaxisobject* object : chosenObjects) {
            scene.selectedObjects.GetInstance()->Append(object);
        }
    }
    // A shape grouped from new points at the corners, as the page groups them.
    mvgroupobject* Shape(const mvcorners& corners, int32_t endIndex = 0) {
        std::vector<mvaxisobject*> made;
        for (const auto& [x, y] : corners) {
            made.push_back(Point(x, y));
        }
        Select(made);
        // The helper returns a value, so a failure is recorded with EXPECT and the code runs on.
        // The corners must not be empty, as the new shape is found through made[0].
        EXPECT_EQ(scene.GroupOrUngroupShape(*dc_, false), 1);
        auto* shape = dynamic_cast<mvcursor*>(made[0])->GetOwningShape();
        shape->SetEndIndex(endIndex);
        scene.ClearSelection();
        return shape;
    }
    // The source is chosen by its first vertex, which stands ahead of the points in more.
    int Transform(mvgroupobject& source, int typeId, int variant, std::vector<mvaxisobject*> more = {},
                  std::vector<mvaxisobject*> objects = {}) {
        std::vector<mvaxisobject*> chosen{
            dynamic_cast<mvaxisobject*>(source.GetVertices().GetInstance()->GetAt(0))};
        chosen.insert(chosen.end(), more.begin(), more.end());
        Select(chosen, objects);
        return scene.AddTransformation(page_.get(), *dc_, typeId, variant);
    }
    // Null if the newest object is not a T. The scene must hold an object, or the index would be
    // -1.
    template <class T> T* Last() {
        const mvdoublelistinstance& objects = *scene.objects.GetInstance();
        return dynamic_cast<T*>(objects.GetAt(objects.GetCount() - 1));
    }
    static mvcorners Pairs(const mvgroupobject& shape) {
        mvcorners pairs;
        ForEachMember<mvvalidatedpairedvalues>(shape.GetValues(), [&](mvvalidatedpairedvalues& pair) {
            pairs.emplace_back(pair.first, pair.second);
        });
        return pairs;
    }
    static mvcorners Vertices(mvgroupobject& shape) {
        mvcorners corners;
        ForEachMember<mvcursor>(shape.GetVertices(),
                                [&](mvcursor& point) { corners.emplace_back(point.GetX(), point.GetY()); });
        return corners;
    }

    // Declared first, so the locale is constructed before the application, scene and page and
    // outlives them.
    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    mvgraphaxis scene;
    std::unique_ptr<TWindow> page_;
};
