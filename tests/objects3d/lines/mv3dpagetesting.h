// A headless 3D page window for the construction commands: points and
// vectors put on its scene, a selection made as clicks leave it (the point
// clicked last at the points' cursor), and commands sent as the menu and
// toolbar send them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dvectorobject.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/winmessages.h"

class mv3dtestpagewindow : public TMVantaMDIDirectX3dGraphChild {
public:
    mv3dtestpagewindow() : TMVantaMDIDirectX3dGraphChild(nullptr) {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 200;
        Attr.H = 160;
        Attr.Style = WS_POPUP | WS_VISIBLE;
    }
};

class mv3dpagetest : public ::testing::Test {
protected:
    mv3dpagetest()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {}
    ~mv3dpagetest() override {
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }
    void SetUp() override {
        // The page's construction commands are offered at the Advanced level.
        application_.Preferences.ComplexityMode = 1;
        page_ = std::make_unique<mv3dtestpagewindow>();
        ASSERT_TRUE(page_->Create());
        mvmessagepump::PumpPending();
    }

    mvdirectx3dgraphaxis& Scene() { return page_->GetScene(); }

    mv3dcursor* AddPoint(double x, double y, double z) {
        auto* point = new mv3dcursor(x, y, z);
        point->Set3dGrid(&Scene().grid);
        point->SetGridSnap(&Scene().gridSnap);
        Scene().points.GetInstance()->Append(point);
        return point;
    }

    // A typed vector from a point of its own, on the page's objects.
    mv3dvectorobject* AddVector(double dx, double dy, double dz) {
        mv3dcursor* start = AddPoint(0, 0, 0);
        auto* vector = new mv3dvectorobject();
        start->AddChild(vector);
        vector->SetParent(start, 0);
        vector->Set3dGrid(&Scene().grid);
        const double components[3] = {dx, dy, dz};
        for (int index = 0; index < 3; ++index) {
            vector->Component(index).SetValue(components[index]);
        }
        vector->Recalculate();
        Scene().objects.GetInstance()->Append(vector);
        return vector;
    }

    // Selects the objects alone, in order: the last point and the last
    // other object given are the ones clicked last.
    void Select(std::initializer_list<mv3daxisobject*> selection) {
        for (mv3daxisobjectlist* list : std::initializer_list<mv3daxisobjectlist*>{
                 &Scene().points, &Scene().objects, &Scene().equations}) {
            mvdoublelistinstance* instance = list->GetInstance();
            for (int index = 0; index < instance->GetCount(); ++index) {
                static_cast<mv3daxisobject*>(instance->GetAt(index))->SetSelected(0);
            }
        }
        for (mv3daxisobject* object : selection) {
            object->SetSelected(1);
            mv3daxisobjectlist& list =
                dynamic_cast<mv3dcursor*>(object) != nullptr ? Scene().points : Scene().objects;
            list.GetInstance()->MoveToObject(object);
        }
    }

    void Command(UINT id) {
        clock_.Advance(1000);
        page_->SendMessage(WM_COMMAND, id, 0);
        mvmessagepump::PumpPending();
    }

    // The object the last construction added to a list.
    template <class T> T* Last(mv3daxisobjectlist& list) {
        mvdoublelistinstance* instance = list.GetInstance();
        return instance->GetCount() > 0 ? dynamic_cast<T*>(instance->GetAt(instance->GetCount() - 1))
                                        : nullptr;
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    TMVantaApp application_;
    std::unique_ptr<mv3dtestpagewindow> page_;
};
