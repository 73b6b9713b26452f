/*
 * Makes the concrete widget classes known to the type registry by name.
 */
#include "engine/widgets/WidgetTypes.h"

#include "engine/core/FieldOps.h"
#include "engine/widgets/CircularScrollingList.h"
#include "engine/widgets/IntListBank.h"
#include "engine/widgets/IntListBox.h"

namespace dw {

// ListBank is abstract, so only its concrete IntListBank is registered here.
void RegisterWidgets() {
    TypeRegistry::Register<CircularScrollingList>("CircularScrollingList");
    TypeRegistry::Register<IntListBank>("IntListBank");
    TypeRegistry::Register<IntListBox>("IntListBox");
    TypeRegistry::Register<ListBox>("ListBox");
}

}  // namespace dw
