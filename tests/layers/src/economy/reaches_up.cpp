// A file of a low layer that includes the screen: the layer check must refuse it.
#include "economy/economy.h"
#include "runtime/log.h"
#include "screen/ui_manager.h"
