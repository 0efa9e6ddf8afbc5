#pragma once
// The economic policy in force; policies are bought in this order.

#include "runtime/type_info.h"

namespace tl {

TL_ENUM(EconomicPolicy, None, Agriculture, Industry, Tech)

}  // namespace tl
