#pragma once
// The JSON type of the save records, declared only: headers that name it include this, and the
// sources that build or read JSON include data/JsonFields.h (the whole library).
#include <nlohmann/json_fwd.hpp>

namespace JsonFields {
using Json = nlohmann::ordered_json;
}  // namespace JsonFields
