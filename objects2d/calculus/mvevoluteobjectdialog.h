// mvevoluteobjectdialog: "Edit Evolute" (template 5067): the start, finish
// and step of the curve's variable, each with its label, and whether the
// family is of normals or of tangents. OK refuses a step that is not
// positive or gives more than mvevoluteobject::MaxLines lines, with a
// message; texts that do not evaluate pass (the evolute keeps its values).
// Help shows topic 3067 (the template's).
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class mvevoluteobjectdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5067;
    static constexpr int LabelIds[3] = {7230, 7232, 7234};
    static constexpr int EditIds[3] = {7231, 7233, 7235};
    static constexpr int NormalsId = 7236;
    static constexpr int TangentsId = 7237;
    static constexpr int TextLength = 255; // as the table of values' labels

    // The transfer buffer: the labels, the texts, then the radio states.
    struct alignas(mvequationstring) mvtransfer {
        WCHAR labels[3][TextLength] = {};
        mvequationstringtriple texts;
        uint16_t normals = 1;
        uint16_t tangents = 0;
    };

    mvevoluteobjectdialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);

    // OK closes only with a range that ends in a reasonable number of lines.
    void CloseWindow(int result = IDCANCEL) override;

private:
    mvtransfer* transfer_;
};
