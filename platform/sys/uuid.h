// Unique ids for items and records.
#pragma once

#include <string>

namespace platform::sys {

// A new random unique id as 36 lower-case characters
// ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx").
std::string new_uuid_text();

}  // namespace platform::sys
