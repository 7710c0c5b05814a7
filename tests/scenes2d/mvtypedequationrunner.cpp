/*
 * Answers equation dialogs with the typed text, sent through the equation's own transfer and
 * preparation, and puts the former runner back on destruction.
 */
#include "tests/scenes2d/mvtypedequationrunner.h"

mvtypedequationrunner::mvtypedequationrunner() : previous_(mvequation::SetDialogRunner(Run)) {}

mvtypedequationrunner::~mvtypedequationrunner() {
    mvequation::SetDialogRunner(previous_);
}

int mvtypedequationrunner::Run(mvequation& equation, TWindow*, const mvstring&) {
    equation.transferText = mvequationstring(typed_.c_str());
    equation.transferText.ToInternalForm();
    equation.ApplyDialogTransfer();
    equation.PrepareText(1);
    return 1;
}
