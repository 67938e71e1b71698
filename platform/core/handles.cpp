/*
 * Gives the layer one shared handle table, built on first use.
 */
#include "core/handles.h"

namespace zarvo::core {

HandleTable& Handles() {
    static HandleTable table;
    return table;
}

}  // namespace zarvo::core
