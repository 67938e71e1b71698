// The setup dialog's template, for placing clicks from its own layout: the places of its check
// boxes, effect buttons and OK, Cancel and Help, which a saver's slider rows leave as they are.
#pragma once

#include "common/setup_dialog.h"
#include "zarvo/platform.h"

namespace e2e {

inline const zarvo::DialogTemplate& SetupTemplate() {
    static constexpr SliderRow kNoRows[5] = {};
    static constexpr SetupDialogItems kItems = MakeSetupDialogItems(kNoRows);
    static const zarvo::DialogTemplate dialog = MakeSetupDialog("", kItems);
    return dialog;
}

}  // namespace e2e
