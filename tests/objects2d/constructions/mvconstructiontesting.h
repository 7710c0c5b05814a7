// Shared by the tests of lines, circles and angles built from points: the
// points' page of mvpointtest, constructions made as the page makes them
// (parents, dependants, page, recalculation), a point moved as a drag moves
// it, and objects written into a program memory stream and read back with
// everything they refer to.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "tests/objects2d/constructions/mvpointtesting.h"

class mvconstructiontest : public mvpointtest {
protected:
    // A construction of the kind with the parents 0, 1, ... and their
    // dependant, on the page's grid and recalculated.
    template <class T> T& Construct(std::initializer_list<mvaxisobject*> parents, int32_t variant = 0) {
        auto* made = new T();
        made->SetConstructionVariant(variant);
        int index = 0;
        for (mvaxisobject* parent : parents) {
            made->SetParent(parent, index++);
            parent->AddChild(made);
        }
        made->SetAxis(&grid);
        made->Recalculate();
        constructions.GetInstance()->Append(made);
        return *made;
    }
    // Moves a point and recalculates what depends on it.
    void Move(mvcursor& point, double x, double y) {
        point.SetSnapping(0);
        point.MoveTo(dc_.get(), x, y, mvcursor::MOVE_RECALCULATE_DEPENDANTS);
        point.SetSnapping(1);
    }
    // The object's reference in a program stream, with everything it names.
    static std::string Written(const mvaxisobject& object) {
        std::stringbuf buffer(std::ios::out);
        mvmemoryoutstream os(&buffer, false);
        WriteObjectReference(os, &object);
        return buffer.str();
    }
    // Reads an object written so into the list read (which keeps it and
    // what it refers to): the object, or null with the stream's result.
    mvaxisobject* ReadBack(const std::string& image, int* result = nullptr) {
        std::stringbuf buffer(image, std::ios::in);
        mvmemoryinstream is(&buffer, false);
        mvaxisobject* object = nullptr;
        const int code = ReadObjectReference(is, object, &grid);
        if (result != nullptr) {
            *result = code < 0 ? code : is.result();
        }
        if (object != nullptr) {
            Keep(*object);
            object->Recalculate();
        }
        return object;
    }

    // The object and, before it, everything it depends on.
    void Keep(mvaxisobject& object) {
        for (int index = 0; index < object.GetParentCount(); ++index) {
            if (mvaxisobject* parent = object.GetParent(index);
                parent != nullptr && read.GetInstance()->IndexOf(parent, 0) < 0) {
                Keep(*parent);
            }
        }
        read.GetInstance()->Append(&object);
    }

    mvaxisobjectlist constructions;
    mvaxisobjectlist read;
};
