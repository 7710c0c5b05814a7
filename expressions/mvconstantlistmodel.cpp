/*
 * Turns a constant list into lines of text paired with the constants they stand for: MakeItems
 * walks the nodes and has ItemText write each line.
 */
#include "expressions/mvconstantlistmodel.h"

#include "core/mvdoublelist.h"
#include "expressions/mvconstant.h"

std::vector<mvconstantlistmodel::Item> mvconstantlistmodel::MakeItems(const mvdoublelist& constants) {
    std::vector<Item> items;
    const mvdoublelistinstance* instance = constants.GetInstance();
    // A list without an instance gives no items, the same as an empty one.
    for (const mvdoublelistnode* node = instance != nullptr ? instance->GetHead() : nullptr; node != nullptr;
         node = node->next) {
        if (auto* constant = dynamic_cast<mvconstant*>(node->object)) {
            items.push_back({ItemText(*constant), constant});
        }
    }
    return items;
}

mvstring mvconstantlistmodel::ItemText(const mvconstant& constant) {
    mvstring line = constant.GetDisplayName();
    const mvstring description = constant.GetDescription();
    if (!description.IsEmpty()) {
        line += mvstring(u": ");
        line += description;
    }
    return line;
}
