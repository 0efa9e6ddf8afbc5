// A file of a game layer that writes a widget itself: the check must refuse it,
// though the runtime is a layer it may otherwise include.
#include "runtime/format.h"
#include "runtime/widgets/label.h"
