// mv3dequationsnapshot: what an equation's dialog may change before it is
// confirmed (texts, codes, settings, draw options, start-up options and
// constants: the option buttons apply their changes at once), kept when the
// dialog opens so that Cancel can put the equation back as the dialog found
// it. The branches are not kept: the dialog does not touch them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/mvdoublelist.h"
#include "core/mvstring.h"
#include "ui/mvaxisobjectdrawoptions.h"

class mv3dequation;
class mvconstant;

class mv3dequationsnapshot {
public:
    explicit mv3dequationsnapshot(const mv3dequation& equation);
    ~mv3dequationsnapshot();
    mv3dequationsnapshot(const mv3dequationsnapshot&) = delete;
    mv3dequationsnapshot& operator=(const mv3dequationsnapshot&) = delete;

    void Restore(mv3dequation& equation) const;

private:
    mvstring name_;
    mvstring text_;
    mvstring internalText_;
    int32_t typeCode_;
    int32_t angleUse_;
    int32_t polarKind_;
    uint8_t plotAs2d_;
    uint32_t flags_;
    mvaxisobjectdrawoptions drawOptions_;
    bool hadOptions_;
    std::string optionsRecord_;
    mvdoublelist constants_; // the equation's constants, held while the dialog runs
    std::vector<std::unique_ptr<mvconstant>> constantValues_;
};
