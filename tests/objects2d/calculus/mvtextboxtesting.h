// Shared by the text box tests: the point tests' page (a grid from -5 to 5
// over a white window) with helpers to make boxes on it and to read and
// write records.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/calculus/mvtextbox.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/support/mvrecordtesting.h"

class mvtextboxtest : public mvpointtest {
protected:
    // A box with the text centred at (x, y), laid out on the page.
    std::unique_ptr<mvtextbox> PlaceBox(const char16_t* text, double x, double y) {
        auto box = std::make_unique<mvtextbox>(mvpoint(x, y, 0));
        box->SetText(mvstring(text));
        box->Attach(*dc_, &grid);
        return box;
    }

    static std::string Bytes(const TStreamableBase& object) { return RecordBytes(object); }
    static int ReadInto(const std::string& bytes, TStreamableBase& object) {
        return ReadRecord(bytes, object);
    }
};
